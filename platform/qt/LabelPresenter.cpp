#include "qt/LabelPresenter.h"

#include <QFontMetrics>
#include <QLabel>

#include "forms/Label.h"
#include "qt/Presenter.h"
#include "qt/QtTexts.h"
#include "qt/Widgets.h"

namespace platform::qt {

namespace {

void Style(QLabel& label, const forms::TLabel& component) {
    // Texts are data: never read as rich text.
    label.setTextFormat(Qt::PlainText);
    // QLabel lays itself out again at every setWordWrap, the same value too.
    if (label.wordWrap() != component.WordWrap()) {
        label.setWordWrap(component.WordWrap());
    }
}

class TLabelPresenter : public TTextControlPresenter<forms::TLabel, TLabelWidget> {
public:
    TLabelPresenter(forms::TLabel& label, TLabelWidget* widget)
        : TTextControlPresenter(label, widget) {
        Style(*m_widget, m_component);
        Update();
    }

private:
    void UpdateState() override {
        // Asked at every switch of a window's labels: only a change reaches Qt.
        if (m_widget->wordWrap() != m_component.WordWrap()) {
            m_widget->setWordWrap(m_component.WordWrap());
        }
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

TTextFit Measure(const forms::TComponent& component, const QString& text) {
    const auto& shown = static_cast<const forms::TLabel&>(component);
    QLabel label;
    Style(label, shown);
    label.resize(shown.Bounds().width, shown.Bounds().height);
    const QRect room = label.contentsRect();
    const QFontMetrics metrics(label.font());
    if (!shown.WordWrap()) {
        return {metrics.horizontalAdvance(text), room.width()};
    }
    // Wrapped at word boundaries: a word wider than the label is cut across, and the lines
    // below the label's height are cut off.
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
    if (wrapped.width() > room.width()) {
        return {wrapped.width(), room.width()};
    }
    return {wrapped.height(), room.height()};
}

}  // namespace

const TPresenterKind& LabelPresenterKind() {
    static constexpr TPresenterKind kKind{&Present, &Measure};
    return kKind;
}

}  // namespace platform::qt
