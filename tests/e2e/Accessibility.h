// Reads what an application shows through its accessibility tree over AT-SPI, as a screen
// reader does.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// Connects to the accessibility bus of the session whose bus address is in this process's
// DBUS_SESSION_BUS_ADDRESS.
void InitAccessibility();

// The names of every accessible object of the application `application` (empty when it is not
// on the bus).
std::multiset<std::string> AccessibleNames(const std::string& application);

// The names of the accessible objects of `application` that have one, in the order a screen
// reader walks them (depth first, each object's children in their order).
std::vector<std::string> AccessibleNamesInOrder(const std::string& application);

// Where an object with a text is on the screen, and where its text's characters are (the union
// of their extents), in pixels.
struct TTextPlace {
    std::string name;
    bool button{false};
    int x{0};
    int width{0};
    int textX{0};
    int textWidth{0};
};
// For every accessible object of `application` with a text that is not empty.
std::vector<TTextPlace> TextPlaces(const std::string& application);

// For every accessible object of `application` with a text, its name and the "language"
// attribute of its text (empty when it has none), as a screen reader reads it to choose a voice.
std::multimap<std::string, std::string> TextLanguages(const std::string& application);

// For every push button of `application`, its name and its description.
std::map<std::string, std::string> ButtonDescriptions(const std::string& application);

// The name of the object of `application` that has the keyboard focus; empty when none has.
std::string FocusedName(const std::string& application);

// Does the default action (a press) of the push button of `application` named `name`, as a
// screen reader's user would; false when there is no such button.
bool PressButton(const std::string& application, const std::string& name);
