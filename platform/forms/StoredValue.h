// A stored property value as a component class's setter reads it: each reading checks the
// value's type and range and, when they are wrong, stops the load with a DescriptionError that
// names the property, the component and the place in the description.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Object.h"
#include "text/TextPosition.h"

struct TJsonValue;
enum class TJsonKind : unsigned char;

// What every value of one component shares: the description's name for messages, the component
// that owns the value, and the form's handlers.
class TLoadScope {
public:
    using HandlerLookup = std::function<const TNotifyEvent*(std::string_view name)>;

    TLoadScope(std::string_view source, std::string formClass, HandlerLookup findHandler)
        : m_source(source),
          m_formClass(std::move(formClass)),
          m_findHandler(std::move(findHandler)) {}

    std::string_view Source() const { return m_source; }
    const std::string& FormClass() const { return m_formClass; }
    const TNotifyEvent* FindHandler(std::string_view name) const { return m_findHandler(name); }

    // Names the component in messages: "the form", "a component", then its name.
    const std::string& Owner() const { return m_owner; }
    void SetOwner(std::string owner) { m_owner = std::move(owner); }

    // Stops the load with a DescriptionError at `where`.
    [[noreturn]] void Fail(TTextPosition where, std::string reason) const;

private:
    std::string_view m_source;
    std::string m_formClass;
    HandlerLookup m_findHandler;
    std::string m_owner;
};

class TStoredValue {
public:
    TStoredValue(const TJsonValue& value, std::string property, const TLoadScope& scope)
        : m_value(value), m_property(std::move(property)), m_scope(scope) {}

    int Int() const;       // a whole number that fits an int
    int Positive() const;  // ... greater than zero
    bool Bool() const;
    std::u16string String() const;
    std::string Utf8String() const;
    // An object of exactly the whole-number members `names`, in any order, besides the members
    // `alsoAllowed`, which the caller reads with Member().
    std::vector<int> Ints(std::initializer_list<const char*> names,
                          std::initializer_list<const char*> alsoAllowed = {}) const;
    // The member `key` of an object, which must be there.
    TStoredValue Member(const char* key) const;
    std::vector<TStoredValue> Items() const;  // an array's items
    // Base64 text, as one string or as an array of strings (lines) read as one.
    std::vector<std::uint8_t> Binary() const;
    // The form's handler that the string names.
    TNotifyEvent Handler() const;

    // The value itself, which must be of `kind`.
    const TJsonValue& Expect(TJsonKind kind) const;

    // Stops the load at this value; `what` becomes the message after the place.
    [[noreturn]] void Fail(const std::string& what) const;
    const std::string& Property() const { return m_property; }
    const std::string& Owner() const { return m_scope.Owner(); }

private:
    const TJsonValue& m_value;
    std::string m_property;
    const TLoadScope& m_scope;
};
