#include "forms/ComponentClass.h"

const TComponentClass::Setter* TComponentClass::FindProperty(std::string_view name) const {
    const auto found = m_properties.find(name);
    return found == m_properties.end() ? nullptr : &found->second;
}

void TComponentClasses::Add(TComponentClass componentClass) {
    const std::string name = componentClass.Name();
    m_classes.insert_or_assign(name, std::move(componentClass));
}

const TComponentClass* TComponentClasses::Find(std::string_view name) const {
    const auto found = m_classes.find(name);
    return found == m_classes.end() ? nullptr : &found->second;
}
