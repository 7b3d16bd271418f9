// Component classes: what a window description may create. Each kind declares next to its own
// class how it is created and which stored properties set it, each with its type and its
// setter, in an order that compiled images follow (a property is its index there). This is the
// mechanism; it knows no kind.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "forms/Component.h"
#include "forms/Value.h"

namespace platform::forms {

// What a tool may need to know of a property besides its type: whether it holds the text that
// the control shows, the one a translator's text must fit.
enum class TPropertyRole : std::uint8_t { Plain, ShownText };

struct TProperty {
    using Setter = void (*)(TComponent& component, const TValue& value);

    const char* name;
    TValueType type;
    Setter set;
    // Of a Pair: its members' names, in the order the setter is given them.
    std::array<const char*, 2> members{nullptr, nullptr};
    TPropertyRole role{TPropertyRole::Plain};
};

class TComponentClass {
public:
    using Factory = std::unique_ptr<TComponent> (*)();

    // The class of T, created by its default constructor and named by T::kClassName.
    template <class T>
    static TComponentClass Of() {
        return TComponentClass(T::kClassName, [] { return std::unique_ptr<TComponent>(new T); });
    }
    // A class with no factory describes the properties of an object made by the program (a form).
    // `name` lives as long as the process.
    TComponentClass(const char* name, Factory create) : m_name(name), m_create(create) {}

    // Declares the stored property `name` of `type`, which `set`, a function of (T&, const
    // TValue&) that captures nothing, applies to a T: the class itself or a base of it. A name
    // declared already keeps its place and takes the new declaration.
    template <class T, class Set>
    TComponentClass& Property(const char* name, TValueType type, Set set,
                              TPropertyRole role = TPropertyRole::Plain) {
        return Declare({name, type, Thunk<T>(set), {nullptr, nullptr}, role});
    }
    // Declares a Pair property whose members are `first` and `second`.
    template <class T, class Set>
    TComponentClass& Pair(const char* name, const char* first, const char* second, Set set) {
        return Declare({name, TValueType::Pair, Thunk<T>(set), {first, second}});
    }

    std::string_view Name() const { return m_name; }
    bool CanCreate() const { return m_create != nullptr; }
    std::unique_ptr<TComponent> Create() const { return m_create(); }
    // In declaration order.
    const std::vector<TProperty>& Properties() const { return m_properties; }
    // The index of the property `name`; nullopt when the class has none.
    std::optional<std::uint32_t> FindProperty(std::string_view name) const;

private:
    template <class T, class Set>
    static TProperty::Setter Thunk(Set /*set*/) {
        static_assert(std::is_empty_v<Set>, "a setter captures nothing");
        return [](TComponent& component, const TValue& value) {
            Set{}(static_cast<T&>(component), value);
        };
    }
    TComponentClass& Declare(TProperty property);

    const char* m_name;
    Factory m_create;
    std::vector<TProperty> m_properties;
};

}  // namespace platform::forms
