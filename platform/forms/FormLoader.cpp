#include "forms/FormLoader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "forms/ComponentClass.h"
#include "forms/DescriptionError.h"
#include "forms/Form.h"
#include "forms/StoredValue.h"
#include "text/Json.h"

namespace {

using Kind = TJsonValue::Kind;

const TJsonValue& Expect(const TLoadScope& scope, const TJsonValue& value, Kind kind,
                         std::string_view what) {
    return TStoredValue(value, std::string(what), scope).Expect(kind);
}

void CheckKeys(const TLoadScope& scope, const TJsonValue& object, std::string_view what,
               std::initializer_list<std::string_view> allowed) {
    Expect(scope, object, Kind::Object, what);
    for (const auto& member : object.members) {
        if (std::find(allowed.begin(), allowed.end(), member.key) == allowed.end()) {
            scope.Fail(member.keyPosition,
                       "unknown key \"" + member.key + "\" in " + std::string(what));
        }
    }
}

// The non-empty string member `key` of `object`.
const TJsonValue& NameMember(const TLoadScope& scope, const TJsonValue& object,
                             std::string_view what, std::string_view key) {
    const TJsonMember* found = object.Find(key);
    if (found == nullptr) {
        scope.Fail(object.position, std::string(what) + " has no \"" + std::string(key) + "\"");
    }
    if (Expect(scope, found->value, Kind::String, key).text.empty()) {
        scope.Fail(found->value.position,
                   std::string(what) + " has an empty \"" + std::string(key) + "\"");
    }
    return found->value;
}

void SetProperties(const TLoadScope& scope, TComponent& target, const TJsonValue& description,
                   const TComponentClass& componentClass, const TComponent* seenAs,
                   const StoredValueObserver& observe) {
    const TJsonMember* properties = description.Find("properties");
    if (properties == nullptr) {
        return;
    }
    Expect(scope, properties->value, Kind::Object, "properties");
    for (const auto& member : properties->value.members) {
        const TComponentClass::Setter* set = componentClass.FindProperty(member.key);
        if (set == nullptr) {
            scope.Fail(member.keyPosition, "unknown property \"" + member.key + "\" on " +
                                               scope.Owner() + " (" + target.ClassName() + ")");
        }
        (*set)(target, TStoredValue(member.value, member.key, scope));
        if (observe) {
            observe(seenAs, member.key, member.value);
        }
    }
}

TJsonValue ParseDocument(std::string_view description, std::string_view source) {
    try {
        return ParseJson(description);
    } catch (const JsonError& e) {
        throw DescriptionError(source, e.Where(), "malformed JSON: " + e.Reason());
    }
}

struct THeader {
    std::string className;  // the form's class, as the description names it
    std::string name;
};

// The form's class and name, once the document is a form of `form`'s class.
THeader ReadFormHeader(TLoadScope& scope, const TJsonValue& root, const TForm& form) {
    scope.SetOwner("the form");
    CheckKeys(scope, root, "the form", {"class", "name", "properties", "components"});
    const TJsonValue& classValue = NameMember(scope, root, "the form", "class");
    THeader header{classValue.Utf8(), NameMember(scope, root, "the form", "name").Utf8()};
    if (header.className != form.ClassName() && !form.TakesAnyDescription()) {
        scope.Fail(classValue.position,
                   "describes a " + header.className + ", not a " + form.ClassName());
    }
    scope.SetOwner(header.name);
    return header;
}

// The form's stored settings: set on a stand-in of the described class, then taken whole.
TFormSettings ReadFormSettings(const TLoadScope& scope, const TJsonValue& root,
                               const std::string& className, const StoredValueObserver& observe) {
    struct TStaged final : TForm {
        explicit TStaged(const std::string& name) : TForm(name) {}
    } staged(className);
    SetProperties(scope, staged, root, TForm::StoredClass(), nullptr, observe);
    return staged.Settings();
}

// The components in stored order, created from the registered classes and set, with the field
// each lands in (nullptr where the form takes components without one).
struct TRead {
    std::vector<std::unique_ptr<TComponent>> components;
    std::vector<const TForm::TFieldBinding*> fields;
};

TRead ReadComponents(TLoadScope& scope, const TJsonValue& root, const TForm& form,
                     const std::string& formName, const StoredValueObserver& observe) {
    // A window may have thousands of fields: found by name, not by a scan each. The last
    // declaration of a name wins, as the form declared it.
    std::unordered_map<std::string_view, const TForm::TFieldBinding*> fields;
    for (const auto& binding : form.Fields()) {
        fields.insert_or_assign(binding.name, &binding);
    }
    std::map<std::string, TTextPosition, std::less<>> names{{formName, root.position}};
    TRead read;
    if (const TJsonMember* components = root.Find("components")) {
        for (const auto& item : Expect(scope, components->value, Kind::Array, "components").items) {
            scope.SetOwner("a component");
            CheckKeys(scope, item, "a component", {"class", "name", "properties"});
            const TJsonValue& nameValue = NameMember(scope, item, "a component", "name");
            const std::string name = nameValue.Utf8();
            const TTextPosition nameAt = nameValue.position;
            scope.SetOwner(name);
            const TJsonValue& classNameValue = NameMember(scope, item, name, "class");
            const std::string className = classNameValue.Utf8();

            const TComponentClass* componentClass = TComponentClasses::Current().Find(className);
            if (componentClass == nullptr || !componentClass->CanCreate()) {
                scope.Fail(classNameValue.position,
                           "unknown class \"" + className + "\" for " + name);
            }
            if (const auto [it, fresh] = names.try_emplace(name, nameAt); !fresh) {
                scope.Fail(nameAt, "name " + name + " is used twice (first at " +
                                       std::to_string(it->second.line) + ":" +
                                       std::to_string(it->second.column) + ")");
            }
            const auto found = fields.find(name);
            const TForm::TFieldBinding* field = found == fields.end() ? nullptr : found->second;
            if (field == nullptr && !form.TakesAnyDescription()) {
                scope.Fail(nameAt, form.ClassName() + " has no field for component " + name);
            }

            auto component = componentClass->Create();
            component->SetName(name);
            component->BeginLoading();
            SetProperties(scope, *component, item, *componentClass, component.get(), observe);
            if (field != nullptr) {
                if (!field->bind(component.get())) {
                    scope.Fail(nameAt, name + " is a " + className + " but " + form.ClassName() +
                                           " declares it as a " + field->className);
                }
                field->bind(nullptr);
            }
            read.fields.push_back(field);
            read.components.push_back(std::move(component));
        }
    }
    for (const auto& binding : form.Fields()) {
        if (!names.contains(binding.name)) {
            scope.Fail(root.position, form.ClassName() + " field " + binding.name +
                                          " has no component in the description");
        }
    }
    return read;
}

}  // namespace

void ReadDescription(TForm& form, std::string_view description, std::string_view source,
                     const StoredValueObserver& observe) {
    const TJsonValue root = ParseDocument(description, source);
    if (!form.Components().empty()) {
        throw std::logic_error("form " + form.Name() + " is loaded already");
    }
    TLoadScope scope(source, form.ClassName(),
                     [&form](std::string_view name) { return form.FindHandler(name); });
    // Everything is built aside and handed to the form only when all of it has been read, so a
    // failure leaves the form untouched.
    THeader header = ReadFormHeader(scope, root, form);
    TFormSettings settings = ReadFormSettings(scope, root, header.className, observe);
    TRead read = ReadComponents(scope, root, form, header.name, observe);
    form.Adopt(std::move(header.name), std::move(settings), std::move(read.components),
               read.fields);
}

void LoadForm(TForm& form, std::string_view description, std::string_view source) {
    ReadDescription(form, description, source);
    form.FinishLoading();
}
