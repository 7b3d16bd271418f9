/*
 * Connects a text component to the widget that paints it, and measures whether a wording fits its
 * box. Both functions are reached through the one constant that TextPresenterKind returns, and
 * both cast the component unchecked, so it must be a forms::TText.
 */
#include "qt/TextPresenter.h"

#include <QFontMetrics>

#include "forms/Text.h"
#include "qt/Presenter.h"
#include "qt/QtTexts.h"
#include "qt/Widgets.h"

namespace platform::qt {

namespace {

class TTextPresenter : public TControlPresenter<forms::TText, TTextWidget> {
public:
    TTextPresenter(forms::TText& text, TTextWidget* widget) : TControlPresenter(text, widget) {
        // Called here and not in the base's constructor, where a virtual call would not yet reach
        // this class's UpdateState.
        Update();
    }

private:
    void UpdateState() override { m_widget->SetText(ToQString(m_component.Text())); }
};

TPresented Present(forms::TComponent& text, QWidget* window) {
    auto* widget = new TTextWidget(window);
    return {widget, std::make_unique<TTextPresenter>(static_cast<forms::TText&>(text), widget),
            std::nullopt};
}

TTextFit Measure(const forms::TComponent& component, const QString& text) {
    // The widget paints its text across the whole of itself.
    const forms::TBounds& bounds = static_cast<const forms::TText&>(component).Bounds();
    // A parentless widget that is never shown lends its font and its rectangle, so measuring
    // leaves the window untouched.
    TTextWidget widget(nullptr);
    widget.resize(bounds.width, bounds.height);
    return {QFontMetrics(widget.font()).horizontalAdvance(text), widget.rect().width()};
}

}  // namespace

const TPresenterKind& TextPresenterKind() {
    static constexpr TPresenterKind kKind{&Present, &Measure};
    return kKind;
}

}  // namespace platform::qt
