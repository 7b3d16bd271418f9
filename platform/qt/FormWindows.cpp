#include "qt/FormWindows.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>
#include <stdexcept>

namespace platform::qt {

namespace {

// The form is told of every change of its window's visibility, whoever made it.
void Follow(TFormView& view, forms::TForm& form) {
    view.Window()->OnVisibleChanged = [&form](bool visible) { form.WindowShown(visible); };
}

}  // namespace

TFormWindows::TFormWindows(QIcon icon, std::function<void()> onMainClosed)
    : m_icon(std::move(icon)), m_onMainClosed(std::move(onMainClosed)) {}

TFormWindows::~TFormWindows() {
    while (!m_views.empty()) {
        m_views.pop_back();
    }
}

TFormView& TFormWindows::MakeMain(forms::TForm& form) {
    if (!m_views.empty()) {
        throw std::logic_error("the main window is made already");
    }
    auto view = std::make_unique<TFormView>(form);
    Follow(*view, form);
    view->Window()->OnClosed = [this] { m_onMainClosed(); };
    m_views.push_back(std::move(view));
    return *m_views.front();
}

TFormView* TFormWindows::ViewOf(const forms::TForm& form) const {
    for (const auto& view : m_views) {
        if (&view->Form() == &form) {
            return view.get();
        }
    }
    return nullptr;
}

TFormView& TFormWindows::Made(forms::TForm& form) {
    if (TFormView* view = ViewOf(form)) {
        return *view;
    }
    auto view = std::make_unique<TFormView>(form);
    Follow(*view, form);
    GiveIcon(*view);
    m_views.push_back(std::move(view));
    return *m_views.back();
}

void TFormWindows::GiveIcon(TFormView& view) const {
    view.Window()->winId();
    view.Window()->setWindowIcon(m_icon);
}

void TFormWindows::Show(forms::TForm& form) { Made(form).Show(); }

// A form never shown has no window to hide or close, and is hidden already.
void TFormWindows::Hide(forms::TForm& form) {
    if (TFormView* view = ViewOf(form)) {
        view->Window()->hide();
    }
}

void TFormWindows::Close(forms::TForm& form) {
    // The main window's close ends the program; another's hides it (Qt's close of a window).
    if (TFormView* view = ViewOf(form)) {
        view->Window()->close();
    }
}

void TFormWindows::RunModal(forms::TForm& form) {
    TFormWindow* window = Made(form).Window();
    QWidget* opener = QApplication::activeWindow();
    if (opener == nullptr || opener == window) {
        opener = Main() != nullptr ? Main()->Window() : nullptr;
    }
    // Qt takes a window's modality and type as it is shown. A dialog's, so that the window
    // manager is told whose it is (WM_TRANSIENT_FOR, xdg-shell's parent).
    window->hide();
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window->setWindowModality(Qt::ApplicationModal);
    window->winId();
    if (opener != nullptr && opener != window) {
        opener->winId();
        window->windowHandle()->setTransientParent(opener->windowHandle());
    }
    QEventLoop loop;
    const std::function<void(bool)> follow = window->OnVisibleChanged;
    window->OnVisibleChanged = [&loop, &follow](bool visible) {
        follow(visible);
        if (!visible) {
            loop.quit();
        }
    };
    window->show();
    // Until the form is hidden, or the program ends, which ends every loop.
    if (window->isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    window->OnVisibleChanged = follow;
    window->hide();
    window->setWindowModality(Qt::NonModal);
    window->windowHandle()->setTransientParent(nullptr);
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
}

}  // namespace platform::qt
