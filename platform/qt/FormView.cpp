#include "qt/FormView.h"

#include <algorithm>

#include "i18n/LanguageTag.h"
#include "i18n/TranslationState.h"
#include "qt/Accessible.h"
#include "qt/FormPresenter.h"
#include "qt/PresenterKinds.h"
#include "qt/StartupGuard.h"

namespace platform::qt {

TFormView::TFormView(forms::TForm& form) : m_form(form), m_window(std::make_unique<TFormWindow>()) {
    // A std::bad_alloc that Qt's containers throw must not unwind through the half-built
    // window: Qt's destructors are not made for that.
    try {
        Build();
    } catch (const std::bad_alloc&) {
        TStartupGuard::OutOfMemory();
    }
    m_window->OnFirstShow = [this] {
        for (const auto& presenter : m_presenters) {
            presenter->Showing();
        }
    };
    i18n::TTranslationState::Current().AddObserver(*this);
}

void TFormView::Build() {
    InstallAccessibleInterfaces();
    m_presenters.reserve(m_form.Components().size() + 1);
    m_presenters.push_back(PresentForm(m_form, m_window.get()));
    FollowDirection();
    // The stored Left and Top stay in the form; where the window goes is the window manager's
    // to decide, as for any desktop program.

    std::vector<std::pair<int, QWidget*>> focusable;
    const TPresenterKinds& kinds = TPresenterKinds::Current();
    for (const auto& component : m_form.Components()) {
        const TPresenterKind& kind = kinds.Find(component->ClassName());
        if (kind.present == nullptr) {
            continue;
        }
        TPresented presented = kind.present(*component, m_window.get());
        m_presenters.push_back(std::move(presented.presenter));
        m_widgets.emplace_back(component.get(), presented.widget);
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

TFormView::~TFormView() { i18n::TTranslationState::Current().RemoveObserver(*this); }

QWidget* TFormView::WidgetOf(const forms::TComponent& component) const {
    for (const auto& [shown, widget] : m_widgets) {
        if (shown == &component) {
            return widget;
        }
    }
    return nullptr;
}

void TFormView::Show() { m_window->show(); }

void TFormView::SwitchEnded() {
    if (FollowDirection()) {
        for (const auto& presenter : m_presenters) {
            presenter->Update();
        }
    }
}

bool TFormView::FollowDirection() {
    const Qt::LayoutDirection before = m_window->layoutDirection();
    if (i18n::IsRightToLeft(i18n::TTranslationState::Current().Language())) {
        m_window->setLayoutDirection(Qt::RightToLeft);
    } else {
        m_window->unsetLayoutDirection();  // as the application's (Qt's -reverse)
    }
    return m_window->layoutDirection() != before;
}

}  // namespace platform::qt
