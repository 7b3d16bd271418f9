/*
 * Turns a parsed JSON description into the bytes of a form image, stopping at the first error with
 * its place in the text. The work is one pass: the header creates the image writer, the form's own
 * properties follow, then each component with its properties, and last a check that no field of
 * the form class was left without a component. The steps share the scope that messages take their
 * owner from, the names used so far and the flags of filled fields, so their order matters. Counts
 * go to the writer ahead of the things they count. The free functions at the end parse the text,
 * run one compiler object per description and pick the form class a description names.
 */
#include "compiler/DescriptionCompiler.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "bytes/OffsetError.h"
#include "compiler/DictionaryCompiler.h"
#include "compiler/ImageWriter.h"
#include "compiler/JsonProperty.h"
#include "forms/ComponentClasses.h"
#include "forms/DescriptionError.h"
#include "forms/Form.h"
#include "forms/FormImage.h"

namespace platform::compiler {

namespace {

using forms::TComponentClass;
using forms::TProperty;
using forms::TValueType;
namespace Field = forms::ImageField;

// The members `keys` of `object`, in one pass; nullptr where it has none. A key not among them
// stops the compile.
template <size_t N>
std::array<const TJsonValue*, N> Members(const TJsonScope& scope, const TJsonValue& object,
                                         std::string_view what, const std::string_view (&keys)[N]) {
    // Checked first, so that a document or component that is, say, an array is refused for its
    // kind and not for a missing key.
    if (object.kind != TJsonKind::Object) {
        scope.Fail(object.position,
                   std::string(what) + " must be an object, not " + JsonKindName(object.kind));
    }
    // Value-initialized, so a key the object lacks stays nullptr and the caller can tell it from
    // one that is present.
    std::array<const TJsonValue*, N> found{};
    for (const TJsonMember& member : object.members) {
        const auto* named = std::find(std::begin(keys), std::end(keys), member.key);
        if (named == std::end(keys)) {
            scope.Fail(member.keyPosition,
                       "unknown key \"" + member.key + "\" in " + std::string(what));
        }
        // The slot is the key's place in `keys`: with "class", "name", "properties", "components",
        // a "properties" member lands in slot 2. The pointer leads into the document, which must
        // outlive its use.
        found[static_cast<size_t>(named - std::begin(keys))] = &member.value;
    }
    return found;
}

// The non-empty string member `key` of `object`, `found` there.
const TJsonValue& NameMember(const TJsonScope& scope, const TJsonValue& object,
                             std::string_view what, const char* key, const TJsonValue* found) {
    // An absent member has no place of its own, so the message points at the object; an empty one
    // is reported at its value.
    if (found == nullptr) {
        scope.Fail(object.position, std::string(what) + " has no \"" + key + "\"");
    }
    if (TJsonProperty(*found, key, scope).String().empty()) {
        scope.Fail(found->position, std::string(what) + " has an empty \"" + key + "\"");
    }
    return *found;
}

// Serves one compile: names gather in m_names and are not cleared. It keeps references to the form
// class and the observer, so both must outlive it.
class TDescriptionCompiler {
public:
    TDescriptionCompiler(std::string_view source, const forms::TFormClass& formClass,
                         const TValueObserver& observe)
        : m_formClass(formClass),
          m_classes(forms::TComponentClasses::Current()),
          m_observe(observe),
          m_scope{source, "the form"} {}

    std::vector<std::byte> Compile(const TJsonValue& root);

private:
    // The form's class and name, once the document is a form of the form's class; its
    // properties; its components.
    std::string Header(const TJsonValue& root, const TJsonValue* classMember,
                       const TJsonValue* nameMember, const TJsonValue* properties);
    void Components(const TJsonValue* components);
    void Component(const TJsonValue& item);
    // The index of the form class's field `name` (kNoField for a form that takes any), checked
    // to be there.
    std::uint32_t FieldOf(const std::string& name);
    // That the component `name` of `kind` may fill the field `field`.
    void CheckFieldKind(std::uint32_t field, std::uint32_t kind, const std::string& name,
                        text::TTextPosition where);
    // The properties of the form (`component` empty) or of a component, a `className` as the
    // description names it.
    void Properties(const TJsonValue* properties, const TComponentClass& componentClass,
                    std::string_view component, std::string_view className);
    void Property(std::uint32_t setter, const TProperty& property, const TJsonValue& value);
    std::uint32_t HandlerOf(const TJsonProperty& value);
    void CheckComplete(const TJsonValue& root) const;

