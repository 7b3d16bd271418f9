// The build's compiler of window descriptions: a JSON document that lists a form's settings and
// its components, in the order they are created, with their settings and the handlers of their
// events,
//
//   { "class": "TForm9", "name": "Form9",
//     "properties": { "Caption": "Form9", "OnCreate": "FormCreate", ... },
//     "components": [ { "class": "TLabel", "name": "Label1",
//                       "properties": { "Position": { "X": 8, "Y": 72 }, ... } }, ... ] }
//
// becomes an image (forms/FormImage.h) in which every name is resolved: each component's kind
// by the registry (forms/ComponentClasses.h), each property by its kind's declaration, each
// value by the property's type, each field and handler by the form's class. The compiler knows
// the document's shape, not the kinds.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "compiler/Json.h"
#include "forms/ComponentClass.h"
#include "forms/FormClass.h"

namespace platform::compiler {

// What a tool may see of each stored value as it is read: the name of the component it sets
// (empty for the form's own settings), the property as its kind declares it, and the value with
// its place in the text.
using TValueObserver = std::function<void(
    std::string_view component, const forms::TProperty& property, const TJsonValue& value)>;

// A JSON description as a document; throws forms::DescriptionError for malformed text.
TJsonValue ParseDescription(std::string_view description, std::string_view source);

// The image of the description `root` for a form of `formClass`, named `source` in messages and
// in the image. Throws forms::DescriptionError ("source:line:column: reason") for an unknown
// class, property or handler, a value of the wrong type or range, a repeated or missing name, a
// component of another kind than its field's, or a field that no component fills; a component
// the class has no field for is the form's, unnamed by its code. A form class that takes any
// description takes any class, fields and handlers.
// What only a setter can refuse (a negative size, say) is found when the image is loaded.
std::vector<std::byte> CompileDescription(const TJsonValue& root, std::string_view source,
                                          const forms::TFormClass& formClass,
                                          const TValueObserver& observe = {});
// The class among `formClasses` that the description `root` names (its "class"); nullptr where
// it names none of them.
const forms::TFormClass* NamedFormClass(const TJsonValue& root,
                                        std::span<const forms::TFormClass* const> formClasses);
// The same from the text; throws for malformed text too.
std::vector<std::byte> CompileDescription(std::string_view description, std::string_view source,
                                          const forms::TFormClass& formClass,
                                          const TValueObserver& observe = {});

}  // namespace platform::compiler
