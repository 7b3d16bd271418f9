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

#include "core/TextPosition.h"

class TForm;

// A description that cannot be loaded: where (line:column) and what, naming the component.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(std::string_view source, TTextPosition where, const std::string& what);
    TTextPosition Where() const { return m_where; }

private:
    TTextPosition m_where;
};

class TFormLoader {
public:
    // Creates the components in stored order, sets their properties, binds each to the form's
    // field of the same name and each event to the form's handler of the stored name; then runs
    // every component's Loaded in creation order, the form's own, and OnCreate. Throws
    // DescriptionError for malformed text, an unknown class, property or handler, a value of the
    // wrong type, a repeated or missing name, or a field of the form that no component fills; the
    // form is then left as it was, with no component created.
    static void Load(TForm& form, std::string_view description, std::string_view source);
};
