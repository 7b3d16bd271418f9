#include "qt/Widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "qt/Accessible.h"

namespace platform::qt {

namespace {

// What a screen reader is told of each widget, kept with the widget.
class TLabelAccessible final : public TTextAccessible {
public:
    explicit TLabelAccessible(TLabelWidget* label)
        : TTextAccessible(label, QAccessible::StaticText) {}

private:
    const TLabelWidget& Label() const { return *static_cast<const TLabelWidget*>(widget()); }
    QString Shown() const override { return Label().text(); }
    QString FixedLanguage() const override { return Label().FixedLanguage(); }
    QRect TextBox() const override { return Label().contentsRect(); }
    // As QLabel reads its alignment: absolute as set, or else by the direction of the text
    // itself (not of the window).
    Qt::Alignment TextAlignment() const override {
        const Qt::Alignment set = Label().alignment();
        const Qt::LayoutDirection direction = (set & Qt::AlignAbsolute) != 0   ? Qt::LeftToRight
                                              : Label().text().isRightToLeft() ? Qt::RightToLeft
                                                                               : Qt::LeftToRight;
        return QStyle::visualAlignment(direction, set) & Qt::AlignHorizontal_Mask;
    }
};

class TTextObjectAccessible final : public TTextAccessible {
public:
    explicit TTextObjectAccessible(TTextWidget* text)
        : TTextAccessible(text, QAccessible::StaticText) {}

private:
    QString Shown() const override { return static_cast<const TTextWidget*>(widget())->Text(); }
};

// A button: pressed by its first action, as a screen reader's user presses one.
class TButtonAccessible final : public TTextAccessible {
public:
    explicit TButtonAccessible(TButtonWidget* button)
        : TTextAccessible(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button().isDown();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            // A window below a modal one takes no press, from a screen reader as from the mouse.
            if (const QWidget* modal = QApplication::activeModalWidget();
                modal != nullptr && modal != Button().window()) {
                return;
            }
            // After the answer to the screen reader: a press that opens a form modally runs
            // until that form closes, and the screen reader would wait for it all that time.
            QMetaObject::invokeMethod(const_cast<TButtonWidget*>(&Button()),
                                      &QAbstractButton::click, Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    const TButtonWidget& Button() const { return *static_cast<const TButtonWidget*>(widget()); }
    // The caption without the "&&" that keeps an "&" from marking a shortcut letter.
    QString Shown() const override { return QString(Button().text()).replace("&&", "&"); }
    // A push button centres its caption in its style's contents rectangle.
    QRect TextBox() const override {
        QStyleOptionButton option;
        option.initFrom(&Button());
        return Button().style()->subElementRect(QStyle::SE_PushButtonContents, &option, &Button());
    }
    Qt::Alignment TextAlignment() const override { return Qt::AlignHCenter; }
    QString FixedLanguage() const override { return Button().FixedLanguage(); }
};

template <class Interface, class Widget>
QAccessibleInterface* Make(QWidget* widget) {
    return new Interface(static_cast<Widget*>(widget));
}

}  // namespace

TTextWidget::TTextWidget(QWidget* parent) : QWidget(parent) {
    SetAccessible<TTextWidget>(&Make<TTextObjectAccessible, TTextWidget>);
    setFocusPolicy(Qt::NoFocus);
}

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

TLabelWidget::TLabelWidget(QWidget* parent) : QLabel(parent) {
    SetAccessible<TLabelWidget>(&Make<TLabelAccessible, TLabelWidget>);
    AlignToDirection();
}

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

TButtonWidget::TButtonWidget(QWidget* parent) : QPushButton(parent) {
    SetAccessible<TButtonWidget>(&Make<TButtonAccessible, TButtonWidget>);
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
