/*
 * Copies a form's caption and client size to its window, once on construction and again at each
 * Update.
 */
#include "qt/FormPresenter.h"

#include "qt/Presenter.h"
#include "qt/QtTexts.h"

namespace platform::qt {

namespace {

class TFormPresenter : public TPresenter<forms::TForm, TFormWindow> {
public:
    // The base comes first, as Update reads the form and window through it.
    TFormPresenter(forms::TForm& form, TFormWindow* window) : TPresenter(form, window) { Update(); }

    void Update() override {
        m_widget->setWindowTitle(ToQString(m_component.Caption()));
        m_widget->setFixedSize(m_component.ClientWidth(), m_component.ClientHeight());
    }
};

}  // namespace

std::unique_ptr<forms::IPresenter> PresentForm(forms::TForm& form, TFormWindow* window) {
    return std::make_unique<TFormPresenter>(form, window);
}

}  // namespace platform::qt
