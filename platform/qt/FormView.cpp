#include "qt/FormView.h"

#include <QCloseEvent>
#include <algorithm>
#include <vector>

#include "forms/Form.h"
#include "qt/Presenter.h"
#include "qt/PresenterKinds.h"
#include "qt/QtTexts.h"
#include "qt/StartupGuard.h"

namespace {

class TFormPresenter : public TPresenter<TForm, TFormWindow> {
public:
    TFormPresenter(TForm& form, TFormWindow* window) : TPresenter(form, window) { Update(); }

    void Update() override {
        m_widget->setWindowTitle(ToQString(m_component.Caption()));
        m_widget->setFixedSize(m_component.ClientWidth(), m_component.ClientHeight());
    }
};

}  // namespace

void TFormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (OnClosed) {
        OnClosed();
    }
}

TFormView::TFormView(TForm& form) : m_form(form), m_window(std::make_unique<TFormWindow>()) {
    // A std::bad_alloc that Qt's containers throw must not unwind through the half-built
    // window: Qt's destructors are not made for that.
    try {
        Build();
    } catch (const std::bad_alloc&) {
        TStartupGuard::OutOfMemory();
    }
}

void TFormView::Build() {
    TForm& form = m_form;
    m_presenters.push_back(std::make_unique<TFormPresenter>(form, m_window.get()));
    // The stored Left and Top stay in the form; where the window goes is the window manager's
    // to decide, as for any desktop program.

    std::vector<std::pair<int, QWidget*>> focusable;
    for (const auto& component : form.Components()) {
        const TPresenterFactory& present = TPresenterKinds::Current().Find(component->ClassName());
        if (!present) {
            continue;
        }
        TPresented presented = present(*component, m_window.get());
        m_presenters.push_back(std::move(presented.presenter));
        if (presented.tabOrder) {
            focusable.emplace_back(*presented.tabOrder, presented.widget);
        }
    }
    // Keyboard focus follows the stored tab orders; controls without one come last, in order.
    std::stable_sort(focusable.begin(), focusable.end(), [](const auto& a, const auto& b) {
        return static_cast<unsigned>(a.first) < static_cast<unsigned>(b.first);
    });
    for (size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    }
    // The window opens with the focus on the first control of the tab order, not on the first
    // one created.
    if (!focusable.empty()) {
        focusable.front().second->setFocus(Qt::OtherFocusReason);
    }
}

TFormView::~TFormView() = default;

QWidget* TFormView::WidgetOf(const TComponent& component) const {
    return m_window->findChild<QWidget*>(QString::fromStdString(component.Name()),
                                         Qt::FindDirectChildrenOnly);
}

void TFormView::Show() {
    for (const auto& presenter : m_presenters) {
        presenter->Showing();
    }
    m_window->show();
}
