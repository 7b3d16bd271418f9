#include "forms/FormLoader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "forms/ComponentClass.h"
#include "forms/Form.h"
#include "text/Json.h"

DescriptionError::DescriptionError(std::string_view source, TTextPosition where, std::string reason)
    : std::runtime_error(std::string(source) + " " + std::to_string(where.line) + ":" +
                         std::to_string(where.column) + ": " + reason),
      m_where(where),
      m_reason(std::move(reason)) {}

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
                   const TComponentClass& componentClass) {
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
    }
}

}  // namespace

void TFormLoader::Load(TForm& form, std::string_view description, std::string_view source) {
    TJsonValue root;
    try {
        root = ParseJson(description);
    } catch (const JsonError& e) {
        throw DescriptionError(source, e.Where(), "malformed JSON: " + e.Reason());
    }
    if (!form.m_components.empty()) {
        throw std::logic_error("form " + form.Name() + " is loaded already");
    }

    TLoadScope scope(source, form.ClassName(),
                     [&form](std::string_view name) -> const TNotifyEvent* {
                         for (const auto& binding : form.m_handlers) {
                             if (binding.name == name) {
                                 return &binding.handler;
                             }
                         }
                         return nullptr;
                     });
    scope.SetOwner("the form");
    CheckKeys(scope, root, "the form", {"class", "name", "properties", "components"});
    const TJsonValue& classValue = NameMember(scope, root, "the form", "class");
    const std::string formClass = classValue.Utf8();
    if (formClass != form.ClassName()) {
        scope.Fail(classValue.position, "describes a " + formClass + ", not a " + form.ClassName());
    }
    const std::string formName = NameMember(scope, root, "the form", "name").Utf8();
    scope.SetOwner(formName);

    // Everything is built aside first and handed to the form only when all of it has loaded, so
    // a failure leaves the form untouched. The form's own settings go to a stand-in of the same
    // class name and are copied over at the end.
    struct Staged final : TForm {
        explicit Staged(const std::string& className) : TForm(className) {}
    } staged(form.ClassName());
    SetProperties(scope, staged, root, TForm::StoredClass());

    // A window may have thousands of fields: found by name, not by a scan each. The last
    // declaration of a name wins, as the form declared it.
    std::unordered_map<std::string_view, const TForm::FieldBinding*> fields;
    for (const auto& binding : form.m_fields) {
        fields.insert_or_assign(binding.name, &binding);
    }

    std::vector<std::unique_ptr<TComponent>> created;
    std::vector<std::pair<const TForm::FieldBinding*, TComponent*>> bindings;
    std::map<std::string, TTextPosition, std::less<>> names{{formName, root.position}};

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
            const TForm::FieldBinding* field = found == fields.end() ? nullptr : found->second;
            if (field == nullptr) {
                scope.Fail(nameAt, form.ClassName() + " has no field for component " + name);
            }

            auto component = componentClass->Create();
            component->SetName(name);
            component->BeginLoading();
            SetProperties(scope, *component, item, *componentClass);
            if (!field->bind(component.get())) {
                scope.Fail(nameAt, name + " is a " + className + " but " + form.ClassName() +
                                       " declares it as a " + field->className);
            }
            field->bind(nullptr);
            bindings.emplace_back(field, component.get());
            created.push_back(std::move(component));
        }
    }
    for (const auto& binding : form.m_fields) {
        if (!names.contains(binding.name)) {
            scope.Fail(root.position, form.ClassName() + " field " + binding.name +
                                          " has no component in the description");
        }
    }

    // Commit: nothing below can fail on the description's account.
    form.SetName(formName);
    form.BeginLoading();
    form.SetCaption(staged.Caption());
    form.SetPosition(staged.Left(), staged.Top());
    form.SetClientSize(staged.ClientWidth(), staged.ClientHeight());
    form.SetFormFactor(staged.FormFactor());
    form.OnCreate = staged.OnCreate;
    for (const auto& [field, component] : bindings) {
        field->bind(component);
    }
    for (auto& component : created) {
        form.m_components.push_back(std::move(component));
    }
}
