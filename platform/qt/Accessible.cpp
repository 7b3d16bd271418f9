#include "qt/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "bytes/OffsetError.h"
#include "i18n/LanguageIndex.h"
#include "i18n/TranslationState.h"
#include "qt/FormWindow.h"
#include "qt/Widgets.h"

namespace platform::qt {

namespace {

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

// A widget whose text is read out: its name is the text, and its text interface tells the
// text's language for the whole of it. Nothing of it is selectable or editable.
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
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset > shown.size()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = static_cast<int>(shown.size());
        const QString fixed = FixedLanguage();
        return "language:" + (fixed.isEmpty() ? LanguageOfText(View(shown)) : AsTag(fixed)) + ";";
    }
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
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QWidget* shownIn = widget();
        QTextLayout layout(shown, shownIn->font());
        QTextOption option;
        option.setTextDirection(shownIn->layoutDirection());
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1 << 20);
        const qreal natural = line.naturalTextWidth();
        line.setLineWidth(natural);
        layout.endLayout();
        const qreal from = line.cursorToX(offset);
        const qreal to = line.cursorToX(offset + 1);
        const QRect box = TextBox();
        const Qt::Alignment alignment = TextAlignment();
        const qreal left = (alignment & Qt::AlignRight)     ? box.right() + 1 - natural
                           : (alignment & Qt::AlignHCenter) ? box.center().x() - natural / 2
                                                            : box.left();
        const QRectF character(left + std::min(from, to), box.center().y() - line.height() / 2,
                               std::abs(to - from), line.height());
        return character.toAlignedRect().translated(shownIn->mapToGlobal(QPoint(0, 0)));
    }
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
            const_cast<TButtonWidget&>(Button()).click();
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

// A form's window: its controls in the order a person reads them, top to bottom and, along a
// line, from the side the window's direction starts from, whatever order the description
// created them in. Painted as created still: only what a screen reader walks is reordered.
class TWindowAccessible : public QAccessibleWidget {
public:
    explicit TWindowAccessible(TFormWindow* window)
        : QAccessibleWidget(window, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*>& children = Children();
        return index < 0 || static_cast<size_t>(index) >= children.size()
                   ? nullptr
                   : QAccessible::queryAccessibleInterface(children[static_cast<size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        const std::vector<QWidget*>& children = Children();
        const auto found = std::find(children.begin(), children.end(), child->object());
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

private:
    // Sorted again only when the window's children or its direction changed since, so that a
    // walk of a thousand labels sorts once.
    const std::vector<QWidget*>& Children() const {
        const QObjectList& objects = widget()->children();
        const bool rightToLeft = widget()->layoutDirection() == Qt::RightToLeft;
        if (objects.size() == m_objectCount && rightToLeft == m_rightToLeft) {
            return m_children;
        }
        m_children.clear();
        for (QObject* object : objects) {
            if (object->isWidgetType() && !static_cast<QWidget*>(object)->isWindow()) {
                m_children.push_back(static_cast<QWidget*>(object));
            }
        }
        std::stable_sort(m_children.begin(), m_children.end(),
                         [rightToLeft](const QWidget* a, const QWidget* b) {
                             const QRect p = a->geometry();
                             const QRect q = b->geometry();
                             if (p.y() != q.y()) {
                                 return p.y() < q.y();
                             }
                             return rightToLeft ? p.right() > q.right() : p.x() < q.x();
                         });
        m_objectCount = objects.size();
        m_rightToLeft = rightToLeft;
        return m_children;
    }

    mutable std::vector<QWidget*> m_children;
    mutable qsizetype m_objectCount{-1};
    mutable bool m_rightToLeft{false};
};

// Asked for every object that assistive technology meets, a window's thousands of labels among
// them: the class name Qt knows (ours declare no meta-object of their own) picks the one cast
// worth trying, as a cast that fails costs a walk of type names across libraries.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("QLabel")) {
        if (auto* label = dynamic_cast<TLabelWidget*>(object)) {
            return new TLabelAccessible(label);
        }
    } else if (className == QLatin1String("QPushButton")) {
        if (auto* button = dynamic_cast<TButtonWidget*>(object)) {
            return new TButtonAccessible(button);
        }
    } else if (className == QLatin1String("QWidget")) {
        if (auto* text = dynamic_cast<TTextWidget*>(object)) {
            return new TTextObjectAccessible(text);
        }
        if (auto* window = dynamic_cast<TFormWindow*>(object)) {
            return new TWindowAccessible(window);
        }
    }
    return nullptr;
}

}  // namespace

QString AsTag(const QString& code) {
    QString tag = code.toLower();
    tag = tag.left(tag.indexOf('@'));  // a modifier ("sr@latin") is no part of a tag
    tag.replace('_', '-');
    return tag == QLatin1String("zn") || tag.startsWith(QLatin1String("zn-")) ? "zh" + tag.mid(2)
                                                                              : tag;
}

QString LanguageOfText(std::u16string_view text) {
    const i18n::TTranslationState& state = i18n::TTranslationState::Current();
    const i18n::TLanguageIndex* inForce = state.Dictionary();
    try {
        if (inForce == nullptr || text.empty() || !inForce->Restore(text)) {
            return QStringLiteral("en");
        }
    } catch (const bytes::OffsetError&) {
        return QStringLiteral("en");  // a damaged dictionary, which the switch told of already
    }
    return AsTag(QString::fromUtf16(state.Language().data(),
                                    static_cast<qsizetype>(state.Language().size())));
}

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace platform::qt
