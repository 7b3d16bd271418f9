// Window descriptions: a JSON document that lists a form's settings and its components, in the
// order they are created, with their settings and the handlers of their events.
//
//   { "class": "TForm9", "name": "Form9",
//     "properties": { "Caption": "Form9", "OnCreate": "FormCreate", ... },
//     "components": [ { "class": "TLabel", "name": "Label1",
//                       "properties": { "Position": { "X": 8, "Y": 72 }, ... } }, ... ] }
//
// Which classes a description may name and which properties each has is the registry's
// (ComponentClass.h): this reader knows the document's shape, not the kinds.
#pragma once

#include <functional>
#include <string_view>

class TComponent;
class TForm;
struct TJsonValue;

// What a tool may see of each stored value as it is set: the component it sets (nullptr for the
// form's own settings), the property, and the value with its place in the text.
using StoredValueObserver = std::function<void(const TComponent* component,
                                               std::string_view property, const TJsonValue& value)>;

// Creates the components in stored order from the registered component classes, sets their
// properties, binds each to the form's field of the same name and each event to the form's
// handler of the stored name, and hands them to the form (TForm::Adopt); the components are then
// still loading. Throws DescriptionError ("source:line:column: reason") for malformed text, an
// unknown class, property or handler, a value of the wrong type, a repeated or missing name, or
// a field of the form that no component fills; the form is then left as it was, with no
// component created.
void ReadDescription(TForm& form, std::string_view description, std::string_view source,
                     const StoredValueObserver& observe = {});

// ReadDescription, then the form's lifecycle (TForm::FinishLoading): what a form class calls in
// its constructor.
void LoadForm(TForm& form, std::string_view description, std::string_view source);
