// The component kinds the framework ships, in the process's registry from its first use, in the
// order that compiled images number them. A new kind is its own files and one line here.
#include "forms/Button.h"
#include "forms/ComponentClasses.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"

namespace platform::forms {

TComponentClasses& TComponentClasses::Current() {
    // Never destroyed, like the translation state: a form may still be loaded while statics go.
    static auto* classes = [] {
        auto* shipped = new TComponentClasses;
        shipped->Add(TLabel::StoredClass());
        shipped->Add(TButton::StoredClass());
        shipped->Add(TText::StoredClass());
        shipped->Add(TLang::StoredClass());
        return shipped;
    }();
    return *classes;
}

}  // namespace platform::forms
