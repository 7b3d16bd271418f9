#include "qt/PresenterKinds.h"

#include <stdexcept>

void TPresenterKinds::Add(std::string className, TPresenterFactory factory) {
    m_factories.insert_or_assign(std::move(className), std::move(factory));
}

const TPresenterFactory& TPresenterKinds::Find(std::string_view className) const {
    const auto found = m_factories.find(className);
    if (found == m_factories.end()) {
        throw std::logic_error("no presenter is registered for class " + std::string(className));
    }
    return found->second;
}
