/*
 * Keeps a checked flag in a form component and shows it through a Qt check box. A change to the
 * component calls Changed, and the presenter's UpdateState copies the flag and caption into the
 * widget. Measure works without a window, and the accessible object reads the live widget.
 * AddCheckBoxKind must run before a form can use the kind.
 */
#include "CheckBoxKind.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

#include "forms/ComponentClasses.h"
#include "qt/Accessible.h"
#include "qt/Presenter.h"
#include "qt/PresenterKinds.h"
#include "qt/QtTexts.h"
#include "qt/Widgets.h"

using namespace platform::forms;
using namespace platform::qt;

TComponentClass TCheckBox::StoredClass() {
    auto stored = TComponentClass::Of<TCheckBox>();
    DeclareProperties(stored);
    stored.Property<TCheckBox>("Checked", TValueType::Bool,
                               [](TCheckBox& box, const TValue& v) { box.SetChecked(v.Bool()); });
    return stored;
}

void TCheckBox::SetChecked(bool on) {
    if (on == m_checked) {
        return;
    }
    // Stored before Changed, so whatever reads Checked() in response sees the new value.
    m_checked = on;
    Changed();
}

namespace {

class TCheckBoxWidget : public QCheckBox, public TFixedLanguage {
public:
    explicit TCheckBoxWidget(QWidget* parent);
    TCheckBoxWidget(const TCheckBoxWidget&) = delete;
    TCheckBoxWidget& operator=(const TCheckBoxWidget&) = delete;
    ~TCheckBoxWidget() override = default;
};

class TCheckBoxAccessible final : public TTextAccessible {
public:
    explicit TCheckBoxAccessible(TCheckBoxWidget* box)
        : TTextAccessible(box, QAccessible::CheckBox) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Box().isChecked();
        return state;
    }

private:
    // The cast holds because the constructor takes nothing but a TCheckBoxWidget.
    const TCheckBoxWidget& Box() const { return *static_cast<const TCheckBoxWidget*>(widget()); }
    QString Shown() const override { return Box().text(); }
    QString FixedLanguage() const override { return Box().FixedLanguage(); }
    // The caption is drawn in the style's contents rectangle, beside the box.
    QRect TextBox() const override {
        QStyleOptionButton option;
        option.initFrom(&Box());
        return Box().style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &Box());
    }
};

TCheckBoxWidget::TCheckBoxWidget(QWidget* parent) : QCheckBox(parent) {
    SetAccessible<TCheckBoxWidget>([](QWidget* widget) -> QAccessibleInterface* {
        return new TCheckBoxAccessible(static_cast<TCheckBoxWidget*>(widget));
    });
}

class TCheckBoxPresenter : public TTextControlPresenter<TCheckBox, TCheckBoxWidget> {
public:
    TCheckBoxPresenter(TCheckBox& box, TCheckBoxWidget* widget)
        : TTextControlPresenter(box, widget) {
        // Called here because a virtual call from the base constructor would not reach this
        // class's UpdateState, and m_texts exists by now.
        Update();
    }

private:
    void UpdateState() override {
        m_widget->setChecked(m_component.Checked());
        if (TakesText()) {
            m_widget->setText(m_texts.Of(m_component.Text(), m_component.TextIsPermanent()));
        }
    }

    TRecentTexts m_texts;
};

// The cast relies on registration under TCheckBox::kClassName. The window, as Qt parent, deletes
// the widget; the presenter only points to it.
TPresented Present(TComponent& component, QWidget* window) {
    auto& box = static_cast<TCheckBox&>(component);
    auto* widget = new TCheckBoxWidget(window);
    return {widget, std::make_unique<TCheckBoxPresenter>(box, widget), box.TabOrder()};
}

// Compares the text's width with the room beside the box, using a temporary widget that is not
// shown. If the style leaves 78 of 100 pixels, a caption 90 wide gives {90, 78}: too long.
TTextFit Measure(const TComponent& component, const QString& text) {
    const TBounds& bounds = static_cast<const TCheckBox&>(component).Bounds();
    TCheckBoxWidget box(nullptr);
    box.resize(bounds.width, bounds.height);
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect room = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
    return {QFontMetrics(box.font()).horizontalAdvance(text), room.width()};
}

}  // namespace

void AddCheckBoxKind() {
    TComponentClasses::Current().Add(TCheckBox::StoredClass());
    // Static storage keeps kKind valid for as long as the registry may refer to it.
    static constexpr TPresenterKind kKind{&Present, &Measure};
    TPresenterKinds::Current().Add(TCheckBox::kClassName, kKind);
}
