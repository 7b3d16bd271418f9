#include "qt/FormWindow.h"

#include <QCloseEvent>

#include "qt/Accessible.h"

namespace platform::qt {

TFormWindow::TFormWindow() { SetAccessible(this, &WindowAccessible); }

TFormWindow::~TFormWindow() { ForgetAccessible(this); }

void TFormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (OnClosed) {
        OnClosed();
    }
}

void TFormWindow::setVisible(bool visible) {
    if (visible && !m_shown) {
        m_shown = true;
        if (OnFirstShow) {
            OnFirstShow();
        }
    }
    QWidget::setVisible(visible);
}

}  // namespace platform::qt
