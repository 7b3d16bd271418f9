// Window descriptions: a JSON document that lists a form's settings and its components, in the
// order they are created, with their settings and the handlers of their events.
//
//   { "class": "TForm9", "name": "Form9",
//     "properties": { "Caption": "Form9", "OnCreate": "FormCreate", ... },
//     "components": [ { "class": "TLabel", "name": "Label1",
//                       "properties": { "Position": { "X": 8, "Y": 72 }, ... } }, ... ] }
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "text/TextPosition.h"

class TForm;

// A description that cannot be loaded. what() is "source line:column: reason"; the reason names
// the component.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(std::string_view source, TTextPosition where, std::string reason);
    TTextPosition Where() const { return m_where; }
    const std::string& Reason() const { return m_reason; }

private:
    TTextPosition m_where;
    std::string m_reason;
};

class TFormLoader {
public:
    // Creates the components in stored order from the registered component classes, sets their
    // properties, binds each to the form's field of the same name and each event to the form's
    // handler of the stored name, and hands them to the form; the components are then still
    // loading (the form runs their Loaded). Throws DescriptionError for malformed text, an
    // unknown class, property or handler, a value of the wrong type, a repeated or missing name,
    // or a field of the form that no component fills; the form is then left as it was, with no
    // component created.
    static void Load(TForm& form, std::string_view description, std::string_view source);
};
