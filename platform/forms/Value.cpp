/*
 * Words the messages about refused stored values and throws them with source and place.
 */
#include "forms/Value.h"

#include "forms/DescriptionError.h"

namespace platform::forms {

void TValue::Fail(const std::string& reason) const {
    throw DescriptionError(m_context.source, m_where, reason);
}

// The limits in the message repeat kMaxStoredNumber by hand, so change both together.
std::string OutOfRange(std::string_view named, long long n) {
    return std::string(named) + " is " + std::to_string(n) +
           ", outside the whole numbers it may be (-16384 to 16384)";
}

std::string TValue::Named() const {
    return std::string(m_property) + " of " + std::string(m_context.owner);
}

}  // namespace platform::forms
