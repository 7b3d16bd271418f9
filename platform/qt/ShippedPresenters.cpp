// The presenters of the component kinds the framework ships, in the process's registry from its
// first use. A new kind is its own files and one line here.
#include "forms/Controls.h"
#include "forms/Lang.h"
#include "qt/ControlPresenters.h"
#include "qt/PresenterKinds.h"

TPresenterKinds& TPresenterKinds::Current() {
    // Never destroyed, like the core's registry of classes.
    static auto* kinds = [] {
        auto* shipped = new TPresenterKinds;
        shipped->Add(TLabel::kClassName, &PresentLabel);
        shipped->Add(TButton::kClassName, &PresentButton);
        shipped->Add(TText::kClassName, &PresentText);
        shipped->Add(TLang::kClassName, nullptr);
        return shipped;
    }();
    return *kinds;
}
