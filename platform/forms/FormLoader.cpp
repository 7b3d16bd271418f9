#include "forms/FormLoader.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "forms/ComponentClass.h"
#include "forms/DescriptionError.h"
#include "forms/Form.h"
#include "forms/FormImage.h"
#include "forms/StoredValue.h"
#include "text/Json.h"

namespace {

using Kind = TStoredKind;

std::string PlaceText(const TStoredPlace& place) {
    return place.HasText()
               ? std::to_string(place.text.line) + ":" + std::to_string(place.text.column)
               : "byte " + std::to_string(place.byte);
}

TStoredNode Expect(const TLoadScope& scope, TStoredNode value, Kind kind, std::string_view what) {
    return TStoredValue(value, what, scope).Expect(kind);
}

// The members `keys` of `object`, in one pass; nullopt where it has none. A key not among them
// stops the load.
template <size_t N>
std::array<std::optional<TStoredNode>, N> Members(const TLoadScope& scope, TStoredNode object,
                                                  std::string_view what,
                                                  const std::string_view (&keys)[N]) {
    Expect(scope, object, Kind::Object, what);
    std::array<std::optional<TStoredNode>, N> found;
    for (size_t i = 0; i < object.Count(); ++i) {
        const std::string_view key = object.Key(i);
        const auto* named = std::find(std::begin(keys), std::end(keys), key);
        if (named == std::end(keys)) {
            scope.Fail(object.KeyPlace(i),
                       "unknown key \"" + std::string(key) + "\" in " + std::string(what));
        }
        found[static_cast<size_t>(named - std::begin(keys))] = object.Value(i);
    }
    return found;
}

// The non-empty string member `key` of `object`, `found` there.
TStoredNode NameMember(const TLoadScope& scope, TStoredNode object, std::string_view what,
                       std::string_view key, const std::optional<TStoredNode>& found) {
    if (!found) {
        scope.Fail(object.Place(), std::string(what) + " has no \"" + std::string(key) + "\"");
    }
    if (Expect(scope, *found, Kind::String, key).Text().empty()) {
        scope.Fail(found->Place(),
                   std::string(what) + " has an empty \"" + std::string(key) + "\"");
    }
    return *found;
}

// The setters found so far. An image holds each key once, so the same property of the next
// component has its key at the same place: found by that, before the class's own lookup.
class TSetterCache {
public:
    const TComponentClass::Setter* Find(const TComponentClass& componentClass,
                                        std::string_view key) {
        const auto at = reinterpret_cast<std::uintptr_t>(key.data());
        TEntry& entry = m_entries[(at ^ at >> 4) % kEntries];
        if (entry.componentClass != &componentClass || entry.key.data() != key.data() ||
            entry.key.size() != key.size()) {
            entry = {&componentClass, key, componentClass.FindProperty(key)};
        }
        return entry.set;
    }

private:
    struct TEntry {
        const TComponentClass* componentClass{nullptr};
        std::string_view key;
        const TComponentClass::Setter* set{nullptr};
    };
    static constexpr size_t kEntries = 16;
    std::array<TEntry, kEntries> m_entries{};
};

void SetProperties(const TLoadScope& scope, TSetterCache& setters, TComponent& target,
                   const std::optional<TStoredNode>& properties,
                   const TComponentClass& componentClass, const TComponent* seenAs,
                   const StoredValueObserver& observe) {
    if (!properties) {
        return;
    }
    Expect(scope, *properties, Kind::Object, "properties");
    for (size_t i = 0; i < properties->Count(); ++i) {
        const std::string_view key = properties->Key(i);
        const TComponentClass::Setter* set = setters.Find(componentClass, key);
        if (set == nullptr) {
            scope.Fail(properties->KeyPlace(i), "unknown property \"" + std::string(key) +
                                                    "\" on " + scope.Owner() + " (" +
                                                    target.ClassName() + ")");
        }
        const TStoredNode value = properties->Value(i);
        (*set)(target, TStoredValue(value, key, scope));
        if (observe) {
            observe(seenAs, key, value);
        }
    }
}

struct THeader {
    std::string className;  // the form's class, as the description names it
    std::string name;
};

// The form's class and name, once the document is a form of `form`'s class.
THeader ReadFormHeader(TLoadScope& scope, TStoredNode root, const TForm& form) {
    scope.SetOwner("the form");
    const auto [classMember, nameMember, properties, components] =
        Members(scope, root, "the form", {"class", "name", "properties", "components"});
    const TStoredNode classValue = NameMember(scope, root, "the form", "class", classMember);
    THeader header{classValue.Utf8(),
                   NameMember(scope, root, "the form", "name", nameMember).Utf8()};
    if (header.className != form.ClassName() && !form.TakesAnyDescription()) {
        scope.Fail(classValue.Place(),
                   "describes a " + header.className + ", not a " + form.ClassName());
    }
    scope.SetOwner(header.name);
    return header;
}

// The form's stored settings: set on a stand-in of the described class, then taken whole.
TFormSettings ReadFormSettings(const TLoadScope& scope, TStoredNode root,
                               const std::string& className, const StoredValueObserver& observe) {
    struct TStaged final : TForm {
        explicit TStaged(const std::string& name) : TForm(name) {}
    } staged(className);
    TSetterCache setters;
    SetProperties(scope, setters, staged, root.Find("properties"), TForm::StoredClass(), nullptr,
                  observe);
    return staged.Settings();
}

// The components in stored order, created from the registered classes and set, with the field
// each lands in (nullptr where the form takes components without one).
struct TRead {
    std::vector<std::unique_ptr<TComponent>> components;
    std::vector<const TForm::TFieldBinding*> fields;
};

TRead ReadComponents(TLoadScope& scope, TStoredNode root, const TForm& form,
                     const std::string& formName, const StoredValueObserver& observe) {
    // A window may have thousands of fields: found by name, not by a scan each. The last
    // declaration of a name wins, as the form declared it.
    std::unordered_map<std::string_view, const TForm::TFieldBinding*> fields;
    for (const auto& binding : form.Fields()) {
        fields.insert_or_assign(binding.name, &binding);
    }
    std::unordered_map<std::string_view, TStoredPlace> names{{formName, root.Place()}};
    TRead read;
    TSetterCache setters;
    if (const auto components = root.Find("components")) {
        const TStoredNode items = Expect(scope, *components, Kind::Array, "components");
        names.reserve(items.Count() + 1);
        read.components.reserve(items.Count());
        read.fields.reserve(items.Count());
        for (size_t i = 0; i < items.Count(); ++i) {
            const TStoredNode item = items.Item(i);
            scope.SetOwner("a component");
            const auto [classMember, nameMember, properties] =
                Members(scope, item, "a component", {"class", "name", "properties"});
            const TStoredNode nameValue =
                NameMember(scope, item, "a component", "name", nameMember);
            std::string name = nameValue.Utf8();
            const TStoredPlace nameAt = nameValue.Place();
            scope.SetOwner(name);
            const TStoredNode classNameValue = NameMember(scope, item, name, "class", classMember);
            const std::string className = classNameValue.Utf8();

            const TComponentClass* componentClass = TComponentClasses::Current().Find(className);
            if (componentClass == nullptr || !componentClass->CanCreate()) {
                scope.Fail(classNameValue.Place(),
                           "unknown class \"" + className + "\" for " + name);
            }
            auto component = componentClass->Create();
            component->SetName(std::move(name));
            // Keyed by the component's own name, which stays where it is.
            if (const auto [it, fresh] = names.try_emplace(component->Name(), nameAt); !fresh) {
                scope.Fail(nameAt, "name " + component->Name() + " is used twice (first at " +
                                       PlaceText(it->second) + ")");
            }
            const auto found = fields.find(component->Name());
            const TForm::TFieldBinding* field = found == fields.end() ? nullptr : found->second;
            if (field == nullptr && !form.TakesAnyDescription()) {
                scope.Fail(nameAt,
                           form.ClassName() + " has no field for component " + component->Name());
            }
            component->BeginLoading();
            SetProperties(scope, setters, *component, properties, *componentClass, component.get(),
                          observe);
            if (field != nullptr) {
                if (!field->bind(component.get())) {
                    scope.Fail(nameAt, component->Name() + " is a " + className + " but " +
                                           form.ClassName() + " declares it as a " +
                                           field->className);
                }
                field->bind(nullptr);
            }
            read.fields.push_back(field);
            read.components.push_back(std::move(component));
        }
    }
    for (const auto& binding : form.Fields()) {
        if (!names.contains(binding.name)) {
            scope.Fail(root.Place(), form.ClassName() + " field " + binding.name +
                                         " has no component in the description");
        }
    }
    return read;
}

void Read(TForm& form, TStoredNode root, std::string_view source,
          const StoredValueObserver& observe, TReadLog* log) {
    if (!form.Components().empty()) {
        throw std::logic_error("form " + form.Name() + " is loaded already");
    }
    TLoadScope scope(
        source, form.ClassName(), [&form](std::string_view name) { return form.FindHandler(name); },
        log);
    // Everything is built aside and handed to the form only when all of it has been read, so a
    // failure leaves the form untouched.
    THeader header = ReadFormHeader(scope, root, form);
    TFormSettings settings = ReadFormSettings(scope, root, header.className, observe);
    TRead read = ReadComponents(scope, root, form, header.name, observe);
    form.Adopt(std::move(header.name), std::move(settings), std::move(read.components),
               read.fields);
}

}  // namespace

TJsonValue ParseDescription(std::string_view description, std::string_view source) {
    try {
        return ParseJson(description);
    } catch (const JsonError& e) {
        throw DescriptionError(source, {e.Where(), 0}, "malformed JSON: " + e.Reason());
    }
}

void ReadDescription(TForm& form, const TJsonValue& root, std::string_view source,
                     const StoredValueObserver& observe, TReadLog* log) {
    Read(form, TStoredNode(root), source, observe, log);
}

void ReadDescription(TForm& form, std::string_view description, std::string_view source,
                     const StoredValueObserver& observe) {
    const TJsonValue root = ParseDescription(description, source);
    ReadDescription(form, root, source, observe, nullptr);
}

void ReadDescription(TForm& form, const TFormImage& image) {
    Read(form, TStoredNode(image, image.Root()), image.Source(), {}, nullptr);
}

void LoadForm(TForm& form, std::string_view description, std::string_view source) {
    ReadDescription(form, description, source);
    form.FinishLoading();
}

void LoadForm(TForm& form, const TFormImage& image) {
    ReadDescription(form, image);
    form.FinishLoading();
}
