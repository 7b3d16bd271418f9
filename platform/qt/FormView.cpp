#include "qt/FormView.h"

#include <QCloseEvent>
#include <QLabel>
#include <algorithm>
#include <vector>

#include "core/Controls.h"
#include "core/Form.h"
#include "qt/ErrorReport.h"
#include "qt/Widgets.h"

namespace {

QString ToQString(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// A presenter lives as a child of its widget: it goes when the widget goes, and then detaches
// from its component. Components outlive the view.
template <class Component, class Widget>
class TPresenter : public QObject, public IPresenter {
public:
    TPresenter(Component& component, Widget* widget)
        : QObject(widget), m_component(component), m_widget(widget) {
        m_widget->setObjectName(QString::fromStdString(component.Name()));
        m_component.SetPresenter(this);
    }
    ~TPresenter() override { m_component.SetPresenter(nullptr); }

protected:
    Component& m_component;
    Widget* m_widget;
};

template <class Component, class Widget>
class TControlPresenter : public TPresenter<Component, Widget> {
public:
    using TPresenter<Component, Widget>::TPresenter;

    void Update() override {
        const TBounds& b = this->m_component.Bounds();
        this->m_widget->setGeometry(b.x, b.y, b.width, b.height);
        UpdateText();
    }

protected:
    virtual void UpdateText() = 0;
};

class TLabelPresenter : public TControlPresenter<TLabel, QLabel> {
public:
    TLabelPresenter(TLabel& label, QWidget* parent) : TControlPresenter(label, new QLabel(parent)) {
        // Texts are data: never read as rich text.
        m_widget->setTextFormat(Qt::PlainText);
        m_widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Update();
    }

private:
    void UpdateText() override { m_widget->setText(ToQString(m_component.Text())); }
};

class TButtonPresenter : public TControlPresenter<TButton, TButtonWidget> {
public:
    TButtonPresenter(TButton& button, QWidget* parent)
        : TControlPresenter(button, new TButtonWidget(parent)) {
        m_widget->setAutoDefault(false);
        QObject::connect(m_widget, &QPushButton::clicked, this, [this] {
            // A handler's error is reported here, at the edge of the event it handles.
            try {
                m_component.Click();
            } catch (const std::exception& e) {
                ReportHandlerError(e, m_widget->window());
            }
        });
        Update();
    }

private:
    void UpdateText() override {
        // "&" would otherwise mark a shortcut letter and vanish from the caption.
        m_widget->setText(ToQString(m_component.Text()).replace('&', "&&"));
    }
};

class TTextPresenter : public TControlPresenter<TText, TTextWidget> {
public:
    TTextPresenter(TText& text, QWidget* parent)
        : TControlPresenter(text, new TTextWidget(parent)) {
        Update();
    }

private:
    void UpdateText() override { m_widget->SetText(ToQString(m_component.Text())); }
};

class TFormPresenter : public TPresenter<TForm, TFormWindow> {
public:
    TFormPresenter(TForm& form, TFormWindow* window) : TPresenter(form, window) { Update(); }

    void Update() override {
        m_widget->setWindowTitle(ToQString(m_component.Caption()));
        m_widget->setFixedSize(m_component.ClientWidth(), m_component.ClientHeight());
    }
};

}  // namespace

void TFormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (OnClosed) {
        OnClosed();
    }
}

TFormView::TFormView(TForm& form) : m_form(form), m_window(new TFormWindow) {
    TTextWidget::InstallAccessibility();
    new TFormPresenter(form, m_window);
    // The stored Left and Top stay in the form; where the window goes is the window manager's
    // to decide, as for any desktop program.

    std::vector<std::pair<int, QWidget*>> focusable;
    for (const auto& component : form.Components()) {
        if (auto* label = dynamic_cast<TLabel*>(component.get())) {
            new TLabelPresenter(*label, m_window);
        } else if (auto* button = dynamic_cast<TButton*>(component.get())) {
            new TButtonPresenter(*button, m_window);
            focusable.emplace_back(button->TabOrder(), WidgetOf(*button));
        } else if (auto* text = dynamic_cast<TText*>(component.get())) {
            new TTextPresenter(*text, m_window);
        }
    }
    // Keyboard focus follows the stored tab orders; controls without one come last, in order.
    std::stable_sort(focusable.begin(), focusable.end(), [](const auto& a, const auto& b) {
        return static_cast<unsigned>(a.first) < static_cast<unsigned>(b.first);
    });
    for (size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    }
    // The window opens with the focus on the first control of the tab order, not on the first
    // one created.
    if (!focusable.empty()) {
        focusable.front().second->setFocus(Qt::OtherFocusReason);
    }
}

TFormView::~TFormView() { delete m_window; }

QWidget* TFormView::WidgetOf(const TComponent& component) const {
    return m_window->findChild<QWidget*>(QString::fromStdString(component.Name()),
                                         Qt::FindDirectChildrenOnly);
}

void TFormView::Show() {
    for (const auto& component : m_form.Components()) {
        if (auto* control = dynamic_cast<TTextControl*>(component.get())) {
            control->ApplyStyle();
        }
    }
    m_window->show();
}
