// The presenters of the component kinds the framework ships, in the process's registry from its
// first use. A new kind is its own files and one line here.
#include "forms/Button.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"
#include "qt/ButtonPresenter.h"
#include "qt/LabelPresenter.h"
#include "qt/PresenterKinds.h"
#include "qt/TextPresenter.h"

namespace platform::qt {

TPresenterKinds& TPresenterKinds::Current() {
    // Never destroyed, like the forms layer's registry of classes.
    static auto* kinds = [] {
        auto* shipped = new TPresenterKinds;
        shipped->Add(forms::TLabel::kClassName, LabelPresenterKind());
        shipped->Add(forms::TButton::kClassName, ButtonPresenterKind());
        shipped->Add(forms::TText::kClassName, TextPresenterKind());
        shipped->Add(forms::TLang::kClassName, {});  // nothing to show
        return shipped;
    }();
    return *kinds;
}

}  // namespace platform::qt
