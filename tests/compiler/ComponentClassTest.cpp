/*
 * Checks how a component kind from outside the library, TSwitch, is registered, loaded from a JSON
 * description and loaded from a compiled image. The tests share one registry,
 * TComponentClasses::Current(), and what one adds is still there for the next. The first test
 * needs TSwitch to be unknown, so it has to run before the others; these add the plain class
 * themselves, and those that swap in a changed one put the plain one back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "SwitchKind.h"
#include "bytes/OffsetError.h"
#include "compiler/DescriptionCompiler.h"
#include "compiler/JsonLoader.h"
#include "forms/ComponentClass.h"
#include "forms/DescriptionError.h"
#include "forms/FormImage.h"
#include "forms/FormLoader.h"

using namespace platform::bytes;
using namespace platform::compiler;
using namespace platform::forms;

using ::testing::HasSubstr;

namespace {

std::unique_ptr<TSwitchForm> Loaded(std::string_view description) {
    auto form = std::make_unique<TSwitchForm>();
    platform::compiler::LoadForm(*form, description, "SwitchForm.json");
    return form;
}

TEST(ComponentClassTest, ANewKindLoadsOnceItsClassIsRegistered) {
    try {
        Loaded(kSwitchFormDescription);
        FAIL() << "loaded a kind that nobody registered";
    } catch (const DescriptionError& e) {
        // Reason() is the bare text, while what() puts file, line and column before it; the file
        // is the name Loaded passes on.
        EXPECT_EQ(e.Reason(), "unknown class \"TSwitch\" for Switch1");
        EXPECT_THAT(e.what(), HasSubstr("SwitchForm.json:8:16: "));
    }

    TComponentClasses::Current().Add(TSwitch::StoredClass());
    const auto form = Loaded(kSwitchFormDescription);
    ASSERT_NE(form->Switch1, nullptr);
    EXPECT_TRUE(form->Switch1->Checked());
    EXPECT_EQ(form->Switch1->Bounds(), (TBounds{96, 8, 60, 20}));
    EXPECT_EQ(form->Switch1->TabOrder(), 0);
    EXPECT_EQ(form->Label1->Text(), u"Sound");
}

TEST(ComponentClassTest, ANewKindsPropertiesAreCheckedLikeAnyOther) {
    TComponentClasses::Current().Add(TSwitch::StoredClass());
    const struct {
        std::string find, replace, reason;
    } cases[] = {
        {R"("Checked": true)", R"("Checked": 1)",
         "Checked of Switch1 must be a boolean, not a number"},
        {R"("Checked": true)", R"("Pressed": true)",
         "unknown property \"Pressed\" on Switch1 (TSwitch)"},
        {R"("X": 96, "Y": 8)", R"("X": 96)", "Position of Switch1 lacks Y"},
    };
    for (const auto& c : cases) {
        std::string text(kSwitchFormDescription);
        // Each case edits a fresh copy. If the description no longer held c.find, find would give
        // npos and replace would throw std::out_of_range, which the catch below does not take, so
        // an outdated row fails instead of passing unnoticed.
        text.replace(text.find(c.find), c.find.size(), c.replace);
        try {
            Loaded(text);
            ADD_FAILURE() << "loaded: " << c.replace;
        } catch (const DescriptionError& e) {
            EXPECT_EQ(e.Reason(), c.reason);
        }
    }
}

// The registry holds one class per name: a class added under a name that is there replaces it.
TEST(ComponentClassTest, AClassAddedUnderATakenNameReplacesTheOldOne) {
    // A copy, so adding "Lit" leaves the class that StoredClass() returns as it was. "Lit" sets
    // the same state as "Checked", which lets Checked() show that it was read.
    auto kind = TSwitch::StoredClass();
    kind.Property<TSwitch>("Lit", TValueType::Bool,
                           [](TSwitch& s, const TValue& v) { s.SetChecked(v.Bool()); });
    TComponentClasses::Current().Add(kind);
    std::string text(kSwitchFormDescription);
    // 15 is the length of "Checked": true with its quotes: 9 + 1 + 1 + 4.
    text.replace(text.find(R"("Checked": true)"), 15, R"("Lit": true)");
    EXPECT_TRUE(Loaded(text)->Switch1->Checked());
    // Restores the plain class for later tests and also proves the replacement: "Lit" must now be
    // unknown.
    TComponentClasses::Current().Add(TSwitch::StoredClass());
    try {
        Loaded(text);
        ADD_FAILURE() << "the replaced class still read \"Lit\"";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(e.Reason(), "unknown property \"Lit\" on Switch1 (TSwitch)");
    }
}

// An image holds indexes into the kinds' declarations: one compiled before a kind changed is
// refused whole, as one compiled for another declaration of the form's class is, never misread.
TEST(ComponentClassTest, AnImageCompiledForOtherDeclarationsIsRefused) {
    TComponentClasses::Current().Add(TSwitch::StoredClass());
    const std::vector<std::byte> bytes =
        CompileDescription(kSwitchFormDescription, "SwitchForm.json", TSwitchForm::Class());
    {
        // With the registry as it was at compile time the bytes load, so the refusal further down
        // can only come from the changed kind.
        const TFormImage image(bytes, "switch image");
        TSwitchForm form;
        LoadForm(form, image);
        EXPECT_TRUE(form.Switch1->Checked());
    }
    auto kind = TSwitch::StoredClass();
    kind.Property<TSwitch>("Lit", TValueType::Bool,
                           [](TSwitch& s, const TValue& v) { s.SetChecked(v.Bool()); });
    TComponentClasses::Current().Add(kind);
    try {
        // The try block covers both the opening of the image and LoadForm, so either step may be
        // the one that refuses.
        const TFormImage image(bytes, "switch image");
        TSwitchForm form;
        LoadForm(form, image);
        ADD_FAILURE() << "an image of other kinds loaded";
    } catch (const OffsetError& e) {
        EXPECT_THAT(e.what(), HasSubstr("switch image: compiled for other component kinds"));
    }
    // Back to the plain kind before the second half, so that the image compiled next differs in
    // the form's declaration alone.
    TComponentClasses::Current().Add(TSwitch::StoredClass());

    // The same class name with its fields in another order.
    static constexpr TFieldBinding kSwapped[] = {Field<&TSwitchForm::Switch1>("Switch1"),
                                                 Field<&TSwitchForm::Label1>("Label1")};
    // It has the same class name as TSwitchForm's own declaration, so the name cannot tell the two
    // apart; only the fields can.
    static const TFormClass swapped(TSwitchForm::kClassName, kSwapped,
                                    std::span<const THandlerBinding>{});
    const std::vector<std::byte> other =
        CompileDescription(kSwitchFormDescription, "SwitchForm.json", swapped);
    try {
        const TFormImage image(other, "switch image");
        TSwitchForm form;
        LoadForm(form, image);
        ADD_FAILURE() << "an image of another declaration of the class loaded";
    } catch (const OffsetError& e) {
        EXPECT_THAT(e.what(), HasSubstr("compiled for another declaration of TSwitchForm"));
    }
}

}  // namespace
