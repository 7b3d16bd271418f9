#include "qt/Widgets.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

namespace platform::qt {

TTextWidget::TTextWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TTextWidget::SetText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TTextWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

void TButtonWidget::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter comes with the keypad modifier, which says where the key is, not that
    // another key is held.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace platform::qt
