/*
 * Keeps property names unique within a class: Declare looks the name up first and overwrites in
 * place, so the indexes of the other properties do not move.
 */
#include "forms/ComponentClass.h"

namespace platform::forms {

std::optional<std::uint32_t> TComponentClass::FindProperty(std::string_view name) const {
    for (std::uint32_t i = 0; i < m_properties.size(); ++i) {
        if (m_properties[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

TComponentClass& TComponentClass::Declare(TProperty property) {
    if (const auto known = FindProperty(property.name)) {
        m_properties[*known] = property;
    } else {
        m_properties.push_back(property);
    }
    return *this;
}

}  // namespace platform::forms
