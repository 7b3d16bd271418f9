// A window description that cannot be loaded: what is wrong, and where.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "text/TextPosition.h"

// what() is "source:line:column: reason", as compilers write it; the reason names the
// component and the property.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(std::string_view source, TTextPosition where, std::string reason);
    TTextPosition Where() const { return m_where; }
    const std::string& Reason() const { return m_reason; }

private:
    TTextPosition m_where;
    std::string m_reason;
};
