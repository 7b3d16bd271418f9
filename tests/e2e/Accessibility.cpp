/*
 * Walks the accessibility trees of running applications over AT-SPI and gathers what a test asks
 * for: names, text positions, text languages, button descriptions, the focused object, or a button
 * to press. The public queries rest on WalkApplication, which finds applications by name on the
 * desktop and hands each object below them to a callback. A callback returns false to go on and
 * true to end the walk of that application. Results are gathered in variables the callback
 * captures, so an application that isn't found gives an empty or false result, not an error.
 * InitAccessibility must run before the queries.
 */
#include "Accessibility.h"

#include <atspi/atspi.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>

void InitAccessibility() { atspi_init(); }

namespace {

// A failed query and a missing name both come back as an empty string, so callers can't tell them
// apart. The text is copied because the library's string belongs to the caller and is freed here.
std::string Name(AtspiAccessible* accessible) {
    GError* error = nullptr;
    gchar* name = atspi_accessible_get_name(accessible, &error);
    if (error != nullptr) {
        g_error_free(error);
        return {};
    }
    std::string result = name == nullptr ? "" : name;
    g_free(name);
    return result;
}

// Visits every object under `accessible`, depth first, until `visit` returns true.
bool Walk(AtspiAccessible* accessible, const std::function<bool(AtspiAccessible*)>& visit,
          int depth) {
    // An object can vanish while the tree is read. A count that fails ends this branch only, and
    // the walk goes on with its siblings.
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(accessible, &error);
    if (error != nullptr) {
        g_error_free(error);
        return false;
    }
    bool done = false;
    // The depth limit keeps a very deep or circular tree from recursing without end. Children of
    // the application are visited at depth 0, so objects are reached down to 16 levels below it.
    for (gint i = 0; i < count && depth < 16 && !done; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, nullptr);
        if (child == nullptr) {
            continue;
        }
        // The child is visited before its own children, which gives the reading order
        // AccessibleNamesInOrder promises. The reference is dropped only after its subtree is
        // done, so a callback that wants to keep an object must take its own reference.
        done = visit(child) || Walk(child, visit, depth + 1);
        g_object_unref(child);
    }
    return done;
}

// Walks the tree of every application named `application`.
void WalkApplication(const std::string& application,
                     const std::function<bool(AtspiAccessible*)>& visit) {
    // The application object itself is never passed to `visit`, only what is below it. Walk's
    // result is not used: a callback that returns true ends one application's walk, and another
    // with the same name is still walked.
    AtspiAccessible* desktop = atspi_get_desktop(0);
    const gint apps = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < apps; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (app == nullptr) {
            continue;
        }
        if (Name(app) == application) {
            // Each query goes to the application afresh: nothing is cached between reads.
            atspi_accessible_clear_cache(app);
            Walk(app, visit, 0);
        }
        g_object_unref(app);
    }
    g_object_unref(desktop);
}

}  // namespace

std::vector<std::string> AccessibleNamesInOrder(const std::string& application) {
    std::vector<std::string> names;
    WalkApplication(application, [&names](AtspiAccessible* accessible) {
        // Objects without a name are left out, and the callback returns false so that the whole
        // tree is read.
        if (std::string name = Name(accessible); !name.empty()) {
            names.push_back(std::move(name));
        }
        return false;
    });
    return names;
}

std::multiset<std::string> AccessibleNames(const std::string& application) {
    std::vector<std::string> names = AccessibleNamesInOrder(application);
    return {std::make_move_iterator(names.begin()), std::make_move_iterator(names.end())};
}

