// Window descriptions: a JSON document that lists a form's settings and its components, in the
// order they are created, with their settings and the handlers of their events.
//
//   { "class": "TForm9", "name": "Form9",
//     "properties": { "Caption": "Form9", "OnCreate": "FormCreate", ... },
//     "components": [ { "class": "TLabel", "name": "Label1",
//                       "properties": { "Position": { "X": 8, "Y": 72 }, ... } }, ... ] }
//
// The build compiles each description into an image of the same values (FormImage.h); both are
// read here, through the same steps. Which classes a description may name and which properties
// each has is the registry's (ComponentClass.h): this reader knows the document's shape, not the
// kinds.
#pragma once

#include <functional>
#include <string_view>

class TComponent;
class TForm;
class TFormImage;
class TStoredNode;
struct TJsonValue;
struct TReadLog;

// What a tool may see of each stored value as it is set: the component it sets (nullptr for the
// form's own settings), the property, and the value with its place.
using StoredValueObserver = std::function<void(
    const TComponent* component, std::string_view property, const TStoredNode& value)>;

// Creates the components in stored order from the registered component classes, sets their
// properties, binds each to the form's field of the same name and each event to the form's
// handler of the stored name, and hands them to the form (TForm::Adopt); the components are then
// still loading. Throws DescriptionError ("source:line:column: reason") for malformed text, an
// unknown class, property or handler, a value of the wrong type, a repeated or missing name, or
// a field of the form that no component fills; the form is then left as it was, with no
// component created.
void ReadDescription(TForm& form, std::string_view description, std::string_view source,
                     const StoredValueObserver& observe = {});
// The same from a JSON text parsed already (ParseDescription), noting in `log` what the stored
// properties read as binary data or dictionaries, as an image is compiled from it.
void ReadDescription(TForm& form, const TJsonValue& root, std::string_view source,
                     const StoredValueObserver& observe, TReadLog* log);
// The same from a compiled image: the same checks, the same errors (named by the description's
// line and column, which the image keeps; by the byte offset for a damage of the image itself).
void ReadDescription(TForm& form, const TFormImage& image);

// A JSON description as a document; throws DescriptionError for malformed text.
TJsonValue ParseDescription(std::string_view description, std::string_view source);

// ReadDescription, then the form's lifecycle (TForm::FinishLoading): what a form class calls in
// its constructor.
void LoadForm(TForm& form, std::string_view description, std::string_view source);
void LoadForm(TForm& form, const TFormImage& image);
