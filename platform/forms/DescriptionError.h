// A window description that cannot be loaded: what is wrong, and where.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "text/TextPosition.h"

namespace platform::forms {

// what() is "source:line:column: reason", as compilers write it; the reason names the component
// and the property. A compiled image keeps the line and column of each value of the description
// it was made from; what is wrong with the image itself is a bytes::OffsetError.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(std::string_view source, text::TTextPosition where, std::string reason);
    text::TTextPosition Where() const { return m_where; }
    const std::string& Reason() const { return m_reason; }

private:
    text::TTextPosition m_where;
    std::string m_reason;
};

}  // namespace platform::forms
