#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <stdexcept>

#include "SwitchKind.h"
#include "qt/FormView.h"
#include "qt/Presenter.h"
#include "qt/PresenterKinds.h"

namespace {

// The switch as a check box: the whole of what the presentation needs to show a new kind.
class TSwitchPresenter : public TControlPresenter<TSwitch, QCheckBox> {
public:
    TSwitchPresenter(TSwitch& component, QCheckBox* widget) : TControlPresenter(component, widget) {
        Update();
    }

private:
    void UpdateState() override { m_widget->setChecked(m_component.Checked()); }
};

TPresented PresentSwitch(TComponent& component, QWidget* window) {
    auto& control = static_cast<TSwitch&>(component);
    auto* widget = new QCheckBox(window);
    return {widget, new TSwitchPresenter(control, widget), control.TabOrder()};
}

TEST(PresenterKindTest, ANewKindIsShownOnceItsPresenterIsRegistered) {
    TComponentClasses::Current().Add(TSwitch::StoredClass());
    TSwitchForm form(kSwitchFormDescription);
    try {
        TFormView view(form);
        FAIL() << "showed a kind that has no presenter";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "no presenter is registered for class TSwitch");
    }

    TPresenterKinds::Current().Add(TSwitch::kClassName, &PresentSwitch);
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

}  // namespace
