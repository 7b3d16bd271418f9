#include "forms/Value.h"

#include "forms/DescriptionError.h"

namespace platform::forms {

void TValue::Fail(const std::string& reason) const {
    throw DescriptionError(m_context.source, m_where, reason);
}

std::string TValue::Named() const {
    return std::string(m_property) + " of " + std::string(m_context.owner);
}

}  // namespace platform::forms
