// The component kinds the framework ships, in the process's registry from its first use. A new
// kind is its own files and one line here.
#include "forms/ComponentClass.h"
#include "forms/Controls.h"
#include "forms/Lang.h"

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
