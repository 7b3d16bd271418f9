// Shows a form as a top-level window: one widget per control, at its stored position and size,
// each kept in step with its component by a presenter. Texts change in place; no widget is
// created again on a language switch, and the window takes the direction of the language in force.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "forms/Form.h"
#include "i18n/TranslationState.h"
#include "qt/FormWindow.h"

namespace platform::qt {

class TFormView final : private i18n::ISwitchObserver {
public:
    // Builds the widgets (not shown yet), each by the presenter registered for its component's
    // class. `form` must outlive the view.
    explicit TFormView(forms::TForm& form);
    TFormView(const TFormView&) = delete;
    TFormView& operator=(const TFormView&) = delete;
    ~TFormView();

    forms::TForm& Form() const { return m_form; }
    TFormWindow* Window() const { return m_window.get(); }
    // The widget that shows `component`; nullptr for a component with none (TLang).
    QWidget* WidgetOf(const forms::TComponent& component) const;

    // Shows the window. At its first display, however it is shown, every presenter is told
    // first (marked controls take their style, and so the language in force, and the widgets
    // their texts).
    void Show();

private:
    // The presenters and widgets of every component, in the stored tab order.
    void Build();
    // After a switch the window takes the direction of the language in force. (The texts'
    // repaints are left to Qt, as a Qt program's are: holding them with setUpdatesEnabled, or
    // marking the whole window first, costs more than it saves.)
    void SwitchEnded() override;
    // Lays the window out right to left while the language in force is written so, as the
    // application says otherwise; whether the direction changed.
    bool FollowDirection();

    forms::TForm& m_form;
    std::unique_ptr<TFormWindow> m_window;  // Qt's parent of every widget
    // In creation order; declared after the window, so they end before the widgets they show.
    std::vector<std::unique_ptr<forms::IPresenter>> m_presenters;
    std::vector<std::pair<const forms::TComponent*, QWidget*>> m_widgets;
};

}  // namespace platform::qt
