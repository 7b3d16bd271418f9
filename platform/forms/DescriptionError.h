// A window description that cannot be loaded: what is wrong, and where.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/StoredKind.h"

// what() is "source:line:column: reason", as compilers write it, or "source: byte N: reason" for
// a place in a compiled image that does not know its line; the reason names the component and
// the property.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(std::string_view source, const TStoredPlace& where, std::string reason);
    // Line 0 when the place is only known as a byte offset.
    TTextPosition Where() const { return m_where.text; }
    const TStoredPlace& Place() const { return m_where; }
    const std::string& Reason() const { return m_reason; }

private:
    TStoredPlace m_where;
    std::string m_reason;
};
