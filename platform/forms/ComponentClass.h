// Component classes: what a window description may create. Each kind declares next to its own
// class how a description creates it and which stored properties set it; the registry of
// classes is where the readers of descriptions find them by the stored class name. This is the
// mechanism; it knows no kind.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "forms/Component.h"

class TStoredValue;

class TComponentClass {
public:
    using Factory = std::function<std::unique_ptr<TComponent>()>;
    using Setter = std::function<void(TComponent&, const TStoredValue&)>;

    // The class of T, created by its default constructor and named by T::kClassName.
    template <class T>
    static TComponentClass Of() {
        return TComponentClass(T::kClassName, [] { return std::make_unique<T>(); });
    }
    // A class with no factory describes the properties of an object made by the program (a form).
    TComponentClass(std::string name, Factory create)
        : m_name(std::move(name)), m_create(std::move(create)) {}

    // Declares (or redeclares) the stored property `name`, which `set` applies to a T: the class
    // itself or a base of it.
    template <class T, class Set>
    TComponentClass& Property(std::string name, Set set) {
        m_properties[std::move(name)] = [set](TComponent& component, const TStoredValue& value) {
            set(static_cast<T&>(component), value);
        };
        return *this;
    }

    const std::string& Name() const { return m_name; }
    bool CanCreate() const { return static_cast<bool>(m_create); }
    std::unique_ptr<TComponent> Create() const { return m_create(); }
    // nullptr when the class has no such property.
    const Setter* FindProperty(std::string_view name) const;

private:
    std::string m_name;
    Factory m_create;
    std::map<std::string, Setter, std::less<>> m_properties;
};

class TComponentClasses {
public:
    // The process's registry. It holds every kind the framework ships from the first call on
    // (the list is ShippedKinds.cpp) and is never destroyed.
    static TComponentClasses& Current();

    TComponentClasses(const TComponentClasses&) = delete;
    TComponentClasses& operator=(const TComponentClasses&) = delete;

    // Adds a kind, or replaces the one of the same name.
    void Add(TComponentClass componentClass);
    // nullptr when no class of that name is known.
    const TComponentClass* Find(std::string_view name) const;

private:
    TComponentClasses() = default;
    std::map<std::string, TComponentClass, std::less<>> m_classes;
};
