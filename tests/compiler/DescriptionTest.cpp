// Descriptions as JSON, on a small window of their own (ImageFixture.h): a damaged one stops the
// load with its place and reason and leaves nothing half-built; a component the code never names
// needs no field, and a field without a component stops the load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "ImageFixture.h"
#include "LocaleSupport.h"
#include "TestSupport.h"
#include "compiler/JsonLoader.h"
#include "forms/DescriptionError.h"
#include "forms/FormLoader.h"

using namespace platform::text;
using namespace platform::i18n;
using namespace platform::forms;
using platform::compiler::TJsonDescription;

using ::testing::HasSubstr;

namespace {

// The line and column of the byte at `offset`, found by walking the bytes before it; `offset` must
// not exceed the text's length. In "a\nßb" the "b" is at byte 4 and comes out as 2:2, because the
// two bytes of "ß" take one column.
TTextPosition PositionOf(std::string_view text, size_t offset) {
    TTextPosition where;
    for (size_t i = 0; i < offset; ++i) {
        // The newline belongs to the line it ends; the byte after it is column 1 of the next.
        if (text[i] == '\n') {
            ++where.line;
            where.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are passed over. For "ß",
            // 0xC3 counts and 0x9F does not; a stray 0xFF counts as a character too.
            ++where.column;
        }
    }
    return where;
}

struct DamageCase {
    const char* name;
    // It must be long enough to hit the intended component first, since later occurrences are left
    // alone.
    const char* find;     // first occurrence in the fixture's description...
    const char* replace;  // ...replaced by this
    // Its first occurrence in `replace` counts. RepeatedKey therefore looks for "Text": "Again",
    // as "Text" alone would find the first, legitimate key.
    const char* at;       // where, within `replace`, the error must point
    const char* message;

    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedDescriptionTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedDescriptionTest, StopsLoadingWithPlaceAndReason) {
    const auto& c = GetParam();
    std::string text(FixtureDescription());
    const size_t found = text.find(c.find);
    // A fixture that has changed fails here with the text sought, not later with a puzzling
    // message or place.
    ASSERT_NE(found, std::string::npos) << c.find;
    text.replace(found, std::strlen(c.find), c.replace);
    const size_t at = std::string_view(c.replace).find(c.at);
    ASSERT_NE(at, std::string::npos) << c.at;
    // Computed on the damaged text, since the replacement may shift what follows. In RepeatedKey
    // the second key starts 17 bytes into `replace`, so its place is that of byte found + 17.
    const TTextPosition where = PositionOf(text, found + at);

    // The fixture's dictionary has German, so a language wrongly left in force after the failure
    // would show below.
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
    // Taken as a baseline, so the check after the failure does not depend on the count being zero
    // beforehand.
    const size_t registered = TTranslationState::Current().RegisteredCount();
    try {
        // The error leaves the constructor, so there is no form to look at afterwards. What
        // loading left behind can be seen only in the shared translation state.
        TFixtureForm form(TJsonDescription(text, "Fixture.json"));
        FAIL() << "loaded a damaged description";
    } catch (const DescriptionError& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.message));
        EXPECT_EQ(e.Where().line, where.line) << e.what();
        EXPECT_EQ(e.Where().column, where.column) << e.what();
        // The place is checked twice, as numbers from Where() and as the text a user reads; the
        // two could drift apart.
        EXPECT_THAT(e.what(), HasSubstr("Fixture.json:" + std::to_string(where.line) + ":" +
                                        std::to_string(where.column) + ": "));
    }
    // Nothing half-built survives: no control is left registered, no language in force.
    EXPECT_EQ(TTranslationState::Current().RegisteredCount(), registered);
    EXPECT_EQ(TTranslationState::Current().IndexInForce(), nullptr);
}