    const forms::TFormClass& m_formClass;
    const forms::TComponentClasses& m_classes;
    const TValueObserver& m_observe;
    TJsonScope m_scope;
    // Null until Header() creates it, since the writer needs the form's class and name; nothing
    // may be written before that.
    std::unique_ptr<TImageWriter> m_image;
    // Every name so far and where it is, the form's included.
    std::unordered_map<std::string, text::TTextPosition> m_names;
    // A window may have thousands of fields: found by name, not by a scan each.
    std::unordered_map<std::string_view, std::uint32_t> m_fields;
    // One flag per field of the form class, in the order of its Fields(): set by FieldOf(), read
    // by CheckComplete().
    std::vector<bool> m_filled;
    // One component of each kind, for the fields to try.
    std::unordered_map<std::uint32_t, std::unique_ptr<forms::TComponent>> m_samples;
};

// Header() must come first, as it creates m_image and fills m_fields; CheckComplete() must follow
// Components(), which marks the fields.
std::vector<std::byte> TDescriptionCompiler::Compile(const TJsonValue& root) {
    // The names on the left match the keys by position, so both lists must change together.
    const auto [classMember, nameMember, properties, components] =
        Members(m_scope, root, "the form", {"class", "name", "properties", "components"});
    const std::string className = Header(root, classMember, nameMember, properties);
    Properties(properties, forms::TForm::StoredClass(), {}, className);
    Components(components);
    CheckComplete(root);
    return m_image->Finish();
}

std::string TDescriptionCompiler::Header(const TJsonValue& root, const TJsonValue* classMember,
                                         const TJsonValue* nameMember,
                                         const TJsonValue* properties) {
    const TJsonValue& classValue = NameMember(m_scope, root, "the form", "class", classMember);
    std::string className = classValue.Utf8();
    const std::string name = NameMember(m_scope, root, "the form", "name", nameMember).Utf8();
    // The class must match exactly unless the form class takes any description; then the name in
    // the document goes into the image unchecked.
    if (className != m_formClass.Name() && !m_formClass.TakesAnyDescription()) {
        m_scope.Fail(classValue.position,
                     "describes a " + className + ", not a " + m_formClass.Name());
    }
    // From here messages about the form's settings call it by its name.
    m_scope.owner = name;
    // The form's name counts as used, so a component called the same is refused as a duplicate.
    m_names.emplace(name, root.position);
    // The writer takes the number of form properties up front. A "properties" that is not an
    // object counts as 0 here and is left to Properties(), which expects an object.
    m_image = std::make_unique<TImageWriter>(
        TImageWriter::THeader{m_scope.source, className, name, root.position,
                              m_classes.Fingerprint(), m_formClass.Fingerprint()},
        properties != nullptr && properties->kind == TJsonKind::Object
            ? static_cast<std::uint32_t>(properties->members.size())
            : 0);
    const auto fields = m_formClass.Fields();
    m_filled.assign(fields.size(), false);
    m_fields.reserve(fields.size());
    for (std::uint32_t i = 0; i < fields.size(); ++i) {
        // The keys are views, not copies: the names held by the form class's bindings must outlive
        // the map.
        m_fields.emplace(fields[i].name, i);
    }
    return className;
}

void TDescriptionCompiler::Components(const TJsonValue* components) {
    if (components == nullptr) {
        // A description without "components" still gives the writer its count, 0.
        m_image->Components(0);
        return;
    }
    const TJsonValue& items =
        TJsonProperty(*components, "components", m_scope).Expect(TJsonKind::Array);
    m_image->Components(static_cast<std::uint32_t>(items.items.size()));
    // One more than the components, for the form's name already in the map: 3 components reserve
    // room for 4.
    m_names.reserve(items.items.size() + 1);
    for (const TJsonValue& item : items.items) {
        Component(item);
    }
}

void TDescriptionCompiler::Component(const TJsonValue& item) {
    // Resets the owner left by the previous component, so that an error met before this one's name
    // is known is not blamed on its neighbour.
    m_scope.owner = "a component";
    const auto [classMember, nameMember, properties] =
        Members(m_scope, item, "a component", {"class", "name", "properties"});
    // The name is read before the class, so that errors about the class can say which component
    // they concern.
    const TJsonValue& nameValue = NameMember(m_scope, item, "a component", "name", nameMember);
    std::string name = nameValue.Utf8();
    m_scope.owner = name;
    const TJsonValue& classValue = NameMember(m_scope, item, name, "class", classMember);
    const std::string className = classValue.Utf8();
    const auto kind = m_classes.Find(className);
    // A class that is registered but cannot be created is refused like an unknown one;
    // CheckFieldKind() relies on this when it creates a sample.
    if (!kind || !m_classes.Classes()[*kind].CanCreate()) {
        m_scope.Fail(classValue.position, "unknown class \"" + className + "\" for " + name);
    }
    // try_emplace leaves an existing entry alone, so on a duplicate `it` still holds the first
    // place, which the message gives beside the second.
    if (const auto [it, fresh] = m_names.try_emplace(name, nameValue.position); !fresh) {
        m_scope.Fail(nameValue.position, "name " + name + " is used twice (first at " +
                                             text::PlaceText("", it->second) + ")");
    }
    const std::uint32_t field = FieldOf(name);
    const TComponentClass& componentClass = m_classes.Classes()[*kind];
    // Must precede the call below, which takes the size of this object as the component's property
    // count.
    if (properties != nullptr) {
        TJsonProperty(*properties, "properties", m_scope).Expect(TJsonKind::Object);
    }
    m_image->Component(
        *kind, name, field, nameValue.position,
        properties == nullptr ? 0 : static_cast<std::uint32_t>(properties->members.size()));
    Properties(properties, componentClass, name, className);
    // Comes after the properties, so a component with both a bad property and the wrong kind is
    // reported for the property.
    CheckFieldKind(field, *kind, name, nameValue.position);
}

// Besides finding the index, marks the field as filled. Names are checked for repeats before this
// is called, so no two components fill one field.
std::uint32_t TDescriptionCompiler::FieldOf(const std::string& name) {
    if (m_formClass.TakesAnyDescription()) {
        return Field::kNoField;
    }
    // A component that the form's code never names needs no field: a label the code leaves
    // alone is a line of the description only. A field without its component is still refused.
    const auto found = m_fields.find(name);
    if (found == m_fields.end()) {
        return Field::kNoField;
    }
    m_filled[found->second] = true;
    return found->second;
}

// Puts the question to a live object of the kind: the field's binding accepts or rejects it,
// rather than class names being compared.
void TDescriptionCompiler::CheckFieldKind(std::uint32_t field, std::uint32_t kind,
                                          const std::string& name, text::TTextPosition where) {
    if (field == Field::kNoField) {
        return;
    }
    // Indexing adds a null entry for a kind not met before, which is then filled; a thousand
    // labels that fill fields cost one sample.
    std::unique_ptr<forms::TComponent>& sample = m_samples[kind];
    if (sample == nullptr) {
        sample = m_classes.Classes()[kind].Create();
    }
    const forms::TFieldBinding& binding = m_formClass.Fields()[field];
    if (!binding.accepts(*sample)) {
        m_scope.Fail(where, name + " is a " + std::string(sample->ClassName()) + " but " +
                                m_formClass.Name() + " declares it as a " + binding.className);
    }
}

void TDescriptionCompiler::Properties(const TJsonValue* properties,
                                      const TComponentClass& componentClass,
                                      std::string_view component, std::string_view className) {
    if (properties == nullptr) {
        return;
    }
    // For a component this repeats the check in Component(); for the form it is the first.
    TJsonProperty(*properties, "properties", m_scope).Expect(TJsonKind::Object);
    for (const TJsonMember& member : properties->members) {
        // The index found here is also what the image stores for the property, so it holds only
        // for this class's list of properties.
        const auto setter = componentClass.FindProperty(member.key);
        if (!setter) {
            m_scope.Fail(member.keyPosition, "unknown property \"" + member.key + "\" on " +
                                                 m_scope.owner + " (" + std::string(className) +
                                                 ")");
        }
        const TProperty& property = componentClass.Properties()[*setter];
        Property(*setter, property, member.value);
        // Called after the value has been stored, so the observer sees no value that stopped the
        // compile. An empty observer is skipped.
        if (m_observe) {
            m_observe(component, property, member.value);
        }
    }
}

// The declared type, not the JSON, decides how a value is read and which record is written. The
// value carries the property's name for messages.
void TDescriptionCompiler::Property(std::uint32_t setter, const TProperty& property,
                                    const TJsonValue& json) {
    const TJsonProperty value(json, property.name, m_scope);
    const text::TTextPosition where = json.position;
    switch (property.type) {
        case TValueType::Int:
            m_image->Number(setter, where, value.Int());
            break;
        case TValueType::Positive:
            m_image->Number(setter, where, value.Positive());
            break;
        case TValueType::Bool:
            m_image->Number(setter, where, value.Bool() ? 1 : 0);
            break;
        case TValueType::String:
            m_image->Text(setter, where, value.String());
            break;
        case TValueType::Pair: {
            // The property declares its two member names: with X and Y, { "X": 8, "Y": 72 } is
            // stored as 8, then 72.
            const auto [first, second] = value.Pair(property.members[0], property.members[1]);
            m_image->Pair(setter, where, first, second);
            break;
        }
        case TValueType::Handler:
            m_image->Handler(setter, where, HandlerOf(value));
            break;
        case TValueType::FormFactor: {
            std::vector<std::string> devices;
            for (const TJsonProperty& device : value.Member("Devices").Items()) {
                devices.push_back(device.Utf8String());
            }
            // "Devices" stands in the same object as the two numbers, so it is named here beside
            // them.
            const auto [width, height] = value.Pair("Width", "Height", {"Devices"});
            m_image->FormFactor(setter, where, width, height, devices);
            break;
        }
        case TValueType::Dictionary: {
            const std::vector<std::uint8_t> block = value.Binary();
            try {
                // An OffsetError tells a byte within the block, which means little in the
                // description; it is caught so that the failure is reported at the property's
                // value, with the offset's message kept as the reason.
                m_image->Dictionary(setter, where, CompileDictionary(DictionaryOfBlock(block)));
            } catch (const bytes::OffsetError& e) {
                value.Fail(value.Named() + ": " + e.what());
            }
            break;
        }
    }
}

// The name is read before the shortcut below, so even a form class that takes any description has
// its handler values read as strings.
std::uint32_t TDescriptionCompiler::HandlerOf(const TJsonProperty& value) {
    const std::string name = value.Utf8String();
    if (m_formClass.TakesAnyDescription()) {
        return Field::kAnyHandler;
    }
    const auto handler = m_formClass.FindHandler(name);
    if (!handler) {
        value.Fail("unknown handler \"" + name + "\" for " + value.Named() + ": " +
                   m_formClass.Name() + " has no such handler");
    }
    return *handler;
}

// Reports the first unfilled field in the class's order, at the start of the form, as a missing
// component has no place. FieldOf() marks nothing for a class that takes any description, so such
// a class passes only if it lists no fields.
void TDescriptionCompiler::CheckComplete(const TJsonValue& root) const {
    const auto fields = m_formClass.Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!m_filled[i]) {
            m_scope.Fail(root.position, std::string(m_formClass.Name()) + " field " +
                                            std::string(fields[i].name) +
                                            " has no component in the description");
        }
    }
}

}  // namespace

