#include "qt/ControlPresenters.h"

#include <QLabel>

#include "forms/Controls.h"
#include "qt/ErrorReport.h"
#include "qt/Presenter.h"
#include "qt/QtTexts.h"
#include "qt/Widgets.h"

namespace {

// A label or button: its marked text takes the dictionary in force when the window first shows.
template <class Component, class Widget>
class TTextControlPresenter : public TControlPresenter<Component, Widget> {
public:
    using TControlPresenter<Component, Widget>::TControlPresenter;
    void Showing() override { this->m_component.TranslateOnFirstDisplay(); }
};

class TLabelPresenter : public TTextControlPresenter<TLabel, QLabel> {
public:
    TLabelPresenter(TLabel& label, QLabel* widget) : TTextControlPresenter(label, widget) {
        // Texts are data: never read as rich text.
        m_widget->setTextFormat(Qt::PlainText);
        m_widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Update();
    }

private:
    void UpdateState() override { m_widget->setText(m_texts.Of(m_component.Text())); }

    TRecentTexts m_texts;
};

class TButtonPresenter : public TTextControlPresenter<TButton, TButtonWidget> {
public:
    TButtonPresenter(TButton& button, TButtonWidget* widget)
        : TTextControlPresenter(button, widget) {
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
    ~TButtonPresenter() override { QObject::disconnect(m_clicked); }

private:
    void UpdateState() override {
        // "&" would otherwise mark a shortcut letter and vanish from the caption.
        const QString& text = m_texts.Of(m_component.Text());
        m_widget->setText(text.contains('&') ? QString(text).replace('&', "&&") : text);
    }

    TRecentTexts m_texts;
    QMetaObject::Connection m_clicked;
};

class TTextPresenter : public TControlPresenter<TText, TTextWidget> {
public:
    TTextPresenter(TText& text, TTextWidget* widget) : TControlPresenter(text, widget) { Update(); }

private:
    void UpdateState() override { m_widget->SetText(ToQString(m_component.Text())); }
};

}  // namespace

// The registry calls each factory only for components of its class.

TPresented PresentLabel(TComponent& label, QWidget* window) {
    auto* widget = new QLabel(window);
    return {widget, std::make_unique<TLabelPresenter>(static_cast<TLabel&>(label), widget),
            std::nullopt};
}

TPresented PresentButton(TComponent& button, QWidget* window) {
    auto& component = static_cast<TButton&>(button);
    auto* widget = new TButtonWidget(window);
    return {widget, std::make_unique<TButtonPresenter>(component, widget), component.TabOrder()};
}

TPresented PresentText(TComponent& text, QWidget* window) {
    TTextWidget::InstallAccessibility();
    auto* widget = new TTextWidget(window);
    return {widget, std::make_unique<TTextPresenter>(static_cast<TText&>(text), widget),
            std::nullopt};
}
