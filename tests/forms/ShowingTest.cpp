// A form shown, hidden, closed and shown modally, through a display without a screen: the result
// a modal form ends with, whoever gives it, and what the form refuses.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "FakeDisplay.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/FormClass.h"

using namespace platform::forms;

namespace {

// A dialog of an OK button (ModalResult 1) and a button that gives none.
class TDialog : public TForm {
public:
    static const TFormClass& Class() {
        static constexpr TFieldBinding kFields[] = {Field<&TDialog::btnOk>("btnOk"),
                                                    Field<&TDialog::btnMore>("btnMore")};
        static constexpr TFormClass kClass("TDialog", kFields, std::span<const THandlerBinding>{});
        return kClass;
    }
    TDialog() : TForm(Class()) {
        auto ok = std::make_unique<TButton>();
        ok->SetName("btnOk");
        ok->SetModalResult(kModalOk);
        auto more = std::make_unique<TButton>();
        more->SetName("btnMore");
        std::vector<std::unique_ptr<TComponent>> components;
        components.push_back(std::move(ok));
        components.push_back(std::move(more));
        const auto fields = Class().Fields();
        Adopt("Dialog", {u"Dialog", 0, 0, 200, 100, {}, {}}, std::move(components),
              {&fields[0], &fields[1]});
        FinishLoading();
    }

    TButton* btnOk{nullptr};
    TButton* btnMore{nullptr};
};

struct TModalCase {
    const char* name;
    // What the user, or the form's code, does while the form is shown modally.
    std::function<void(TDialog&)> whileShown;
    int result;

    friend void PrintTo(const TModalCase& c, std::ostream* os) { *os << c.name; }
};

const TModalCase kModalCases[] = {
    {"TheOkButtonIsPressed", [](TDialog& d) { d.btnOk->Click(); }, kModalOk},
    {"TheCodeSetsAResult", [](TDialog& d) { d.SetModalResult(7); }, 7},
    {"TheWindowIsClosed", [](TDialog& d) { d.Close(); }, kModalCancel},
    // A press that gives no result leaves it open; its code's handler closes it.
    {"AButtonWithoutResultThenTheHandler",
     [](TDialog& d) {
         d.btnMore->OnClick = [&d](TObject&) {
             EXPECT_TRUE(d.Visible());
             d.SetModalResult(kModalCancel + 1);
         };
         d.btnMore->Click();
     },
     kModalCancel + 1},
};

class ModalTest : public ::testing::TestWithParam<TModalCase> {};

TEST_P(ModalTest, ShowModalReturnsTheResultTheFormClosedWith) {
    TFakeDisplay display;
    TDialog dialog;
    dialog.SetDisplay(&display);
    bool sawModal = false;
    display.whileModal = [&](TForm&) {
        sawModal = dialog.IsModal() && dialog.Visible();
        GetParam().whileShown(dialog);
    };
    EXPECT_EQ(dialog.ShowModal(), GetParam().result);
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(dialog.IsModal());
    // The result closed the form: the display was asked to, once.
    EXPECT_EQ(std::count(display.done.begin(), display.done.end(), "close Dialog"), 1);
    EXPECT_FALSE(dialog.Visible());
    // Shown modally again, it starts without a result.
    display.whileModal = [](TForm& form) { form.Close(); };
    EXPECT_EQ(dialog.ShowModal(), kModalCancel);
}

INSTANTIATE_TEST_SUITE_P(EveryWayToEnd, ModalTest, ::testing::ValuesIn(kModalCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ShowingTest, AResultOutsideAModalShowClosesNothing) {
    TFakeDisplay display;
    TDialog dialog;
    dialog.SetDisplay(&display);
    dialog.Show();
    dialog.btnOk->Click();
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(dialog.ModalResult(), kModalOk);
    EXPECT_EQ(display.done, (std::vector<std::string>{"show Dialog"}));
}

TEST(ShowingTest, WithoutADisplayVisibilityIsTheFormsStateAndShowModalIsRefused) {
    TDialog dialog;
    EXPECT_FALSE(dialog.Visible());
    dialog.Show();
    EXPECT_TRUE(dialog.Visible());
    dialog.Hide();
    EXPECT_FALSE(dialog.Visible());
    dialog.Show();
    dialog.Close();
    EXPECT_FALSE(dialog.Visible());
    EXPECT_THROW(dialog.ShowModal(), std::logic_error);
    EXPECT_FALSE(dialog.IsModal());
}

TEST(ShowingTest, AFormShownModallyCannotBeShownModallyAgainWithinIt) {
    TFakeDisplay display;
    TDialog dialog;
    dialog.SetDisplay(&display);
    display.whileModal = [&](TForm& form) {
        EXPECT_THROW(form.ShowModal(), std::logic_error);
        EXPECT_TRUE(form.IsModal());  // the refusal ended nothing
        form.Close();
    };
    EXPECT_EQ(dialog.ShowModal(), kModalCancel);
}

// What a handler throws while the form is modal goes through ShowModal, and leaves the form
// able to be shown modally again.
TEST(ShowingTest, AFailureWhileModalEndsTheModalShowing) {
    TFakeDisplay display;
    TDialog dialog;
    dialog.SetDisplay(&display);
    display.whileModal = [](TForm&) { throw std::runtime_error("out of room"); };
    EXPECT_THROW(dialog.ShowModal(), std::runtime_error);
    EXPECT_FALSE(dialog.IsModal());
    display.whileModal = [](TForm& form) { form.Close(); };
    EXPECT_EQ(dialog.ShowModal(), kModalCancel);
}

}  // namespace
