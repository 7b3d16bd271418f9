#include "qt/PresenterKinds.h"

#include <stdexcept>

#include "forms/Controls.h"
#include "forms/Lang.h"
#include "qt/ControlPresenters.h"

TPresenterKinds& TPresenterKinds::Current() {
    // Never destroyed, like the core's registry of classes.
    static auto* kinds = [] {
        auto* shipped = new TPresenterKinds;
        // Every kind the framework ships. A new kind is its own files and one line here.
        shipped->Add(TLabel::kClassName, &PresentLabel);
        shipped->Add(TButton::kClassName, &PresentButton);
        shipped->Add(TText::kClassName, &PresentText);
        shipped->Add(TLang::kClassName, nullptr);
        return shipped;
    }();
    return *kinds;
}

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
