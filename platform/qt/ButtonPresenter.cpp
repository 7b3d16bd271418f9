/*
 * Shows a forms::TButton as a push button and measures whether a caption fits in one. Present
 * makes the widget and the presenter that joins it to the component: clicks go to the component's
 * Click(), and its text comes back through UpdateState. Measure needs neither presenter nor
 * window, only the component's bounds.
 */
#include "qt/ButtonPresenter.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

#include "forms/Button.h"
#include "qt/ErrorReport.h"
#include "qt/Presenter.h"
#include "qt/QtTexts.h"
#include "qt/Widgets.h"

namespace platform::qt {

namespace {

class TButtonPresenter : public TTextControlPresenter<forms::TButton, TButtonWidget> {
public:
    TButtonPresenter(forms::TButton& button, TButtonWidget* widget)
        : TTextControlPresenter(button, widget) {
        // In a QDialog push buttons are auto-default, and Enter could press one that nobody chose.
        m_widget->setAutoDefault(false);
        m_clicked = QObject::connect(m_widget, &QPushButton::clicked, m_widget, [this] {
            // A handler's error is reported here, at the edge of the event it handles.
            try {
                m_component.Click();
            } catch (const std::exception& e) {
                ReportHandlerError(e, m_widget->window());
            }
        });
        Update();
    }
    TButtonPresenter(const TButtonPresenter&) = delete;
    TButtonPresenter& operator=(const TButtonPresenter&) = delete;
    // The lambda holds `this`, but the connection lasts as long as the widget; uncut, a click
    // after the presenter is gone would use a dead object.
    ~TButtonPresenter() override { QObject::disconnect(m_clicked); }

private:
    void UpdateState() override {
        if (!TakesText()) {
            return;
        }
        // "&" would otherwise mark a shortcut letter and vanish from the caption.
        const QString& text = m_texts.Of(m_component.Text(), m_component.TextIsPermanent());
        // "Save & Close" is set as "Save && Close", which Qt draws with a single "&".
        m_widget->setText(text.contains('&') ? QString(text).replace('&', "&&") : text);
    }

    TRecentTexts m_texts;
    QMetaObject::Connection m_clicked;
};

TPresented Present(forms::TComponent& button, QWidget* window) {
    auto& component = static_cast<forms::TButton&>(button);
    auto* widget = new TButtonWidget(window);
    return {widget, std::make_unique<TButtonPresenter>(component, widget), component.TabOrder()};
}

TTextFit Measure(const forms::TComponent& component, const QString& text) {
    const forms::TBounds& bounds = static_cast<const forms::TButton&>(component).Bounds();
    // Never shown, it only lends its font and style. It is resized before initFrom, which copies
    // its rectangle into the option that the room is worked out from.
    TButtonWidget button(nullptr);
    button.resize(bounds.width, bounds.height);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // The caption is measured with each "&" single, as it is drawn.
    return {QFontMetrics(button.font()).horizontalAdvance(text), room.width()};
}

}  // namespace

const TPresenterKind& ButtonPresenterKind() {
    static constexpr TPresenterKind kKind{&Present, &Measure};
    return kKind;
}

}  // namespace platform::qt
