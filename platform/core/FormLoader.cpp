/*
 * Builds a form's components from a JSON description in two phases. The first parses, checks and
 * creates everything in local storage, and an error in the description leaves as a
 * DescriptionError with its place; the second moves the results into the form. A TLoadScope goes
 * through the helpers with the source name, the handler lookup and the current owner for messages,
 * so SetOwner has to come before the checks that should name that owner. The form's fields must be
 * declared before Load, since a component without one is refused.
 */
#include "core/FormLoader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/ComponentClass.h"
#include "core/Form.h"
#include "core/Json.h"

DescriptionError::DescriptionError(std::string_view source, TTextPosition where, std::string reason)
    : std::runtime_error(std::string(source) + " " + std::to_string(where.line) + ":" +
                         std::to_string(where.column) + ": " + reason),
      m_where(where),
      m_reason(std::move(reason)) {}

namespace {

using Kind = TJsonValue::Kind;

[[noreturn]] void Fail(const TLoadScope& scope, TTextPosition where, std::string reason) {
    throw DescriptionError(scope.Source(), where, std::move(reason));
}

const TJsonValue& Expect(const TLoadScope& scope, const TJsonValue& value, Kind kind,
                         std::string_view what) {
    if (value.kind != kind) {
        Fail(scope, value.position,
             std::string(what) + " of " + scope.Owner() + " must be " + TJsonValue::KindName(kind) +
                 ", not " + TJsonValue::KindName(value.kind));
    }
    return value;
}

// A missing key is no error here: "properties" and "components" may be absent, while NameMember
// turns nullptr into a failure.
const TJsonMember* Member(const TJsonValue& object, std::string_view key) {
    for (const auto& member : object.members) {
        if (member.key == key) {
            return &member;
        }
    }
    return nullptr;
}

// Refuses extra keys only; a required key that is missing is caught later by NameMember.
void CheckKeys(const TLoadScope& scope, const TJsonValue& object, std::string_view what,
               std::initializer_list<std::string_view> allowed) {
    Expect(scope, object, Kind::Object, what);
    for (const auto& member : object.members) {
        if (std::find(allowed.begin(), allowed.end(), member.key) == allowed.end()) {
            Fail(scope, member.keyPosition,
                 "unknown key \"" + member.key + "\" in " + std::string(what));
        }
    }
}

// The non-empty string member `key` of `object`, in UTF-8.
std::string NameMember(const TLoadScope& scope, const TJsonValue& object, std::string_view what,
                       std::string_view key, TTextPosition* where = nullptr) {
    const TJsonMember* found = Member(object, key);
    if (found == nullptr) {
        // A missing key has no place of its own, so the message points at the object that lacks
        // it.
        Fail(scope, object.position, std::string(what) + " has no \"" + std::string(key) + "\"");
    }
    if (Expect(scope, found->value, Kind::String, key).text.empty()) {
        Fail(scope, found->value.position,
             std::string(what) + " has an empty \"" + std::string(key) + "\"");
    }
    if (where != nullptr) {
        *where = found->value.position;
    }
    return found->value.Utf8();
}

void SetProperties(const TLoadScope& scope, TComponent& target, const TJsonValue& description,
                   const TComponentClass& componentClass) {
    const TJsonMember* properties = Member(description, "properties");
    if (properties == nullptr) {
        return;
    }
    Expect(scope, properties->value, Kind::Object, "properties");
    // Setters run in the order the description is written, and the first unknown name stops the
    // load.
    for (const auto& member : properties->value.members) {
        const TComponentClass::Setter* set = componentClass.FindProperty(member.key);
        if (set == nullptr) {
            Fail(scope, member.keyPosition,
                 "unknown property \"" + member.key + "\" on " + scope.Owner() + " (" +
                     target.ClassName() + ")");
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
    // Checked after parsing, so malformed text is reported first. This is a logic_error because
    // the mistake lies in the calling code, not in the description.
    if (!form.m_components.empty()) {
        throw std::logic_error("form " + form.Name() + " is loaded already");
    }

    TLoadScope scope(source, form.ClassName(),
                     [&form](std::string_view name) -> const TNotifyEvent* {
                         // The first binding of a name is the one found; nullptr means that none
                         // has it.
                         for (const auto& binding : form.m_handlers) {
                             if (binding.name == name) {
                                 return &binding.handler;
                             }
                         }
                         return nullptr;
                     });
    scope.SetOwner("the form");
    CheckKeys(scope, root, "the form", {"class", "name", "properties", "components"});
    TTextPosition classAt;
    const std::string formClass = NameMember(scope, root, "the form", "class", &classAt);
    if (formClass != form.ClassName()) {
        Fail(scope, classAt, "describes a " + formClass + ", not a " + form.ClassName());
    }
    const std::string formName = NameMember(scope, root, "the form", "name");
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
    // The map holds pointers into m_fields, so that list must not change during the load.
    for (const auto& binding : form.m_fields) {
        fields.insert_or_assign(binding.name, &binding);
    }

    std::vector<std::unique_ptr<TComponent>> created;
    std::vector<std::pair<const TForm::FieldBinding*, TComponent*>> bindings;
    // Seeded with the form's own name, so a component cannot take it either.
    std::map<std::string, TTextPosition, std::less<>> names{{formName, root.position}};

    if (const TJsonMember* components = Member(root, "components")) {
        for (const auto& item : Expect(scope, components->value, Kind::Array, "components").items) {
            scope.SetOwner("a component");
            CheckKeys(scope, item, "a component", {"class", "name", "properties"});
            TTextPosition nameAt;
            const std::string name = NameMember(scope, item, "a component", "name", &nameAt);
            scope.SetOwner(name);
            TTextPosition classNameAt;
            const std::string className = NameMember(scope, item, name, "class", &classNameAt);

            const TComponentClass* componentClass = TComponentClasses::Current().Find(className);
            if (componentClass == nullptr || !componentClass->CanCreate()) {
                Fail(scope, classNameAt, "unknown class \"" + className + "\" for " + name);
            }
            // try_emplace leaves an existing entry alone, so `it` still has the first place:
            // Label1 at 5:9 and again at 12:9 fails at 12:9 with "first at 5:9".
            if (const auto [it, fresh] = names.try_emplace(name, nameAt); !fresh) {
                Fail(scope, nameAt,
                     "name " + name + " is used twice (first at " +
                         std::to_string(it->second.line) + ":" + std::to_string(it->second.column) +
                         ")");
            }
            const auto found = fields.find(name);
            const TForm::FieldBinding* field = found == fields.end() ? nullptr : found->second;
            if (field == nullptr) {
                Fail(scope, nameAt, form.ClassName() + " has no field for component " + name);
            }

            auto component = componentClass->Create();
            component->SetName(name);
            // Comes before SetProperties, so that the setters run on a component that has begun
            // loading.
            component->BeginLoading();
            SetProperties(scope, *component, item, *componentClass);
            // A trial bind, to learn whether the component fits the type the field declares.
            if (!field->bind(component.get())) {
                Fail(scope, nameAt,
                     name + " is a " + className + " but " + form.ClassName() +
                         " declares it as a " + field->className);
            }
            // Undone at once: a later failure destroys `created`, and the field would be left
            // pointing at a freed component. The commit binds it again.
            field->bind(nullptr);
            bindings.emplace_back(field, component.get());
            created.push_back(std::move(component));
        }
    }
    // The loop above refuses a component without a field; this refuses a field without a
    // component, which would otherwise stay unbound.
    for (const auto& binding : form.m_fields) {
        if (!names.contains(binding.name)) {
            Fail(scope, root.position,
                 form.ClassName() + " field " + binding.name +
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
    // Moving the owning pointers does not move the components, so the fields bound just above stay
    // valid. Loading has begun but is not ended here.
    for (auto& component : created) {
        form.m_components.push_back(std::move(component));
    }
}