// An object is listed only if it has a text with at least one character, a component to ask for
// its extents, and at least one character with a width.
std::vector<TTextPlace> TextPlaces(const std::string& application) {
    std::vector<TTextPlace> places;
    WalkApplication(application, [&](AtspiAccessible* accessible) {
        AtspiText* text = atspi_accessible_get_text_iface(accessible);
        AtspiComponent* component = atspi_accessible_get_component_iface(accessible);
        const gint count = text != nullptr ? atspi_text_get_character_count(text, nullptr) : 0;
        if (count > 0 && component != nullptr) {
            TTextPlace place{Name(accessible), atspi_accessible_get_role(accessible, nullptr) ==
                                                   ATSPI_ROLE_PUSH_BUTTON};
            AtspiRect* box =
                atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
            // The range starts inverted, so the first character with a width sets both ends.
            // Characters at x 10 with width 8 and at x 18 with width 6 give left 10 and right 24,
            // thus textX 10 and textWidth 14. If none has a width, left stays above right and the
            // object is skipped below.
            int left = INT_MAX;
            int right = INT_MIN;
            for (gint i = 0; i < count; ++i) {
                AtspiRect* character =
                    atspi_text_get_character_extents(text, i, ATSPI_COORD_TYPE_SCREEN, nullptr);
                if (character != nullptr && character->width > 0) {
                    left = std::min(left, character->x);
                    right = std::max(right, character->x + character->width);
                }
                g_free(character);
            }
            if (box != nullptr && left < right) {
                place.x = box->x;
                place.width = box->width;
                place.textX = left;
                place.textWidth = right - left;
                places.push_back(place);
            }
            g_free(box);
        }
        if (component != nullptr) {
            g_object_unref(component);
        }
        if (text != nullptr) {
            g_object_unref(text);
        }
        return false;
    });
    return places;
}

std::multimap<std::string, std::string> TextLanguages(const std::string& application) {
    std::multimap<std::string, std::string> languages;
    WalkApplication(application, [&](AtspiAccessible* accessible) {
        AtspiText* text = atspi_accessible_get_text_iface(accessible);
        if (text != nullptr) {
            GError* error = nullptr;
            char attribute[] = "language";  // atspi takes it as a gchar*
            // Offset 0 asks for the language at the start of the text; a change of language
            // further on is not seen. A failed query counts as no language, and its error is
            // cleared.
            gchar* language = atspi_text_get_text_attribute_value(text, 0, attribute, &error);
            languages.emplace(Name(accessible), language != nullptr ? language : "");
            g_free(language);
            g_clear_error(&error);
            g_object_unref(text);
        }
        return false;
    });
    return languages;
}

std::map<std::string, std::string> ButtonDescriptions(const std::string& application) {
    std::map<std::string, std::string> descriptions;
    WalkApplication(application, [&](AtspiAccessible* accessible) {
        if (atspi_accessible_get_role(accessible, nullptr) == ATSPI_ROLE_PUSH_BUTTON) {
            gchar* description = atspi_accessible_get_description(accessible, nullptr);
            // Buttons are keyed by name, so of several with the same name the last one walked
            // keeps its description.
            descriptions[Name(accessible)] = description != nullptr ? description : "";
            g_free(description);
        }
        return false;
    });
    return descriptions;
}

std::string FocusedName(const std::string& application) {
    std::string focused;
    WalkApplication(application, [&focused](AtspiAccessible* accessible) {
        AtspiStateSet* states = atspi_accessible_get_state_set(accessible);
        const bool hasFocus =
            states != nullptr && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
        if (states != nullptr) {
            g_object_unref(states);
        }
        if (hasFocus) {
            focused = Name(accessible);
        }
        // True ends the walk at the first focused object, so deeper ones are not asked.
        return hasFocus;
    });
    return focused;
}

bool PressButton(const std::string& application, const std::string& name) {
    bool pressed = false;
    WalkApplication(application, [&](AtspiAccessible* accessible) {
        if (atspi_accessible_get_role(accessible, nullptr) != ATSPI_ROLE_PUSH_BUTTON ||
            Name(accessible) != name) {
            return false;
        }
        // The first button that matches ends the walk even when it offers no action; the result is
        // then false. Action 0 is taken as the press.
        AtspiAction* action = atspi_accessible_get_action_iface(accessible);
        if (action != nullptr) {
            pressed = atspi_action_do_action(action, 0, nullptr) != 0;
            g_object_unref(action);
        }
        return true;
    });
    return pressed;
}
