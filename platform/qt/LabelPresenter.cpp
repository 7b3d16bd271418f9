#include "qt/LabelPresenter.h"

#include <QFontMetrics>
#include <QLabel>

#include "forms/Label.h"
#include "qt/Presenter.h"
#include "qt/QtTexts.h"
#include "qt/Widgets.h"

namespace platform::qt {

namespace {

void Style(QLabel& label) {
    // Texts are data: never read as rich text.
    label.setTextFormat(Qt::PlainText);
}

class TLabelPresenter : public TTextControlPresenter<forms::TLabel, TLabelWidget> {
public:
    TLabelPresenter(forms::TLabel& label, TLabelWidget* widget)
        : TTextControlPresenter(label, widget) {
        Style(*m_widget);
        Update();
    }

private:
    void UpdateState() override {
        if (!TakesText()) {
            return;
        }
        m_widget->setText(m_texts.Of(m_component.Text(), m_component.TextIsPermanent()));
    }

    TRecentTexts m_texts;
};

TPresented Present(forms::TComponent& label, QWidget* window) {
    auto* widget = new TLabelWidget(window);
    // The registry calls it only for components of its class.
    return {widget, std::make_unique<TLabelPresenter>(static_cast<forms::TLabel&>(label), widget),
            std::nullopt};
}

TTextFit Measure(const QString& text, int width, int height) {
    QLabel label;
    Style(label);
    label.resize(width, height);
    return {QFontMetrics(label.font()).horizontalAdvance(text), label.contentsRect().width()};
}

}  // namespace

const TPresenterKind& LabelPresenterKind() {
    static constexpr TPresenterKind kKind{&Present, &Measure};
    return kKind;
}

}  // namespace platform::qt
