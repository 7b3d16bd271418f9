#include "qt/Widgets.h"

#include <QAccessible>
#include <QEvent>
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
    // A painter takes the application's direction, not the window's: a text object would start
    // at the left of a window mirrored for its language, and at the right under -reverse.
    painter.setLayoutDirection(layoutDirection());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

TLabelWidget::TLabelWidget(QWidget* parent) : QLabel(parent) { AlignToDirection(); }

void TLabelWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        AlignToDirection();
    }
    QLabel::changeEvent(event);
}

void TLabelWidget::AlignToDirection() {
    setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                 (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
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
