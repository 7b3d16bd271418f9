#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "SwitchKind.h"
#include "qt/FormView.h"
#include "qt/Presenter.h"
#include "qt/PresenterKinds.h"

using namespace platform::forms;
using namespace platform::qt;

namespace {

// The switch as a check box (or any checkable button): the whole of what the presentation needs
// to show a new kind.
class TSwitchPresenter : public TControlPresenter<TSwitch, QAbstractButton> {
public:
    TSwitchPresenter(TSwitch& component, QAbstractButton* widget)
        : TControlPresenter(component, widget) {
        Update();
    }

private:
    void UpdateState() override { m_widget->setChecked(m_component.Checked()); }
};

TPresented PresentSwitch(TComponent& component, QWidget* window) {
    auto& control = static_cast<TSwitch&>(component);
    auto* widget = new QCheckBox(window);
    return {widget, std::make_unique<TSwitchPresenter>(control, widget), control.TabOrder()};
}

TEST(PresenterKindTest, ANewKindIsShownOnceItsPresenterIsRegistered) {
    TSwitchForm form;
    form.AdoptTheDescribedComponents();
    try {
        TFormView view(form);
        FAIL() << "showed a kind that has no presenter";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "no presenter is registered for class TSwitch");
    }

    TPresenterKinds::Current().Add(TSwitch::kClassName, {&PresentSwitch, nullptr});
    TFormView view(form);
    view.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.Window()));
    auto* box = qobject_cast<QCheckBox*>(view.WidgetOf(*form.Switch1));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->geometry(), QRect(96, 8, 60, 20));
    EXPECT_EQ(QApplication::focusWidget(), box);  // the only control that Tab reaches

    form.Switch1->SetChecked(false);
    EXPECT_FALSE(box->isChecked());
}

// The registry holds one presenter per class name: a presenter added under a name that is there
// replaces it.
TEST(PresenterKindTest, APresenterAddedUnderATakenNameReplacesTheOldOne) {
    TPresenterKinds::Current().Add(TSwitch::kClassName, {&PresentSwitch, nullptr});
    TSwitchForm form;
    form.AdoptTheDescribedComponents();
    // Shown as a push button now, the same class name.
    TPresenterKinds::Current().Add(
        TSwitch::kClassName, {[](TComponent& component, QWidget* window) {
                                  auto& control = static_cast<TSwitch&>(component);
                                  auto* widget = new QPushButton(window);
                                  widget->setCheckable(true);
                                  return TPresented{
                                      widget, std::make_unique<TSwitchPresenter>(control, widget),
                                      std::nullopt};
                              },
                              nullptr});
    TFormView view(form);
    auto* button = qobject_cast<QPushButton*>(view.WidgetOf(*form.Switch1));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(qobject_cast<QCheckBox*>(view.WidgetOf(*form.Switch1)), nullptr);
    TPresenterKinds::Current().Add(TSwitch::kClassName, {&PresentSwitch, nullptr});
}

}  // namespace
