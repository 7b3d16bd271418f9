// A stored property's value in a JSON description, as the compiler reads it for the type the
// property declares: each reading checks the value's type and range and, when they are wrong,
// stops the compile with a DescriptionError that names the property, the component and the
// place in the description.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/Json.h"

namespace platform::compiler {

// What every value of one component shares: the description's name and the component's, for
// messages ("the form", "a component", then its name).
struct TJsonScope {
    std::string_view source;
    std::string owner;

    // Stops the compile with a DescriptionError at `where`.
    [[noreturn]] void Fail(text::TTextPosition where, std::string reason) const;
};

class TJsonProperty {
public:
    // `property` names the value in messages; it and `scope` must outlive the value.
    TJsonProperty(const TJsonValue& value, std::string_view property, const TJsonScope& scope)
        : m_value(value), m_property(property), m_scope(scope) {}

    int Int() const;       // a whole number within forms::kMaxStoredNumber of 0
    int Positive() const;  // ... greater than zero
    bool Bool() const;
    std::u16string_view String() const;
    std::string Utf8String() const;
    // An object of exactly the whole-number members `first` and `second`, in any order, besides
    // the members `alsoAllowed`, which the caller reads with Member().
    std::array<int, 2> Pair(const char* first, const char* second,
                            std::initializer_list<const char*> alsoAllowed = {}) const;
    // The member `key` of an object, which must be there.
    TJsonProperty Member(const char* key) const;
    std::vector<TJsonProperty> Items() const;  // an array's items
    // Base64 text, as one string or as an array of strings (lines) read as one.
    std::vector<std::uint8_t> Binary() const;

    // The value itself, which must be of `kind`.
    const TJsonValue& Expect(TJsonKind kind) const;
    const TJsonValue& Json() const { return m_value; }

    // Stops the compile at this value; `reason` becomes the message after the place.
    [[noreturn]] void Fail(const std::string& reason) const;
    // "Size of Label1": how messages name the value.
    std::string Named() const { return std::string(m_property) + " of " + m_scope.owner; }

private:
    const TJsonValue& m_value;
    std::string_view m_property;
    const TJsonScope& m_scope;
};

}  // namespace platform::compiler
