// The program's window compiled: made from its image it is the window made from its JSON text,
// in every component and property and after every switch; the build's compiler fails on a
// damaged description as the loader does. The image format itself is tested on a window of its
// own (tests/compiler/FormImageTest.cpp).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FormDescribed.h"
#include "LocaleSupport.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "TestSupport.h"
#include "compiler/JsonLoader.h"
#include "compiler/ResourcesBin.h"
#include "forms/AnyForm.h"
#include "forms/DescriptionError.h"
#include "forms/FormLoader.h"
#include "res/Form9Description.h"
#include "src/Form9.h"
#include "src/Form9Compiled.h"

using namespace platform::i18n;
using namespace platform::forms;
using namespace platform::compiler;

using described::Described;
using ::testing::HasSubstr;

namespace {

class Form9ImageTest : public ::testing::TestWithParam<const char16_t*> {};

// The program's window, from the image it holds and from its JSON text, on each system language:
// the same components, the same properties, and the same texts after every click.
TEST_P(Form9ImageTest, IsTheWindowTheJsonTextMakes) {
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(GetParam()));
    TForm9 compiled(Form9CompiledImage());
    const TForm9 text{TJsonDescription(Form9Description(), "Form9.json")};
    ASSERT_EQ(Described(compiled), Described(text));
    EXPECT_EQ(ResourcesBin(*compiled.Lang1), ResourcesBin(*text.Lang1));
    for (const auto button : {&TForm9::btnZn, &TForm9::btnFr, &TForm9::btnDe, &TForm9::btnEn,
                              &TForm9::btnFr, &TForm9::btnFr, &TForm9::btnZn}) {
        (compiled.*button)->Click();
        TForm9 other{TJsonDescription(Form9Description(), "Form9.json")};
        (other.*button)->Click();
        ASSERT_EQ(Described(compiled), Described(other)) << U8((compiled.*button)->Text());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Form9ImageTest, ::testing::Values(u"en", u"de", u"fr", u"zh"));

// The build's compiler refuses a damaged description with the loader's own line, and status 1.
TEST(FormImageTest, TheCompilerFailsAsTheLoaderDoes) {
    const TTempFolder temp("langswitch-compile");
    const std::filesystem::path& dir = temp.Path();
    std::string text(Form9Description());
    text.replace(text.find(R"("TabOrder": 6)"), 13, R"("TabOrder": "six")");
    std::ofstream(dir / "Form9.json", std::ios::binary) << text;
    std::string loader;
    try {
        TAnyForm form;
        ReadForm(form, text, (dir / "Form9.json").string());
    } catch (const DescriptionError& e) {
        loader = e.what();
    }
    const TToolRun run = RunProgram(
        {LANGSWITCH_COMPILER, (dir / "Form9.json").string(), "--image", (dir / "out").string()},
        dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, loader + "\n");
    EXPECT_THAT(loader, HasSubstr("Form9.json:" + PlaceOf(text, R"("six")") +
                                  ": TabOrder of btnEn must be a number"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

}  // namespace
