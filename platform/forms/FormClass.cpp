/*
 * Finds a handler's table index by comparing names in order, and holds the one shared class that
 * takes any description.
 */
#include "forms/FormClass.h"

namespace platform::forms {

const TFormClass& TFormClass::AnyDescription() {
    static constexpr TFormClass kAny("TForm", {}, {}, true);
    return kAny;
}

std::optional<std::uint32_t> TFormClass::FindHandler(std::string_view name) const {
    for (std::uint32_t i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace platform::forms