// A wrong value or an unknown name is reported at its own token. Something missing has no token,
// so PositionLacksY and MissingName point at the brace that opens the object. A missing comma is
// noticed only at the next token, "Left2" in MalformedJson. NotBase64 points at the bad character
// itself, while DamagedBlock, valid base64 with bad contents, points at the list's bracket.
// PositionTooFar uses -16385, one below the lowest value allowed.
const DamageCase kDamageCases[] = {
    {"MalformedJson", R"("Caption": "Fixture",)", R"("Caption": "Fixture" "Left2": 1,)",
     R"("Left2")", "malformed JSON: expected ',' or '}'"},
    {"InvalidUtf8", R"("Text": "Goodbye")",
     "\"Text\": \"Go\xff"
     "odbye\"",
     "\xff", "malformed JSON: text is not valid UTF-8"},
    {"RepeatedKey", R"("Text": "Hello",)", R"("Text": "Hello", "Text": "Again",)",
     R"("Text": "Again")", "malformed JSON: key \"Text\" repeated"},
    {"WrongFormClass", R"("class": "TFixtureForm")", R"("class": "TForm8")", R"("TForm8")",
     "describes a TForm8, not a TFixtureForm"},
    {"UnknownClass", R"("class": "TLabel")", R"("class": "TPanel")", R"("TPanel")",
     "unknown class \"TPanel\" for Label1"},
    {"UnknownProperty", R"("Text": "Goodbye")", R"("Colour": "Goodbye")", R"("Colour")",
     "unknown property \"Colour\" on Text1 (TText)"},
    {"UnknownKey", R"("name": "Label1",)", R"("name": "Label1", "visible": true,)", R"("visible")",
     "unknown key \"visible\" in a component"},
    {"UnknownHandler", R"("OnClick": "btnDeClick")", R"("OnClick": "btnDeClicked")",
     R"("btnDeClicked")",
     "unknown handler \"btnDeClicked\" for OnClick of btnDe: TFixtureForm has no such handler"},
    {"UnknownFormHandler", R"("OnCreate": "FormCreate")", R"("OnCreate": "FormShow")",
     R"("FormShow")", "unknown handler \"FormShow\" for OnCreate of Fixture"},
    {"WrongType", R"("TabOrder": 1)", R"("TabOrder": "1")", R"("1")",
     "TabOrder of btnDe must be a number, not a string"},
    {"NotAWholeNumber", R"("ClientWidth": 200)", R"("ClientWidth": 200.5)", "200.5",
     "ClientWidth of Fixture must be a whole number from -16384 to 16384, written in digits alone "
     "(no fraction, no exponent)"},
    // A window larger than any screen, which Qt would try to paint.
    {"WindowTooLarge", R"("ClientWidth": 200)", R"("ClientWidth": 2147483647)", "2147483647",
     "ClientWidth of Fixture is 2147483647, outside the whole numbers it may be (-16384 to 16384)"},
    {"PositionTooFar", R"("Position": {"X": 8, "Y": 8})", R"("Position": {"X": 8, "Y": -16385})",
     "-16385",
     "Position.Y of Label1 is -16385, outside the whole numbers it may be (-16384 to "
     "16384)"},
    {"NegativeSize", R"("Size": {"Width": 41, "Height": 22})",
     R"("Size": {"Width": -41, "Height": 22})", "{", "Size of btnEn must not be negative"},
    {"LanguageThatNamesAPath", R"("Language": "de")", R"("Language": "de/../x")", R"("de/../x")",
     "Language of btnDe is no language tag: a language code is"},
    {"PositionLacksY", R"("Position": {"X": 8, "Y": 8})", R"("Position": {"X": 8})", "{",
     "Position of Label1 lacks Y"},
    {"WrongBool", R"("AutoTranslate": false)", R"("AutoTranslate": 0)", "0",
     "AutoTranslate of btnEn must be a boolean, not a number"},
    {"DuplicateName", R"("name": "Text1")", R"("name": "btnEn")", R"("btnEn")",
     "name btnEn is used twice (first at "},
    {"MissingName", "{\n      \"class\": \"TButton\",\n      \"name\": \"btnDe\",",
     "{\n      \"class\": \"TButton\",", "{", "a component has no \"name\""},
    {"EmptyName", R"("name": "btnDe")", R"("name": "")", R"("")",
     "a component has an empty \"name\""},
    {"FieldOfAnotherClass", "\"class\": \"TText\",\n      \"name\": \"Text1\"",
     "\"class\": \"TLabel\",\n      \"name\": \"Text1\"", R"("Text1")",
     "Text1 is a TLabel but TFixtureForm declares it as a TText"},
    {"NotBase64", R"("ResourcesBin": [")", R"("ResourcesBin": ["!)", "!",
     "ResourcesBin of Lang1 is not valid base64 here"},
    // Six bytes of 0xFF before the block: its length of the originals reads as -1.
    {"DamagedBlock", R"("ResourcesBin": [")", R"("ResourcesBin": ["////////)", "[",
     "ResourcesBin of Lang1: dictionary block: length of the originals -1 is negative at byte 0"},
    // Columns count characters: "ß" is two bytes but one column.
    {"ColumnCountsCharacters", R"("Text": "Goodbye")", R"("Text": "Schließen", "Colour": 1)",
     R"("Colour")", "unknown property \"Colour\" on Text1"},
    {"WrongLangType", R"("Lang": "en")", R"("Lang": ["en"])", R"(["en"])",
     "Lang of Lang1 must be a string, not an array"},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Descriptions, DamagedDescriptionTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A whole document of its own, not an edit of the fixture, with its place written by hand. `text`
// is a std::string because TooDeep builds its text.
struct WholeCase {
    const char* name;
    std::string text;
    TTextPosition where;
    const char* message;

    friend void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenDocumentTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(BrokenDocumentTest, IsRejected) {
    const auto& c = GetParam();
    try {
        // No locale is set, as these documents fail before any component could be translated.
        TFixtureForm form(TJsonDescription(c.text, "Fixture.json"));
        FAIL() << "loaded a broken description";
    } catch (const DescriptionError& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.message));
        EXPECT_EQ(e.Where().line, c.where.line) << e.what();
        EXPECT_EQ(e.Where().column, c.where.column) << e.what();
    }
}

const WholeCase kWholeCases[] = {
    {"Empty", "", {1, 1}, "malformed JSON: unexpected end of text"},
    {"NotAnObject", "[]", {1, 1}, "the form must be an object, not an array"},
    {"TrailingText", "{} x", {1, 4}, "unexpected text after the end"},
    {"Unterminated", "{\n  \"class\": \"TForm9", {2, 19}, "unterminated string"},
    {"TooDeep",
     std::string(100, '[') + std::string(100, ']'),
     {1, 66},
     "nesting deeper than 64 levels"},
    {"NoClass", "{ \"name\": \"Fixture\" }", {1, 1}, "the form has no \"class\""},
};

INSTANTIATE_TEST_SUITE_P(Documents, BrokenDocumentTest, ::testing::ValuesIn(kWholeCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FormLoaderTest, AComponentTheCodeNeverNamesNeedsNoField) {
    std::string text(FixtureDescription());
    // The newline is part of the search, so the insertion starts on the line of the first
    // component. The inserted object ends with a comma, which keeps the list valid JSON.
    const std::string_view list = "\"components\": [\n";
    const size_t at = text.find(list);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + list.size(), R"(    { "class": "TLabel", "name": "Label3", "properties": )"
                                  R"({ "AutoTranslate": true, "Text": "Hello" } },)"
                                  "\n");
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
    TFixtureForm form(TJsonDescription(text, "Fixture.json"));
    // Fatal on a mismatch, so front() below is never called on an empty list.
    ASSERT_EQ(form.Components().size(), fixture::kComponents + 1);
    // The label was inserted at the head of the list, so it is the first component. Casting to a
    // reference throws if it is of another class, which fails the test.
    const auto& label3 = dynamic_cast<const TLabel&>(*form.Components().front());
    EXPECT_EQ(label3.Name(), "Label3");
    EXPECT_EQ(label3.Text(), u"Hallo");  // it follows the dictionary as the others do
    ASSERT_NE(form.Label1, nullptr);
    EXPECT_EQ(form.Label1->Name(), "Label1");
    EXPECT_EQ(form.Lang1->Name(), "Lang1");
    EXPECT_EQ(form.created, 1);  // the form's OnCreate ran once, after the components loaded
}

TEST(FormLoaderTest, AFieldWithoutAComponentStopsLoading) {
    // Cut the last component, Lang1, out of the description.
    std::string text(FixtureDescription());
    // Searches back from the name to the comma and brace that open its component, at the list's
    // indent of four spaces. Taking that comma away too leaves no trailing comma after the
    // component before it.
    const size_t name = text.find(R"("name": "Lang1")");
    const size_t from = text.rfind(",\n    {", name);
    // The end of the cut is the line break before the bracket that closes the list, so the bracket
    // itself stays.
    const size_t to = text.rfind("\n  ]");
    // Must come before the erase, which would otherwise cut at a place unrelated to Lang1.
    ASSERT_NE(name, std::string::npos);
    text.erase(from, to - from);
    try {
        TFixtureForm form(TJsonDescription(text, "Fixture.json"));
        FAIL() << "loaded a description without Lang1";
    } catch (const DescriptionError& e) {
        // A component that is absent has no place in the text, so the error names the start of the
        // form, 1:1.
        EXPECT_THAT(e.what(),
                    HasSubstr("1:1: TFixtureForm field Lang1 has no component in the description"));
    }
}

}  // namespace
