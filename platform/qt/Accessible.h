// What assistive technology is told of the framework's widgets: their role, name and actions,
// and the language of their text, which screen readers take to choose a voice (the AT-SPI
// "language" text attribute; Orca splits what it speaks by it). Each widget class registers its
// own interface for as long as a widget lives (SetAccessible), so that a new kind needs no line
// here.
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QWidget>
#include <string_view>
#include <typeinfo>

namespace platform::qt {

// The language of `text`, shown by a control, as a language tag ("de", "zh", "pt-BR"): that of
// the language in force where `text` is one of its translations, else English, the language of
// the originals. The dictionary's "zn" is told as Chinese as written in China, "zh-cn".
QString LanguageOfText(std::u16string_view text);

// A language code of the dictionary or of a control ("de", "pt_BR", "sr@latin", "zn") as the
// language tag assistive technology takes ("de", "pt-br", "sr", "zh").
QString AsTag(const QString& code);

// A widget whose text is read out: its name is the text, and its text interface tells the
// text's language for the whole of it and where each character is drawn. Nothing of it is
// selectable or editable. A kind's interface derives from it and says what the widget shows.
class TTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    TTextAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Shown() : QAccessibleWidget::text(t);
    }

    // The text interface.
    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    // Where the character at `offset` is on the screen, as the widget draws its one line of
    // text: what a screen magnifier follows, and what tells where a text starts.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}

protected:
    // What the widget shows, as it is read out.
    virtual QString Shown() const = 0;
    // The language its text is written in whatever the dictionary, if any.
    virtual QString FixedLanguage() const { return {}; }
    // Where in the widget it draws its text, and against which side (AlignLeft, AlignRight or
    // AlignHCenter, as seen): the whole widget, from the side its direction starts from.
    virtual QRect TextBox() const { return widget()->rect(); }
    virtual Qt::Alignment TextAlignment() const {
        return widget()->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    }
};

// Makes the interface Qt's accessibility gets for a widget.
using TAccessibleFactory = QAccessibleInterface* (*)(QWidget* widget);

// From now on, the interface of every widget of exactly the class `widgetClass` is `factory`'s.
// Once per class, as SetAccessible calls it.
void RegisterAccessible(const std::type_info& widgetClass, TAccessibleFactory factory);

// Called by the constructor of `Widget`, before Qt can ask for a widget's interface (and keep
// Qt's own): registers `factory` for the class the first time. Nothing is kept per widget, so a
// window of thousands of labels pays nothing for accessibility until a screen reader asks.
template <class Widget>
void SetAccessible(TAccessibleFactory factory) {
    static const bool registered = (RegisterAccessible(typeid(Widget), factory), true);
    (void)registered;
}

// Once per process, before the first of the framework's widgets is shown: lets Qt's
// accessibility find their interfaces.
void InstallAccessibleInterfaces();

}  // namespace platform::qt
