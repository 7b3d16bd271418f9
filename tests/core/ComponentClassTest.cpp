/*
 * Loads a form that contains a TSwitch, a kind the loader knows only after its class is added to
 * the registry, and checks the result or the refusal. The registry reached through
 * TComponentClasses::Current() outlives a single test, so the first test, which needs TSwitch
 * still unregistered, has to run before the others in a process. The later tests add the class
 * themselves and then load edited copies of one description, so that a refusal can be traced to
 * the edit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "SwitchKind.h"
#include "forms/ComponentClass.h"
#include "forms/DescriptionError.h"
#include "forms/FormLoader.h"

using ::testing::HasSubstr;

namespace {

TEST(ComponentClassTest, ANewKindLoadsOnceItsClassIsRegistered) {
    try {
        TSwitchForm form(kSwitchFormDescription);
        FAIL() << "loaded a kind that nobody registered";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(e.Reason(), "unknown class \"TSwitch\" for Switch1");
        // Reason() is compared whole, without a position; what() also carries the file, line and
        // column.
        EXPECT_THAT(e.what(), HasSubstr("SwitchForm.json:8:16: "));
    }

    TComponentClasses::Current().Add(TSwitch::StoredClass());
    TSwitchForm form(kSwitchFormDescription);
    ASSERT_NE(form.Switch1, nullptr);
    EXPECT_TRUE(form.Switch1->Checked());
    EXPECT_EQ(form.Switch1->Bounds(), (TBounds{96, 8, 60, 20}));
    EXPECT_EQ(form.Switch1->TabOrder(), 0);
    EXPECT_EQ(form.Label1->Text(), u"Sound");
}

TEST(ComponentClassTest, ANewKindsPropertiesAreCheckedLikeAnyOther) {
    TComponentClasses::Current().Add(TSwitch::StoredClass());
    // Each row makes one edit to a good description. `find` must occur in it: otherwise find gives
    // npos and replace throws std::out_of_range outside the try.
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
        text.replace(text.find(c.find), c.find.size(), c.replace);
        try {
            TSwitchForm form(text);
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining rows still run.
            ADD_FAILURE() << "loaded: " << c.replace;
        } catch (const DescriptionError& e) {
            EXPECT_EQ(e.Reason(), c.reason);
        }
    }
}

// The registry holds one class per name: a class added under a name that is there replaces it.
TEST(ComponentClassTest, AClassAddedUnderATakenNameReplacesTheOldOne) {
    // Starts from the full stored class and adds one property, so the rest of the switch's
    // description is still read as before.
    auto kind = TSwitch::StoredClass();
    kind.Property<TSwitch>("Lit",
                           [](TSwitch& s, const TStoredValue& v) { s.SetChecked(v.Bool()); });
    TComponentClasses::Current().Add(kind);
    std::string text(kSwitchFormDescription);
    // 15 is the length of "Checked": true with its quotes, colon and space (9 + 1 + 1 + 4).
    text.replace(text.find(R"("Checked": true)"), 15, R"("Lit": true)");
    {
        TSwitchForm form(text);
        EXPECT_TRUE(form.Switch1->Checked());
    }
    // Shows that replacing drops "Lit" again, and leaves the plain class in the registry for
    // whatever runs next.
    TComponentClasses::Current().Add(TSwitch::StoredClass());
    try {
        TSwitchForm form(text);
        ADD_FAILURE() << "the replaced class still read \"Lit\"";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(e.Reason(), "unknown property \"Lit\" on Switch1 (TSwitch)");
    }
}

}  // namespace
