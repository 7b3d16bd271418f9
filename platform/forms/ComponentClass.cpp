#include "forms/ComponentClass.h"

#include "forms/Controls.h"
#include "forms/Lang.h"

const TComponentClass::Setter* TComponentClass::FindProperty(std::string_view name) const {
    const auto found = m_properties.find(name);
    return found == m_properties.end() ? nullptr : &found->second;
}

TComponentClasses& TComponentClasses::Current() {
    // Never destroyed, like the translation state: a form may still be loaded while statics go.
    static auto* classes = [] {
        auto* shipped = new TComponentClasses;
        // Every kind the framework ships. A new kind is its own files and one line here.
        shipped->Add(TLabel::StoredClass());
        shipped->Add(TButton::StoredClass());
        shipped->Add(TText::StoredClass());
        shipped->Add(TLang::StoredClass());
        return shipped;
    }();
    return *classes;
}

void TComponentClasses::Add(TComponentClass componentClass) {
    const std::string name = componentClass.Name();
    m_classes.insert_or_assign(name, std::move(componentClass));
}

const TComponentClass* TComponentClasses::Find(std::string_view name) const {
    const auto found = m_classes.find(name);
    return found == m_classes.end() ? nullptr : &found->second;
}