// Rethrows a syntax error as a DescriptionError, so that callers handle one type for malformed
// text and for bad content, both with source and place.
TJsonValue ParseDescription(std::string_view description, std::string_view source) {
    try {
        return ParseJson(description);
    } catch (const JsonError& e) {
        throw forms::DescriptionError(source, e.Where(), "malformed JSON: " + e.Reason());
    }
}

std::vector<std::byte> CompileDescription(const TJsonValue& root, std::string_view source,
                                          const forms::TFormClass& formClass,
                                          const TValueObserver& observe) {
    return TDescriptionCompiler(source, formClass, observe).Compile(root);
}

std::vector<std::byte> CompileDescription(std::string_view description, std::string_view source,
                                          const forms::TFormClass& formClass,
                                          const TValueObserver& observe) {
    return CompileDescription(ParseDescription(description, source), source, formClass, observe);
}

// Refuses nothing itself: a missing "class", one that is not a string and an unmatched name all
// give nullptr, and the caller chooses what to do. The first class with the name wins.
const forms::TFormClass* NamedFormClass(const TJsonValue& root,
                                        std::span<const forms::TFormClass* const> formClasses) {
    const TJsonMember* className = root.Find("class");
    if (className == nullptr || className->value.kind != TJsonKind::String) {
        return nullptr;
    }
    const std::string name = className->value.Utf8();
    for (const forms::TFormClass* formClass : formClasses) {
        if (formClass->Name() == name) {
            return formClass;
        }
    }
    return nullptr;
}

}  // namespace platform::compiler
