// The windows of a program's forms: the main window, made at the start, and each other form's,
// made the first time the form is shown. Each is a top-level window with the program's icon, its
// own title and accessible tree, placed by the window manager; each follows every switch of
// language, shown or hidden. A form shown modally is modal over the window that opened it.
#pragma once

#include <QIcon>
#include <functional>
#include <memory>
#include <vector>

#include "forms/Form.h"
#include "forms/FormDisplay.h"
#include "qt/FormView.h"

namespace platform::qt {

class TFormWindows final : public forms::IFormDisplay {
public:
    // `onMainClosed` runs when the main window is closed: what ends the program.
    TFormWindows(QIcon icon, std::function<void()> onMainClosed);
    TFormWindows(const TFormWindows&) = delete;
    TFormWindows& operator=(const TFormWindows&) = delete;
    // The windows go in the reverse order of their making.
    ~TFormWindows() override;

    // Makes the main form's window, not shown yet, without its icon: the caller gives it the
    // icon once it is sure to show it.
    TFormView& MakeMain(forms::TForm& form);
    // The program's icon for `view`'s window, set once the window exists and before it is shown,
    // where Qt converts and sends it once (set before, Qt would send it at the window's creation
    // and again).
    void GiveIcon(TFormView& view) const;
    TFormView* Main() const { return m_views.empty() ? nullptr : m_views.front().get(); }
    // The view of `form`; nullptr until the form is first shown.
    TFormView* ViewOf(const forms::TForm& form) const;

    void Show(forms::TForm& form) override;
    void Hide(forms::TForm& form) override;
    void Close(forms::TForm& form) override;
    void RunModal(forms::TForm& form) override;

private:
    TFormView& Made(forms::TForm& form);

    QIcon m_icon;
    std::function<void()> m_onMainClosed;
    std::vector<std::unique_ptr<TFormView>> m_views;  // the main window's first
};

}  // namespace platform::qt
