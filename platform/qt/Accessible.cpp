/*
 * Answers Qt's accessibility queries about widgets: which interface a widget has, which language
 * its text is in and where each character sits on the screen. Widget classes put their factories
 * in one process-wide list, and the function installed with Qt looks an object's exact class up
 * there. The interface it makes then reads the widget's text afresh on each query, and takes the
 * language from the translation state unless the widget fixes its own.
 */
#include "qt/Accessible.h"

#include <QAccessible>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "bytes/OffsetError.h"
#include "i18n/LanguageIndex.h"
#include "i18n/LanguageTag.h"
#include "i18n/TranslationState.h"

namespace platform::qt {

namespace {

// Borrows the string's buffer, so `text` must outlive the view.
std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

struct TRegistered {
    const std::type_info* widgetClass;
    TAccessibleFactory factory;
};

// Which widget class takes which interface: one entry per kind. Never destroyed: assistive
// technology may ask while the process ends.
std::vector<TRegistered>& Registered() {
    static auto* registered = new std::vector<TRegistered>;
    return *registered;
}

// Asked for every object that assistive technology meets, a window's thousands of labels among
// them: the object's class read from its vtable, and no cast, whatever the kinds.
QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
    // The match is exact: an object of a class derived from a registered one gets nullptr here,
    // and Qt goes on to its other factories.
    const std::type_info& objectClass = typeid(*object);
    for (const TRegistered& registered : Registered()) {
        if (*registered.widgetClass == objectClass) {
            return registered.factory(static_cast<QWidget*>(object));
        }
    }
    return nullptr;
}

}  // namespace

QString AsTag(const QString& code) {
    QString tag =
        QString::fromStdU16String(i18n::StandardLanguageCode(code.toStdU16String())).toLower();
    // Without an '@', indexOf gives -1, and left(-1) keeps the whole string.
    tag = tag.left(tag.indexOf('@'));  // a modifier ("sr@latin") is no part of a tag
    tag.replace('_', '-');
    return tag;
}

QString LanguageOfText(std::u16string_view text) {
    const i18n::TTranslationState& state = i18n::TTranslationState::Current();
    const i18n::TLanguageIndex* inForce = state.IndexInForce();
    try {
        // The order matters: the null test guards the call to Restore, which finds an original
        // just for a text the dictionary in force knows as a translation.
        if (inForce == nullptr || text.empty() || !inForce->Restore(text)) {
            return QStringLiteral("en");
        }
    } catch (const bytes::OffsetError&) {
        return QStringLiteral("en");  // a damaged dictionary, which the switch told of already
    }
    return AsTag(QString::fromUtf16(state.Language().data(),
                                    static_cast<qsizetype>(state.Language().size())));
}

QString TTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const QString shown = Shown();
    // The end counts as valid here, unlike in characterRect: for "Hallo", offset 5 still gets the
    // run 0 to 5.
    if (offset < 0 || offset > shown.size()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = static_cast<int>(shown.size());
    const QString fixed = FixedLanguage();
    return "language:" + (fixed.isEmpty() ? LanguageOfText(View(shown)) : AsTag(fixed)) + ";";
}

QRect TTextAccessible::characterRect(int offset) const {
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
    // Shrunk to the text's own width, so that a right-to-left line isn't pushed to the far end of
    // the huge one and x runs from about 0 to `natural`.
    line.setLineWidth(natural);
    layout.endLayout();
    const qreal from = line.cursorToX(offset);
    const qreal to = line.cursorToX(offset + 1);
    const QRect box = TextBox();
    const Qt::Alignment alignment = TextAlignment();
    // QRect::right() is left + width - 1, hence the + 1: a box from 0, 100 wide, with text 30 wide
    // starts it at 99 + 1 - 30 = 70.
    const qreal left = (alignment & Qt::AlignRight)     ? box.right() + 1 - natural
                       : (alignment & Qt::AlignHCenter) ? box.center().x() - natural / 2
                                                        : box.left();
    // In right-to-left text the cursor after a character lies left of the one before it, so the
    // edges are put in order.
    const QRectF character(left + std::min(from, to), box.center().y() - line.height() / 2,
                           std::abs(to - from), line.height());
    return character.toAlignedRect().translated(shownIn->mapToGlobal(QPoint(0, 0)));
}

void RegisterAccessible(const std::type_info& widgetClass, TAccessibleFactory factory) {
    // Keeps the address of `widgetClass`, which stays valid because type_info objects live until
    // the program ends.
    Registered().push_back({&widgetClass, factory});
}

void InstallAccessibleInterfaces() {
    // The static's initializer runs once, so further calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace platform::qt
