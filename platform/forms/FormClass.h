// What a form class declares for its descriptions: the fields that components of a name land
// in, and the handlers that events may name, each in a table made once per class. The compiler
// of descriptions resolves names against the tables and a compiled image keeps only the indexes,
// with the class's fingerprint, so that the program follows them without a lookup.
//
//   const TFormClass& TForm9::Class() {
//       static constexpr TFieldBinding kFields[] = {Field<&TForm9::Label1>("Label1"), ...};
//       static constexpr THandlerBinding kHandlers[] = {
//           Handler<&TForm9::btnEnClick>("btnEnClick"), ...};
//       static constexpr TFormClass kClass(kClassName, kFields, kHandlers);
//       return kClass;
//   }
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "forms/Component.h"
#include "forms/Fingerprint.h"

namespace platform::forms {

class TForm;

struct TFieldBinding {
    std::string_view name;
    const char* className;  // the field's kind, for messages
    // Whether `component` is of the field's class, or of one derived from it.
    bool (*accepts)(const TComponent& component);
    // Puts `component`, which the field accepts, in the field `slot` of `form`, a form of the
    // class; nullptr empties the field.
    void (*bind)(TForm& form, std::uint32_t slot, TComponent* component);
    std::uint32_t slot{0};  // which of the fields that `bind` serves (an array's element)
};

struct THandlerBinding {
    std::string_view name;
    void (*call)(TForm& form, TObject& sender);
};

class TFormClass {
public:
    // The tables live as long as the class. A class of constant tables is a constant, its
    // fingerprint worked out at compile time (`static constexpr TFormClass`).
    constexpr TFormClass(const char* name, std::span<const TFieldBinding> fields,
                         std::span<const THandlerBinding> handlers)
        : TFormClass(name, fields, handlers, false) {}
    // The class of a form that takes any description, as tools read one: a form of any class,
    // components without fields, and a no-op for every handler named.
    static const TFormClass& AnyDescription();

    const char* Name() const { return m_name; }
    std::span<const TFieldBinding> Fields() const { return m_fields; }
    std::span<const THandlerBinding> Handlers() const { return m_handlers; }
    bool TakesAnyDescription() const { return m_takesAny; }
    // The index of the handler `name`; nullopt when the class declares none.
    std::optional<std::uint32_t> FindHandler(std::string_view name) const;

    // Of the class's name, every field's name and class and every handler's name, in order:
    // what an image's indexes into the tables depend on.
    std::uint64_t Fingerprint() const { return m_fingerprint; }

private:
    constexpr TFormClass(const char* name, std::span<const TFieldBinding> fields,
                         std::span<const THandlerBinding> handlers, bool takesAny)
        : m_name(name), m_fields(fields), m_handlers(handlers), m_takesAny(takesAny) {
        TFingerprint fingerprint;
        fingerprint.Add(std::string_view(m_name));
        fingerprint.Add(std::uint64_t{m_fields.size()});
        for (const TFieldBinding& field : m_fields) {
            fingerprint.Add(field.name);
            fingerprint.Add(std::string_view(field.className));
        }
        fingerprint.Add(std::uint64_t{m_handlers.size()});
        for (const THandlerBinding& handler : m_handlers) {
            fingerprint.Add(handler.name);
        }
        m_fingerprint = fingerprint.Value();
    }

    const char* m_name;
    std::span<const TFieldBinding> m_fields;
    std::span<const THandlerBinding> m_handlers;
    bool m_takesAny{false};
    std::uint64_t m_fingerprint{0};
};

namespace detail {

template <class Member>
struct TFieldOf;
template <class Form, class Component>
struct TFieldOf<Component * Form::*> {
    using FormType = Form;
    using ComponentType = Component;
};

template <class Component>
bool Accepts(const TComponent& component) {
    // A component of the field's very class, as nearly all are, without a walk of the bases.
    return component.ClassName().data() == Component::kClassName ||
           dynamic_cast<const Component*>(&component) != nullptr;
}

template <auto Member>
void BindField(TForm& form, std::uint32_t /*slot*/, TComponent* component) {
    using Of = TFieldOf<decltype(Member)>;
    static_cast<typename Of::FormType&>(form).*Member =
        static_cast<typename Of::ComponentType*>(component);
}

template <class Method>
struct THandlerOf;
template <class Form>
struct THandlerOf<void (Form::*)(TObject&)> {
    using FormType = Form;
};

template <auto Method>
void CallHandler(TForm& form, TObject& sender) {
    (static_cast<typename THandlerOf<decltype(Method)>::FormType&>(form).*Method)(sender);
}

}  // namespace detail

// The field `Member` (`&TForm9::Label1`), which the component `name` fills.
template <auto Member>
constexpr TFieldBinding Field(std::string_view name) {
    using Component = typename detail::TFieldOf<decltype(Member)>::ComponentType;
    return {name, Component::kClassName, &detail::Accepts<Component>, &detail::BindField<Member>,
            0};
}

// The handler `Method` (`&TForm9::btnEnClick`), which events name `name`.
template <auto Method>
constexpr THandlerBinding Handler(std::string_view name) {
    return {name, &detail::CallHandler<Method>};
}

}  // namespace platform::forms
