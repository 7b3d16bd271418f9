/*
 * Follows a dictionary on its way between a JSON form description and a folder of PO files, and
 * checks that what comes back is what went out. Most tests parse a description, export or
 * hand-build the PO side, merge it, and compare the model or the rewritten text with the start.
 * Lint, the terminal-proof printing and the table are tested on dictionaries built in the rows,
 * while the bad-code and update tests run the tool as a program and look at its status, output and
 * files. Folders are made anew for each test, so a test may edit its files freely, and the row
 * tables are copied from or compared against, not changed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "LocaleSupport.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "TestSupport.h"
#include "compiler/Base64.h"
#include "compiler/DictionaryBlock.h"
#include "compiler/JsonLoader.h"
#include "dict/core/Files.h"
#include "dict/core/Lint.h"
#include "dict/core/PoFiles.h"
#include "dict/core/Printable.h"
#include "dict/core/Table.h"
#include "dict/po/PoReader.h"
#include "forms/DescriptionError.h"
#include "i18n/LanguageTag.h"
#include "res/Form9Description.h"
#include "src/Form9.h"

using namespace dict;
using namespace platform::compiler;
using namespace platform::forms;
using namespace platform::i18n;
using namespace platform::text;

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Reads in binary, so the result can be compared byte for byte. A file that cannot be opened gives
// an empty string, not an exception; the mistake then shows in the comparison or search that
// follows.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts each test from a fresh export of the shipped description. A test edits the files in m_dir
// and then calls Imported() to see what they make of the description.
class PoRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_temp = std::make_unique<TTempFolder>("langswitch-dict");
        m_dir = m_temp->Path();
        m_file = TDescriptionFile::Parse("Form9.json", std::string(Form9Description()));
        // ExportPo gives the whole folder, LINGUAS and the template included, as names with texts.
        // Each stream is a temporary that closes at its semicolon, so the files are complete on
        // disk before anything reads them.
        for (const auto& po : ExportPo(m_file)) {
            std::ofstream(m_dir / po.name, std::ios::binary) << po.text;
        }
    }
    void TearDown() override { m_temp.reset(); }

    // As import reads the folder: the originals and their order from the template.
    std::string Imported() const {
        // The template's originals are used twice: to read the catalogs against and to order the
        // merged dictionary. The result is the text of the whole description with the new block in
        // it, so callers can compare or parse it like the shipped one.
        const TPotTemplate pot = ReadPot(TFolder(m_dir.string()));
        return m_file.TextWith(
            Merge(m_file, ReadPoDirectory(TFolder(m_dir.string()), pot.originals), pot.originals)
                .ToBlock());
    }

    std::unique_ptr<TTempFolder> m_temp;  // m_dir, made for each test
    std::filesystem::path m_dir;
    // The description as shipped. Tests leave it unchanged, as it is both what Merge starts from
    // and what the results are measured against.
    TDescriptionFile m_file;
};

TEST_F(PoRoundTripTest, ExportThenImportGivesTheSameDescriptionByteForByte) {
    // The dictionary's own code for the third language is "zn"; the folder names it zh_CN, and
    // import has to turn it back.
    EXPECT_THAT(Slurp(m_dir / "LINGUAS"), "de\nfr\nzh_CN\n");
    // Compares the full text, not the model, so a changed line width in the Base64 value or a
    // moved space elsewhere would fail here too.
    EXPECT_EQ(Imported(), Form9Description());
}

// Checks one edit at three depths: the parsed model, the bytes around the dictionary's value, and
// the texts of a window loaded from the result.
TEST_F(PoRoundTripTest, AChangedTranslationChangesExactlyThatEntryAndTheWindowShowsIt) {
    std::string po = Slurp(m_dir / "de.po");
    const std::string from = "msgstr \"Schließen\"";
    // If the exported file no longer held this msgstr, find would give npos and replace would
    // throw std::out_of_range, so the test cannot pass on an edit that never happened.
    po.replace(po.find(from), from.size(), "msgstr \"Zumachen\"");
    std::ofstream(m_dir / "de.po", std::ios::binary) << po;

    const std::string imported = Imported();
    const TDescriptionFile changed = TDescriptionFile::Parse("Form9.json", imported);
    TDictionaryLines expected = m_file.model;
    expected.languages[0].lines[1] = u"Close=Zumachen";
    EXPECT_EQ(changed.model, expected);
    // Nothing but the dictionary's value changed.
    EXPECT_EQ(imported.substr(0, m_file.binBegin), m_file.text.substr(0, m_file.binBegin));
    // Each text needs its own binEnd: a longer or shorter translation changes the length of the
    // Base64 value, so the same tail starts at a different offset in the two texts.
    EXPECT_EQ(imported.substr(changed.binEnd), m_file.text.substr(m_file.binEnd));

    // The locale service must be in place before the form is built, because the form chooses its
    // language while it loads. Declared first, it is also destroyed after the form.
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
    TForm9 form(TJsonDescription(imported, "Form9.json"));
    EXPECT_EQ(form.Button1->Text(), u"Zumachen");
    // The button's text was translated when the form loaded; this call looks the original up on
    // request. Both have to find the new entry.
    EXPECT_EQ(form.sTextManualF(u"Close"), u"Zumachen");
}

// Makes a Spanish catalog out of the French one, so the new file has a full header and messages
// and differs only in its language and one translation.
TEST_F(PoRoundTripTest, ANewLanguageIsAddedWithTheWindowsCodeForIt) {
    std::string po = Slurp(m_dir / "fr.po");
    // 12 is the length of "Language: fr", and the 8 in the next line that of "fermer" with its two
    // quotes. Including the quotes keeps the match to a whole string.
    po.replace(po.find("Language: fr"), 12, "Language: es");
    po.replace(po.find("\"fermer\""), 8, "\"cerrar\"");
    std::ofstream(m_dir / "es.po", std::ios::binary) << po;
    // Appending works because the exported LINGUAS ends in a line break: "es" becomes a fourth
    // line of its own. Without this entry the folder would hold es.po but not list it.
    std::ofstream(m_dir / "LINGUAS", std::ios::app) << "es\n";
    const TDescriptionFile changed = TDescriptionFile::Parse("Form9.json", Imported());
    // The three shipped languages keep their places and the new one follows them, in the order of
    // LINGUAS, hence index 3 for "es".
    ASSERT_EQ(changed.model.languages.size(), 4u);
    EXPECT_EQ(changed.model.languages[2].code, u"zn");  // back from zh_CN
    EXPECT_EQ(changed.model.languages[3].code, u"es");
    EXPECT_EQ(changed.model.languages[3].lines[1], u"Close=cerrar");
}

// The tool reads a description as the program does: a damaged one is refused at the same place,
// in the same words.
TEST(DescriptionFileTest, RefusesADamagedDescriptionAsTheProgramDoes) {
    // Each row gives a piece of the shipped description and what replaces its first occurrence.
    // Between them they bring an unknown property, values of the wrong type, an unknown class, a
    // negative width, a character that Base64 does not have, and a missing comma, so both the
    // syntax and the meaning of the text are covered.
    const std::pair<const char*, const char*> damages[] = {
        {R"("Caption": "Form9")", R"("Colour": "red")"},
        {R"("TabOrder": 6)", R"("TabOrder": "6")"},
        {R"("class": "TLabel")", R"("class": "TLable")"},
        {R"("OnClick": "btnEnClick")", R"("OnClick": 1)"},
        {R"("Size": {"Width": 249, "Height": 17})", R"("Size": {"Width": -1, "Height": 17})"},
        {"\"ResourcesBin\": [\n", "\"ResourcesBin\": [\n\"*\",\n"},
        {R"("name": "Form9",)", R"("name": "Form9")"},
    };
    for (const auto& [from, to] : damages) {
        // A fresh copy for each row, so that damages do not add up and the first one hide the
        // others.
        std::string text(Form9Description());
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), std::string_view(from).size(), to);
        // Stays empty if the program loads the damaged text; the tool's message would then differ
        // from it and the row fail on both sides.
        std::string program;
        try {
            TForm9 form(TJsonDescription(text, "Form9.json"));
            // ADD_FAILURE records the failure and goes on, where FAIL would return and leave the
            // remaining rows untried.
            ADD_FAILURE() << "the program loaded " << to;
        } catch (const DescriptionError& e) {
            // The program's exception carries position and reason apart, while the tool's holds
            // them in one message with the file name in front. The pieces are joined here in the
            // form name:line:column: reason.
            program = "Form9.json:" + std::to_string(e.Where().line) + ":" +
                      std::to_string(e.Where().column) + ": " + e.Reason();
        }
        try {
            TDescriptionFile::Parse("Form9.json", text);
            ADD_FAILURE() << "the tool read " << to;
        } catch (const UnreadableFileError& e) {
            EXPECT_EQ(e.what(), program);
        }
    }
}

// Each message knows the line of its msgstr, where a finding sends its translator: past
// comments that name a msgstr, an obsolete message, strings over several lines and a msgstr
// indented or written without a space.
// The top of the source tree is the folder above the PO folder, however the user spelt it: a
// wrong top reads the descriptions POTFILES.in lists from another tree, or none.
TEST(FolderAboveTest, IsTheFolderAboveAsAPathFromWhereTheToolRuns) {
    // A last part that is a name is dropped, and a trailing slash does not count. "." and ".."
    // cannot be dropped: "x/.." is the current folder, so the one above is "x/../..", while
    // cutting the last part would give "x", a folder below. The root has nothing above it and
    // gives itself.
    const std::pair<const char*, const char*> cases[] = {
        {"po", "."},  {"po/", "."}, {"./po", "."},   {"x/po", "x"},       {"/src/x/po", "/src/x"},
        {"/po", "/"}, {".", ".."},  {"..", "../.."}, {"x/..", "x/../.."}, {"/", "/"},
    };
    for (const auto& [dir, above] : cases) {
        EXPECT_EQ(FolderAbove(dir), above) << dir;
    }
    // The current folder adds no "./" in front, and the root no second slash, so the joined path
    // reads as a user would write it.
    EXPECT_EQ(PathFrom(".", "res/Form9.json"), "res/Form9.json");
    EXPECT_EQ(PathFrom("x", "res/Form9.json"), "x/res/Form9.json");
    EXPECT_EQ(PathFrom("/", "Form9.json"), "/Form9.json");
}

TEST(PoReaderTest, EachMessageKnowsTheLineOfItsTranslation) {
    // The numbers in the trailing comments are the lines of this text, and the expectations below
    // repeat some of them. A line added or removed here shifts the numbers of the messages after
    // it.
    const std::string po =
        "msgid \"\"\n"                                      // 1
        "msgstr \"\"\n"                                     // 2
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"  // 3
        "\"Language: de\\n\"\n"                             // 4
        "\n"
        "# msgstr \"in a comment\"\n"  // 6
        "msgid \"Close\"\n"
        "msgstr \"Schließen\"\n"  // 8
        "\n"
        "#~ msgid \"Gone\"\n"
        "#~ msgstr \"Weg\"\n"  // 11
        "\n"
        "msgid \"\"\n"
        "\"A long \"\n"
        "\"text\"\n"
        "  msgstr \"\"\n"  // 16
        "\"Ein langer \"\n"
        "\"Text\"\n"
        "\n"
        "msgid \"Open\"\n"
        "msgstr\"Öffnen\"\n";  // 21
    const TPoCatalog catalog = ReadPoCatalog("de.po", po, "de");
    std::vector<std::pair<std::string, size_t>> lines;
    for (const auto& message : catalog.messages) {
        lines.emplace_back(message.msgid, message.line);
    }
    // Five messages go in and three come out: the header and the obsolete "Gone" are not listed.
    // The line is where msgstr stands, so "Close" gives 8 and not 7, and "A long text" gives 16,
    // not 13 where its msgid starts nor 17 where its translation's first words are.
    EXPECT_THAT(lines, ElementsAre(std::pair<std::string, size_t>{"Close", 8},
                                   std::pair<std::string, size_t>{"A long text", 16},
                                   std::pair<std::string, size_t>{"Open", 21}));
}

// PO folders as translators' tools leave them; each row edits the exported folder and gives the
// "de" entries that import makes of it.
struct PoFolderCase {
    const char* name;
    const char* file;  // the file edited
    const char* from;  // text replaced ("" appends `to`)
    const char* to;
    // The complete list expected for "de", in the order of the originals, so a row also shows that
    // the untouched entries stayed.
    std::vector<std::u16string> de;

    // GoogleTest finds this friend through the type of its argument and uses it wherever it prints
    // a row. Without it, a failure would show the raw bytes of the struct instead of the row's
    // name.
    friend void PrintTo(const PoFolderCase& c, std::ostream* os) { *os << c.name; }
};

// The exported folder comes from PoRoundTripTest, which is already a ::testing::Test.
// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base.
class PoFolderTest : public PoRoundTripTest, public ::testing::WithParamInterface<PoFolderCase> {};

TEST_P(PoFolderTest, ImportsWhatTheTranslatorMeant) {
    const PoFolderCase& c = GetParam();
    std::string text = Slurp(m_dir / c.file);
    // An empty `from` needs its own branch: find("") matches at position 0, so the replacement
    // would go to the start of the file instead of its end.
    if (*c.from == '\0') {
        text += c.to;
    } else {
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), std::string_view(c.from).size(), c.to);
    }
    std::ofstream(m_dir / c.file, std::ios::binary) << text;
    // The rows edit de.po or LINGUAS but leave the template alone, so the originals can be taken
    // from m_file directly.
    const TDictionaryLines merged =
        Merge(m_file, ReadPoDirectory(TFolder(m_dir.string()), m_file.model.originals));
    EXPECT_EQ(merged.languages[0].lines, c.de);
    // Guards the LINGUAS row above all: codes on one line, indented codes and comments must still
    // give the same three languages, none lost and none made out of a comment's words.
    EXPECT_EQ(merged.languages.size(), m_file.model.languages.size());
    // Warnings are allowed, since the shipped "zn" brings one and an untranslated message leaves
    // an original without an entry.
    EXPECT_FALSE(HasErrors(Lint(m_file, merged)));
}

// The "de" entries of the shipped description, in the order of its originals; a changed
// translation there has to be changed here. The row table below copies this list during static
// initialization, which runs in the order of definition, so it must stay above the table.
const std::vector<std::u16string> kShippedDe{
    u"This text will be translated=Dieser Text wird \u00fcbersetzt",
    u"Close=Schlie\u00dfen",
    u"Switch Language=Sprache umschalten",
    u"This text is translated manual=Dieser Text wird manuell \u00fcbersetzt",
};

// Gives the shipped entries with one of them replaced, or removed when `entry` is null. `line`
// must be a valid index: with 1 and null, "Close" goes and "Switch Language" moves up to index 1.
std::vector<std::u16string> ShippedDeWith(size_t line, const char16_t* entry) {
    std::vector<std::u16string> lines = kShippedDe;
    if (entry == nullptr) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
    } else {
        lines[line] = entry;
    }
    return lines;
}

// An empty msgstr and one equal to its msgid are kept apart: the first removes the entry, the
// second leaves "Close=Close". In the split message the pieces are joined with nothing between
// them, so "Sprache " must bring its own space to give the shipped entry again.
const PoFolderCase kPoFolderCases[] = {
    // An obsolete message is no message, even a fuzzy one or one with a context.
    {"ObsoleteFuzzyMessage", "de.po", "", "\n#, fuzzy\n#~ msgid \"Old\"\n#~ msgstr \"Alt\"\n",
     kShippedDe},
    {"ObsoleteMessageWithAContext", "de.po", "",
     "\n#~ msgctxt \"button\"\n#~ msgid \"Close\"\n#~ msgstr \"Zu\"\n", kShippedDe},
    {"ObsoleteMessageOfNoOriginal", "de.po", "", "\n#~ msgid \"Gone\"\n#~ msgstr \"Weg\"\n",
     kShippedDe},
    {"LinguasWithCommentsAndBlankLines", "LINGUAS", "de\nfr\nzh_CN\n",
     "# the window's languages\n\n  de   # German\n\n\tfr zh_CN\n#\n", kShippedDe},
    {"UntranslatedMessageDropsItsEntry", "de.po", "msgstr \"Schlie\u00dfen\"", "msgstr \"\"",
     ShippedDeWith(1, nullptr)},
    {"TranslationEqualToItsOriginal", "de.po", "msgstr \"Schlie\u00dfen\"", "msgstr \"Close\"",
     ShippedDeWith(1, u"Close=Close")},
    {"MessageSplitOverLines", "de.po", "msgstr \"Sprache umschalten\"",
     "msgstr \"\"\n\"Sprache \"\n\"umschalten\"", kShippedDe},
};

// GoogleTest builds test names from these strings, so the names in the rows must be unique within
// the table and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Folders, PoFolderTest, ::testing::ValuesIn(kPoFolderCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A description with one label "Close" and the dictionary `block`.
TDescriptionFile Described(const TBlockTexts& block) {
    // The button is marked AutoTranslate false because its "en" is not among the rows' originals;
    // as a text to translate it would add an error to rows that test something else. The label's
    // width of 40 is what the fit rule is measured against.
    return TDescriptionFile::Parse("test.json",
                                   R"({ "class": "TForm9", "name": "Form9", "components": [
  { "class": "TLabel", "name": "Label1", "properties": { "Text": "Close", "Size": { "Width": 40, "Height": 17 } } },
  { "class": "TButton", "name": "btnEn", "properties": { "Text": "en", "AutoTranslate": false } },
  { "class": "TLang", "name": "Lang1", "properties": { "ResourcesBin": ")" +
                                       EncodeBase64(WriteDictionaryBlock(block)) + R"(" } } ] })");
}

// One dictionary that breaks a rule, with the level and the wording of the finding expected for
// it. `message` need only be a part of the finding's text.
struct LintCase {
    const char* name;
    TDictionaryLines model;
    TFindingLevel level;
    const char* message;

    friend void PrintTo(const LintCase& c, std::ostream* os) { *os << c.name; }
};

class LintTest : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintTest, FindsWhatTheProgramWouldReadOtherwiseThanMeant) {
    const auto& c = GetParam();
    // The description holds the same dictionary in its written form, but reading that back need
    // not give c.model again: an entry with a line break would come back as two lines.
    const TDescriptionFile file = Described(c.model.ToBlock());
    // The translation does not fit when it is longer than five characters.
    const TFitMeasure measure = [](const TControlText& control, const std::u16string& text) {
        // Counts 8 pixels for each UTF-16 unit. "Close" needs 5 * 8 = 40 and just fits the label's
        // 40; "Schließen" needs 9 * 8 = 72, the numbers the DoesNotFit row expects.
        return TFit{static_cast<int>(text.size()) * 8, control.width};
    };
    std::vector<std::string> found;
    // Lints c.model as it stands in the row, not file.model, so that faults the written block
    // cannot carry still reach the rules.
    for (const auto& finding : Lint(file, c.model, measure)) {
        found.push_back(Format(finding));
    }
    // The level is matched with the colons around it, so that the words "error" or "warning"
    // inside a message cannot satisfy it.
    const std::string level = c.level == TFindingLevel::Error ? ": error: " : ": warning: ";
    // Dictionary findings point at ResourcesBin (4:72), those of a control at its text (2:66).
    EXPECT_THAT(found,
                Contains(AllOf(StartsWith("test.json:"), HasSubstr(level), HasSubstr(c.message))));
}

// Each row breaks one rule; originals first, then each language's code and entry lines.
using Language = TDictionaryLines::TLanguage;
// Shared by many rows as their only original, the text of the label in Described(), so that the
// rule about marked texts does not apply to them. Defined before the tables that copy it during
// static initialization.
const std::vector<std::u16string> kClose{u"Close"};

// Limits are tried just past their edge where that is cheap: a translation may have 4 * 5 + 64 =
// 84 characters for "Close", so the row uses 85. Strings with a NUL are built with their length, 9
// for "Close=Z", NUL, "u", because a constructor given only the pointer would stop at the NUL and
// the row would test nothing.
const LintCase kLintCases[] = {
    {"EqualsInAnOriginal",
     {{u"Close", u"a=b"}, {Language{u"de", {u"Close=Zu", u"a=b=c"}}}},
     TFindingLevel::Error,
     "the original \"a=b\" holds \"=\": no entry can ever match it"},
    // Only a PO file can bring one: the block's reader would have split the line.
    {"LineBreakInATranslation",
     {kClose, {Language{u"de", {u"Close=Z\nu"}}}},
     TFindingLevel::Error,
     "the entry for \"Close\" holds a line break"},
    {"DuplicateOriginal",
     {kClose, {Language{u"de", {u"Close=Zu", u"Close=Schlie\u00dfen"}}}},
     TFindingLevel::Error,
     "\"Close\" has more than one entry: only the first is ever used"},
    {"RepeatedCode",
     {kClose, {Language{u"de", {u"Close=Zu"}}, Language{u"DE", {u"Close=Zu"}}}},
     TFindingLevel::Error,
     "the language code \"DE\" repeats \"de\""},
    {"SameTranslationTwice",
     {{u"Close", u"Exit"}, {Language{u"de", {u"Close=Zu", u"Exit=Zu"}}}},
     TFindingLevel::Error,
     "has the same translation \"Zu\" as the entry for \"Close\""},
    {"TranslationIsAnotherOriginal",
     {{u"Close", u"Exit"}, {Language{u"de", {u"Close=Exit", u"Exit=Aus"}}}},
     TFindingLevel::Error,
     "the translation of \"Close\" is \"Exit\", another original"},
    {"UnpairedSurrogate",
     {kClose, {Language{u"de", {std::u16string(u"Close=Z") + u'\xd800'}}}},
     TFindingLevel::Error,
     "holds an unpaired surrogate"},
    {"EntryWithoutOriginal",
     {kClose, {Language{u"de", {u"Close=Zu", u"Open=Auf"}}}},
     TFindingLevel::Warning,
     "the entry for \"Open\" is not among the originals"},
    {"OriginalWithoutEntry",
     {{u"Close", u"Open"}, {Language{u"de", {u"Close=Zu"}}}},
     TFindingLevel::Warning,
     "the original \"Open\" has no entry: it stays English"},
    {"EmptyTranslation",
     {kClose, {Language{u"de", {u"Close="}}}},
     TFindingLevel::Warning,
     "the entry for \"Close\" has an empty translation"},
    {"CodeIsNoIso639Name",
     {kClose, {Language{u"zn", {u"Close=Zu"}}}},
     TFindingLevel::Warning,
     "the language code \"zn\" is not an ISO 639 name"},
    {"MarkedTextNotAnOriginal",
     {{u"Open"}, {}},
     TFindingLevel::Error,
     "the text \"Close\" of Label1 is not among the originals: run langswitch-dict update, then "
     "import"},
    {"DoesNotFit",
     {kClose, {Language{u"de", {u"Close=Schlie\u00dfen"}}}},
     TFindingLevel::Error,
     "the \"de\" translation \"Schließen\" does not fit Label1: 72 px needed, 40 px there"},
    {"NoEntryLine",
     {kClose, {Language{u"de", {u"Close=Zu", u"stray"}}}},
     TFindingLevel::Warning,
     "the line \"stray\" has no \"=\" and is no entry"},
    {"NoOriginalPart",
     {kClose, {Language{u"de", {u"Close=Zu", u"=Zu"}}}},
     TFindingLevel::Error,
     "the entry \"=Zu\" has no original part and can never match"},
    {"NulInATranslation",
     {kClose, {Language{u"de", {std::u16string(u"Close=Z\0u", 9)}}}},
     TFindingLevel::Error,
     "the entry for \"Close\" holds a NUL character, which a PO file cannot carry"},
    {"NulInAnOriginal",
     {{std::u16string(u"Cl\0se", 5)}, {}},
     TFindingLevel::Error,
     "the original \"Cl\\0se\" holds a NUL character"},
    {"TextTooLong",
     {{std::u16string(5000, u'x')}, {}},
     TFindingLevel::Error,
     "is 5000 characters long, more than the 4096 a text may be"},
    {"TranslationFarLonger",
     {kClose, {Language{u"de", {u"Close=" + std::u16string(85, u'x')}}}},
     TFindingLevel::Error,
     "is 85 characters long, far longer than the original's 5 (at most 4 times as long and 64 "
     "more)"},
    {"EmptyOriginal",
     {{u"Close", u""}, {}},
     TFindingLevel::Error,
     "an original is empty: its PO message would be taken for the file's header"},
    {"OriginalListedTwice",
     {{u"Close", u"Close"}, {}},
     TFindingLevel::Error,
     "the original \"Close\" is listed twice: its PO message would be given twice"},
    {"ControlCharacter",
     {kClose, {Language{u"de", {u"Close=Zu\x1b[2J"}}}},
     TFindingLevel::Error,
     "holds the control character U+001B, which the window does not show and a terminal acts on"},
    {"Tab",
     {kClose, {Language{u"de", {u"Close=Z\tu"}}}},
     TFindingLevel::Error,
     "holds the control character U+0009"},
    {"Delete", {{u"Cl\x7fose"}, {}}, TFindingLevel::Error, "holds the control character U+007F"},
    {"NextLine",
     {kClose, {Language{u"de", {u"Close=Z\x85u"}}}},
     TFindingLevel::Error,
     "holds U+0085, which the window shows as a line break"},
    {"LineSeparator",
     {kClose, {Language{u"de", {u"Close=Zu\u2028machen"}}}},
     TFindingLevel::Error,
     "holds U+2028, which the window shows as a line break"},
    {"ParagraphSeparator",
     {kClose, {Language{u"de", {u"Close=Zu\u2029"}}}},
     TFindingLevel::Error,
     "holds U+2029, which the window shows as a line break"},
    {"DirectionOverride",
     {kClose, {Language{u"de", {u"Close=\u202eneßeilhcS"}}}},
     TFindingLevel::Error,
     "holds U+202E, a bidirectional control that reorders the text around it"},
    {"DirectionEmbedding",
     {kClose, {Language{u"de", {u"Close=\u202aZu"}}}},
     TFindingLevel::Error,
     "holds U+202A, a bidirectional control"},
    {"DirectionIsolate",
     {kClose, {Language{u"de", {u"Close=Zu\u2069"}}}},
     TFindingLevel::Error,
     "holds U+2069, a bidirectional control"},
    {"ByteOrderMarkInACode",
     {kClose, {Language{u"\ufeffde", {u"Close=Zu"}}}},
     TFindingLevel::Error,
     "holds U+FEFF, an invisible byte order mark"},
    {"LoneCarriageReturn",
     {kClose, {Language{u"de", {u"Close=Z\ru"}}}},
     TFindingLevel::Error,
     "the entry for \"Close\" holds a line break"},
    {"CodeThatReadsBackAsAnother",
     {kClose, {Language{u"zh_CN", {u"Close=Zu"}}}},
     TFindingLevel::Error,
     "the language code \"zh_CN\" is written to zh_CN.po, which reads back as \"zn\""},
};

INSTANTIATE_TEST_SUITE_P(Dictionaries, LintTest, ::testing::ValuesIn(kLintCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Beside each rule, a dictionary that comes close to breaking it and must not be flagged.
struct CleanCase {
    const char* name;
    TDictionaryLines model;
    const char* notSaid;  // no finding may say this

    friend void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.name; }
};

class LintCleanTest : public ::testing::TestWithParam<CleanCase> {};

// Fails on a finding of level error, whatever it says, and on a warning that contains the row's
// phrase. Other warnings may come: "Close=" is rightly reported as an empty translation, but must
// not be called an entry without an original part.
TEST_P(LintCleanTest, DoesNotFlagWhatTheProgramReadsAsMeant) {
    const auto& c = GetParam();
    const TDescriptionFile file = Described(c.model.ToBlock());
    // No measure is passed, as widths are not the matter here: the 84 characters of
    // LongestTranslation could hardly go on a label 40 pixels wide.
    for (const auto& finding : Lint(file, c.model)) {
        EXPECT_EQ(finding.level, TFindingLevel::Warning) << Format(finding);
        EXPECT_THAT(finding.message, ::testing::Not(HasSubstr(c.notSaid))) << Format(finding);
    }
}

// Holds the near side of the limits: 84 characters for an original of 5, 4 * 100 + 64 = 464 for
// one of 100, and 4096 for a text. The character rows do the same for ranges: U+2027 comes just
// before the line separator U+2028, U+206A just after the last isolate U+2069, and U+00A0 just
// after the C1 controls.
const CleanCase kCleanCases[] = {
    {"EqualsInATranslation", {kClose, {Language{u"de", {u"Close=a=b"}}}}, "holds \"=\""},
    {"SameOriginalInTwoLanguages",
     {kClose, {Language{u"de", {u"Close=Zu"}}, Language{u"fr", {u"Close=Zu"}}}},
     "more than one entry"},
    {"RelatedCodes",
     {kClose, {Language{u"de", {u"Close=Zu"}}, Language{u"de_CH", {u"Close=Zue"}}}},
     "repeats"},
    {"SameTranslationInTwoLanguages",
     {{u"Close", u"Exit"}, {Language{u"de", {u"Close=Zu"}}, Language{u"nl", {u"Exit=Zu"}}}},
     "the same translation"},
    {"TranslationIsItsOwnOriginal",
     {{u"Close", u"OK"}, {Language{u"de", {u"Close=Zu", u"OK=OK"}}}},
     "another original"},
    {"SurrogatePair", {kClose, {Language{u"de", {u"Close=\U0001F512"}}}}, "surrogate"},
    {"LongestText", {{u"Close", std::u16string(4096, u'x')}, {}}, "characters long"},
    {"LongestTranslation",
     {kClose, {Language{u"de", {u"Close=" + std::u16string(84, u'x')}}}},
     "far longer"},
    {"LongTranslationOfALongOriginal",
     {{u"Close", std::u16string(100, u'o')},
      {Language{u"de", {std::u16string(100, u'o') + u"=" + std::u16string(464, u'x')}}}},
     "far longer"},
    {"ChineseAsZn", {kClose, {Language{u"zn", {u"Close=\u5173"}}}}, "reads back"},
    {"UpperCaseCode", {kClose, {Language{u"DE", {u"Close=Zu"}}}}, "malformed"},
    {"EmptyTranslation", {kClose, {Language{u"de", {u"Close="}}}}, "no original part"},
    // Next to the controls and the direction marks that lint refuses.
    {"LeftToRightMark", {kClose, {Language{u"de", {u"Close=Zu\u200e"}}}}, "holds"},
    {"NoBreakSpace", {kClose, {Language{u"de", {u"Close=Zu\u00a0machen"}}}}, "holds"},
    {"SpaceBeforeTheSeparators", {kClose, {Language{u"de", {u"Close=Zu\u2027"}}}}, "holds"},
    {"AfterTheIsolates", {kClose, {Language{u"de", {u"Close=Zu\u206a"}}}}, "holds"},
    {"LastC1Neighbour", {kClose, {Language{u"de", {u"Close=Zu\u00a1"}}}}, "holds"},
    {"Space", {kClose, {Language{u"de", {u"Close=Z u"}}}}, "holds"},
};

INSTANTIATE_TEST_SUITE_P(Dictionaries, LintCleanTest, ::testing::ValuesIn(kCleanCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LintShippedTest, TheShippedDictionaryHasWarningsOnly) {
    const TDescriptionFile file =
        TDescriptionFile::Parse("Form9.json", std::string(Form9Description()));
    std::vector<std::string> found;
    // The description is linted against its own dictionary, with nothing imported. ElementsAre
    // with one matcher below asks for exactly one finding, so a further warning fails the test as
    // well.
    for (const auto& finding : Lint(file, file.model)) {
        found.push_back(Format(finding));
    }
    // "zn" is the window's own code for Chinese: no locale names it, which the window wants.
    EXPECT_THAT(found,
                ElementsAre(HasSubstr("warning: the language code \"zn\" is not an ISO 639 name")));
}

// Runs the built tool as a separate process, so that its exit status and what it prints are tested
// along with its work on the files.
TToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& outputs) {
    // Set in this process for the child to inherit, and it stays set for the tests that run
    // afterwards. The last argument overwrites a value that is already there.
    setenv("LANGUAGE", "en", 1);  // the English messages, whatever the locale of the tests' run
    std::vector<std::string> command{LANGSWITCH_DICT_TOOL};
    command.insert(command.end(), args.begin(), args.end());
    return RunProgram(command, outputs);
}

// Every file under `dir` and its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    // A map sorted by path, so two snapshots compare equal whatever order the directory iterator
    // gives.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        // Paths are kept relative to `dir`. Folders get an entry too, so one that was created or
        // removed shows up even if it is empty.
        files[entry.path().lexically_relative(dir).string()] =
            entry.is_regular_file() ? Slurp(entry.path()) : "(folder)";
    }
    return files;
}

// Where a bad language code comes from: a LINGUAS entry or a PO header (on import), or the
// description itself (on lint and export).
enum class CodePlace { Linguas, PoHeader, DescriptionLint, DescriptionExport };

// The strings are owned here, unlike in the other row types, because BadCodeCases() composes them
// at run time and its local strings are gone when the rows are used.
struct BadCodeCase {
    std::string name;
    CodePlace place;
    std::string code;
    // What the one line must be after "langswitch-dict: " ($DIR: the work folder, $BIN: the
    // place of the dictionary in the description).
    std::string line;

    friend void PrintTo(const BadCodeCase& c, std::ostream* os) { *os << c.name; }
};

// Sets up a work folder with the exported PO files in "po" and an empty target for export. The
// description itself is written by the test, once the row has had its say about the language code.
class BadLanguageCodeTest : public ::testing::TestWithParam<BadCodeCase> {
protected:
    void SetUp() override {
        m_temp = std::make_unique<TTempFolder>("langswitch-dict-code");
        m_dir = m_temp->Path();
        std::filesystem::create_directories(m_dir / "po");
        // Export's target lies two levels down so that a code such as "../x", if it did become
        // part of a path, would write into "out". That is still inside m_dir, where the snapshots
        // would show it.
        std::filesystem::create_directories(m_dir / "out" / "sub");
        m_file = TDescriptionFile::Parse("Form9.json", std::string(Form9Description()));
        for (const auto& po : ExportPo(m_file)) {
            std::ofstream(m_dir / "po" / po.name, std::ios::binary) << po.text;
        }
    }
    void TearDown() override { m_temp.reset(); }

    std::unique_ptr<TTempFolder> m_temp;  // m_dir, made for each test
    std::filesystem::path m_dir;
    TDescriptionFile m_file;
};

// A code that is no language tag never becomes part of a path, wherever it comes from: the tool
// refuses it with status 1 and one line naming the place, and leaves the description and every
// folder as they were.
TEST_P(BadLanguageCodeTest, IsRefusedWithOneLineAndNothingChanges) {
    const BadCodeCase& c = GetParam();
    const std::filesystem::path description = m_dir / "Form9.json";
    const std::string po = (m_dir / "po").string();
    TDictionaryLines model = m_file.model;
    // The arguments for both import cases; the lint and export cases below replace them.
    std::vector<std::string> args{"import", po, description.string()};
    switch (c.place) {
        case CodePlace::Linguas:
            std::ofstream(m_dir / "po" / "LINGUAS", std::ios::app) << c.code << "\n";
            break;
        case CodePlace::PoHeader: {
            std::string text = Slurp(m_dir / "po" / "de.po");
            // 12 is the length of "Language: de". Only the code changes, so the header keeps its
            // lines and the message can name the line of this field.
            text.replace(text.find("Language: de"), 12, "Language: " + c.code);
            std::ofstream(m_dir / "po" / "de.po", std::ios::binary) << text;
            break;
        }
        case CodePlace::DescriptionLint:
            // Language 0 is "de". The code is put in the model and reaches the tool through the
            // description written below.
            model.languages[0].code = U16(c.code);
            args = {"lint", description.string()};
            break;
        case CodePlace::DescriptionExport:
            model.languages[0].code = U16(c.code);
            args = {"export", (m_dir / "out" / "sub").string(), description.string()};
            break;
    }
    // Written in all four cases. For the import cases the model is unchanged, and the tool must
    // leave this file as it is although the folder it reads is bad.
    std::ofstream(description, std::ios::binary) << m_file.TextWith(model.ToBlock());
    // Taken after the last edit of the test's own and before the tool runs, so a difference at the
    // end can only come from the tool.
    const auto before = Snapshot(m_dir);

    // The outputs go beside the work folder, not into it, so that they cannot appear as a change
    // in the second snapshot.
    const TToolRun run = RunTool(args, m_dir.parent_path());
    EXPECT_EQ(run.status, 1) << run.err;
    std::string line = c.line;
    // m_file's position is good for the rewritten description too, since the text in front of the
    // dictionary's value is the same in both.
    const std::string bin = description.string() + ":" + std::to_string(m_file.binWhere.line) +
                            ":" + std::to_string(m_file.binWhere.column);
    for (const auto& [name, value] : {std::pair{"$DIR", m_dir.string()}, std::pair{"$BIN", bin}}) {
        // Replaces each occurrence, searching from the front again after each one. It ends only as
        // long as the inserted value does not itself contain the placeholder.
        for (size_t at; (at = line.find(name)) != std::string::npos;) {
            line.replace(at, std::string_view(name).size(), value);
        }
    }
    if (c.place == CodePlace::DescriptionLint) {
        // A finding goes to stdout with the others, and the summary counts it.
        EXPECT_THAT(run.out, HasSubstr(line + "\n")) << run.out;
        EXPECT_THAT(run.out, HasSubstr("\n1 error,")) << run.out;
    } else {
        // Compares the whole of stderr, so a second line or a missing line break fails as much as
        // a wrong word.
        EXPECT_EQ(run.err, "langswitch-dict: " + line + "\n");
    }
    EXPECT_EQ(Snapshot(m_dir), before);
}

// Crosses six bad codes with the four places they can come from. The empty code is left out for
// LINGUAS, which gives 6 * 4 - 1 = 23 rows, each with the exact line the tool should print.
std::vector<BadCodeCase> BadCodeCases() {
    const std::string rule(kLanguageTagRule);
    const std::pair<const char*, std::string> codes[] = {
        {"Parent", "../x"},
        {"Slash", "a/b"},
        {"Absolute", "/abs"},
        {"Empty", ""},
        {"OverLong", "sr_RS@abcdefghijklmnopqrstuvwxyz0"},  // 33 characters
        {"NonAscii", "d\xc3\xa9"},
    };
    std::vector<BadCodeCase> cases;
    for (const auto& [name, code] : codes) {
        const std::string quoted = "\"" + code + "\"";
        // The wording for a code found in the description is taken from the library, so those rows
        // test where the message points and what stands before it. The two import messages are
        // spelt out here in full.
        const std::string malformed = MalformedCodeMessage(code);
        // An empty word is no LINGUAS entry at all.
        if (!code.empty()) {
            cases.push_back({std::string("Linguas") + name, CodePlace::Linguas, code,
                             "$DIR/po/LINGUAS:4: " + quoted + " is not a language code: " + rule});
        }
        cases.push_back({std::string("PoHeader") + name, CodePlace::PoHeader, code,
                         "$DIR/po/de.po:10: the header's Language " + quoted +
                             " is not a language code: " + rule});
        // Lint reports a finding, with its level after the place; export stops with the bare
        // message. The two rows differ in that word alone.
        cases.push_back({std::string("Lint") + name, CodePlace::DescriptionLint, code,
                         "$BIN: error: " + malformed});
        cases.push_back({std::string("Export") + name, CodePlace::DescriptionExport, code,
                         "$BIN: " + malformed});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Codes, BadLanguageCodeTest, ::testing::ValuesIn(BadCodeCases()),
                         [](const auto& row) { return row.param.name; });

// What the tool makes of a dictionary must read back: its own export, imported again, gives the
// description byte for byte, or lint says why it cannot.
enum class ReadBack { Exactly, LintError };

// `expected` says which of two outcomes the dictionary must have. There is no third: one that
// neither reads back exactly nor draws an error from lint is the failure these rows look for.
struct RoundTripCase {
    const char* name;
    TDictionaryLines model;
    ReadBack expected;

    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class ExportReadBackTest : public ::testing::TestWithParam<RoundTripCase> {};

// A description of the dictionary `block` alone, with no control whose texts would count.
TDescriptionFile DictionaryAlone(const TBlockTexts& block) {
    return TDescriptionFile::Parse("test.json",
                                   R"({ "class": "TForm9", "name": "Form9", "components": [
  { "class": "TLang", "name": "Lang1", "properties": { "ResourcesBin": ")" +
                                       EncodeBase64(WriteDictionaryBlock(block)) + R"(" } } ] })");
}

TEST_P(ExportReadBackTest, ReadsBackExactlyOrLintSaysWhyNot) {
    const RoundTripCase& c = GetParam();
    // From here on file.model is used, the dictionary as the description's reader gives it, since
    // that is what a user's export would start from.
    const TDescriptionFile file = DictionaryAlone(c.model.ToBlock());
    if (c.expected == ReadBack::LintError) {
        // Export is not tried for these rows; it is enough that lint reports an error before
        // anyone relies on the files.
        EXPECT_TRUE(HasErrors(Lint(file, file.model)));
        return;
    }
    EXPECT_FALSE(HasErrors(Lint(file, file.model)));
    const TTempFolder temp("langswitch-dict-readback");
    const std::filesystem::path& dir = temp.Path();
    for (const auto& po : ExportPo(file)) {
        std::ofstream(dir / po.name, std::ios::binary) << po.text;
    }
    // As import reads them: the originals and their order from the template.
    const TPotTemplate pot = ReadPot(TFolder(dir.string()));
    // Merge gets the description besides the catalogs. The rows ask for more than the messages
    // say: entries out of order, a stray line and an entry for no original must all come back in
    // their places.
    const std::string back = file.TextWith(
        Merge(file, ReadPoDirectory(TFolder(dir.string()), pot.originals), pot.originals)
            .ToBlock());
    // Both sides went through Base64, so one differing character in a line, or two lines in
    // another order, is enough to fail.
    EXPECT_EQ(back, file.text);
}

// Two originals, so that the rows can test the order of entries and leave one of them without a
// translation. Like kClose, it has to be defined before the table that copies it.
const std::vector<std::u16string> kTwo{u"Close", u"Open"};

// The Shipped row parses the description during static initialization, before any test runs; an
// exception there would end the program instead of failing one test. "zn" reads back because it is
// written as zh_CN and turned back, and for the same reason a dictionary that itself says "zh_CN"
// comes back changed and needs an error.
const RoundTripCase kReadBackCases[] = {
    {"Shipped", TDescriptionFile::Parse("Form9.json", std::string(Form9Description())).model,
     ReadBack::Exactly},
    {"Untranslated", {kTwo, {Language{u"de", {u"Close=", u"Open=Auf"}}}}, ReadBack::Exactly},
    {"EntriesOutOfOrder", {kTwo, {Language{u"de", {u"Open=Auf", u"Close=Zu"}}}}, ReadBack::Exactly},
    {"LinesNoMessageStandsFor",
     {kTwo, {Language{u"de", {u"stray", u"Help=Hilfe", u"Close=Zu", u"Open=Auf"}}}},
     ReadBack::Exactly},
    {"OriginalWithoutEntry", {kTwo, {Language{u"de", {u"Open=Auf"}}}}, ReadBack::Exactly},
    {"EmptyEntryList", {kTwo, {Language{u"de", {}}}}, ReadBack::Exactly},
    {"NoOriginals", {{}, {Language{u"de", {u"Close=Zu"}}}}, ReadBack::Exactly},
    {"Escapes", {kTwo, {Language{u"de", {u"Close=\"Zu\" \\", u"Open=a=b"}}}}, ReadBack::Exactly},
    {"OutsideTheBasicPlane", {kTwo, {Language{u"de", {u"Close=\U0001F512"}}}}, ReadBack::Exactly},
    {"SameAsTheOriginal", {kTwo, {Language{u"de", {u"Close=Close"}}}}, ReadBack::Exactly},
    {"ChineseAsZn", {kTwo, {Language{u"zn", {u"Close=\u5173"}}}}, ReadBack::Exactly},
    {"UpperCaseCode", {kTwo, {Language{u"DE", {u"Close=Zu"}}}}, ReadBack::Exactly},
    {"ChineseAsZhCN", {kTwo, {Language{u"zh_CN", {u"Close=\u5173"}}}}, ReadBack::LintError},
    {"BothZnAndZhCN",
     {kTwo, {Language{u"zn", {u"Close=\u5173"}}, Language{u"zh_CN", {u"Close=\u5173"}}}},
     ReadBack::LintError},
    {"CodeTwice",
     {kTwo, {Language{u"de", {u"Close=Zu"}}, Language{u"de", {u"Close=Aus"}}}},
     ReadBack::LintError},
    {"NulInATranslation",
     {kTwo, {Language{u"de", {std::u16string(u"Close=Z\0u", 9)}}}},
     ReadBack::LintError},
    {"NulInAnOriginal", {{std::u16string(u"Cl\0se", 5)}, {}}, ReadBack::LintError},
    {"SecondEntry", {kTwo, {Language{u"de", {u"Close=Zu", u"Close=Aus"}}}}, ReadBack::LintError},
    {"OriginalTwice", {{u"Close", u"Close"}, {}}, ReadBack::LintError},
    {"EmptyOriginal", {{u"Close", u""}, {}}, ReadBack::LintError},
    {"UnpairedSurrogate",
     {kTwo, {Language{u"de", {std::u16string(u"Close=Z") + u'\xd800'}}}},
     ReadBack::LintError},
};

INSTANTIATE_TEST_SUITE_P(Dictionaries, ExportReadBackTest, ::testing::ValuesIn(kReadBackCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What the tool prints of a contributor's text never acts on the terminal it is shown in.
TEST(PrintableTest, EscapesWhatWouldActOnTheTerminal) {
    const std::pair<std::string, std::string> cases[] = {
        {"Schlie\xc3\x9f"
         "en \xe6\x9c\x80",
         "Schlie\xc3\x9f"
         "en \xe6\x9c\x80"},  // shown as it is
        {"\x1b]0;pwned\x07\x1b[2J", "\\033]0;pwned\\007\\033[2J"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {std::string("\0\x1f\x7f", 3), "\\000\\037\\177"},
        {"\xc2\x85\xc2\x9f\xc2\xa0", "\\u0085\\u009f\xc2\xa0"},  // C1, then a no-break space
        {"\xe2\x80\xa8\xe2\x80\xa9", "\\u2028\\u2029"},
        {"\xe2\x80\xaa\xe2\x80\xae\xe2\x81\xa6\xe2\x81\xa9", "\\u202a\\u202e\\u2066\\u2069"},
        {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\\u2029\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},  // the neighbours stay
        {"\xef\xbb\xbf"
         "de",
         "\\ufeffde"},
        // Bytes that are not UTF-8: a lone continuation, a cut sequence, an overlong form, a
        // surrogate, a code point past U+10FFFF.
        {"\x80x\xe6\x9c", "\\x80x\\xe6\\x9c"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xf0\x9f\x94\x92", "\xf0\x9f\x94\x92"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Printable(text), shown) << shown;
    }
}

TEST(TableTest, ShowsEveryTextEscapedAndTheColumnsAsWideAsTheyShow) {
    const TDictionaryLines model{{u"Close", u"Open\x1b[2J"},
                                 {Language{u"de", {u"Close=\u202eZu", u"Open\x1b[2J=Auf"}},
                                  Language{u"zn", {u"Close=\u5173"}}}};
    EXPECT_EQ(DictionaryTable(model),
              "| original    | de       | zn |\n"
              "|-------------|----------|----|\n"
              "| Close       | \\u202eZu | \u5173 |\n"
              "| Open\\033[2J | Auf      | -  |\n");
}

// A dictionary rewritten in a description keeps the value's layout, whatever its lines are:
// never a line of no characters, which would never end.
TEST(TextWithTest, LaysOutTheNewDictionaryAsTheValueWasAndReadsBack) {
    const TDescriptionFile shipped =
        TDescriptionFile::Parse("Form9.json", std::string(Form9Description()));
    // The shipped dictionary again as one unbroken string, to be cut anew in each layout below.
    const std::string base64 = EncodeBase64(WriteDictionaryBlock(shipped.block));
    // A value cut into lines of these widths (0: an empty line); one width: a single string.
    const std::vector<std::vector<size_t>> layouts{{base64.size()}, {76}, {0, 76},  {0},
                                                   {0, 0, 1},       {1},  {13, 40}, {40, 13}};
    TDictionaryLines changed = shipped.model;
    // The long translation makes the new value longer than the old one. The check at the end needs
    // this: for layout {0} the longest old line is the whole old value, and the new value must
    // still have a second line after it.
    changed.languages[0].lines[1] = u"Close=" + std::u16string(500, u'x');
    for (const auto& layout : layouts) {
        SCOPED_TRACE(::testing::PrintToString(layout));
        std::string value;
        size_t longest = 0;  // the longest line the value has
        if (layout.size() == 1 && layout[0] == base64.size()) {
            value = "\"" + base64 + "\"";
        } else {
            value = "[";
            size_t at = 0;
            // Goes on until the text is used up and each width of the layout has had its line;
            // after that the last width repeats. So {13, 40} gives one line of 13 characters and
            // then lines of 40.
            for (size_t i = 0; at < base64.size() || i < layout.size(); ++i) {
                const size_t width = i < layout.size() ? layout[i] : layout.back();
                // A layout that ends in 0 would add empty lines forever once its widths are used
                // up, so the next line takes all the rest: {0} becomes an empty line followed by
                // the whole value.
                const size_t take = width == 0 && i >= layout.size() ? base64.size() - at : width;
                value += (i == 0 ? "\n  \"" : ",\n  \"") + base64.substr(at, take) + "\"";
                longest = std::max(longest, std::min(take, base64.size() - at));
                // Moves by what was really there, not by the width. `at` thus never passes the
                // end, where substr would throw.
                at += std::min(take, base64.size() - at);
            }
            value += "\n]";
        }
        const std::string text =
            shipped.text.substr(0, shipped.binBegin) + value + shipped.text.substr(shipped.binEnd);
        // Parsed again to get binBegin and binEnd for this layout, and the layout itself, which
        // TextWith has to follow.
        const TDescriptionFile file = TDescriptionFile::Parse("Form9.json", text);
        const std::string rewritten = file.TextWith(changed.ToBlock());
        const TDescriptionFile back = TDescriptionFile::Parse("Form9.json", rewritten);
        EXPECT_EQ(back.model, changed) << value.substr(0, 40);
        EXPECT_EQ(rewritten.substr(0, back.binBegin), text.substr(0, file.binBegin));
        EXPECT_EQ(rewritten.substr(back.binEnd), text.substr(file.binEnd));
        const std::string newValue = rewritten.substr(back.binBegin, back.binEnd - back.binBegin);
        // Two quotes side by side can only be an empty line, as lines are separated by a comma and
        // a line break. Layouts that had empty lines must not hand them on.
        EXPECT_EQ(newValue.find("\"\""), std::string::npos) << "an empty line in " << newValue;
        // The new first line must be as long as the longest old one: for {40, 13} that is 40
        // characters. The closing quote, comma and line break in the pattern make sure the line
        // ends there and another follows.
        EXPECT_THAT(
            newValue,
            HasSubstr(
                layout.size() == 1 && layout[0] == base64.size()
                    ? "\"" + EncodeBase64(WriteDictionaryBlock(changed.ToBlock())) + "\""
                    : "\n  \"" +
                          EncodeBase64(WriteDictionaryBlock(changed.ToBlock())).substr(0, longest) +
                          "\",\n"));
    }
}

// What the PO reader hands over is checked again where the dictionary takes it: each text must be
// UTF-8, the msgid an original, and given once.
TEST(MergeTest, RefusesAMessageItCannotTake) {
    const TDescriptionFile shipped =
        TDescriptionFile::Parse("Form9.json", std::string(Form9Description()));
    // The messages are built by hand, so the bad bytes and the unknown msgid reach Merge without
    // passing through the PO reader. The byte 0xFF never occurs in UTF-8.
    const std::pair<TPoMessage, const char*> cases[] = {
        {{"Close", "Zu\xffmachen"}, "the message \"Close\" is not valid UTF-8"},
        {{"Cl\xffose", "Zu"}, "is not valid UTF-8"},
        {{"Clos", "Zu"}, "the message \"Clos\" is not an original of the dictionary"},
    };
    for (const auto& [message, reason] : cases) {
        try {
            Merge(shipped, {TPoCatalog{"de.po", "de", {message}, {}}});
            ADD_FAILURE() << "merged " << reason;
        } catch (const FileError& e) {
            // The place is the name given to the catalog in the call above, so the user learns
            // which file to correct.
            EXPECT_EQ(e.Where(), "de.po");
            EXPECT_THAT(e.Reason(), HasSubstr(reason));
        }
    }
    try {
        // The two translations differ, so there is no harmless choice between them: taking either
        // would drop the other without a word.
        Merge(shipped,
              {TPoCatalog{"de.po", "de", {{"Close", "Zu", false}, {"Close", "Auf", false}}, {}}});
        ADD_FAILURE() << "merged a message given twice";
    } catch (const FileError& e) {
        EXPECT_THAT(e.Reason(), HasSubstr("the message \"Close\" is given twice"));
    }
}

// An English text changed in the description: after update and import, the window shows it in
// English in every language, its earlier translation waiting, fuzzy, for a translator; the
// other texts stay translated.
TEST(UpdateTest, AChangedTextIsShownInEnglishUntilATranslatorHasReviewedIt) {
    // Works on a copy with the folders of the source tree, as the tool finds the sources from the
    // folder above "po" and rewrites the catalogs and the description in place.
    const TTempFolder temp("langswitch-dict-update");
    const std::filesystem::path& top = temp.Path();
    std::filesystem::create_directories(top / "res");
    std::filesystem::create_directories(top / "src");
    std::filesystem::copy(LANGSWITCH_SOURCE_DIR "/po", top / "po");
    std::filesystem::copy(LANGSWITCH_SOURCE_DIR "/src/Form9.cpp", top / "src");
    std::string text(Form9Description());
    const std::string from = R"("Text": "This text will be translated")";
    // The text only gets one word longer, so it is still close enough to the old message for its
    // translation to be carried over as fuzzy.
    text.replace(text.find(from), from.size(), R"("Text": "This text will be translated now")");
    std::ofstream(top / "res" / "Form9.json", std::ios::binary) << text;
    const std::string po = (top / "po").string();
    const std::string description = (top / "res" / "Form9.json").string();
    // The order matters: update brings the changed text into the template and the catalogs, and
    // import then builds the dictionary from them. Import alone would know the old text only, and
    // the label's new one would not be among the originals.
    for (const char* command : {"update", "import"}) {
        const TToolRun run = RunTool({command, po, description}, top);
        ASSERT_EQ(run.status, 0) << command << ": " << run.err;
    }
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
    TForm9 form(TJsonDescription(Slurp(top / "res" / "Form9.json"), "Form9.json"));
    // A fuzzy translation is not imported, so the dictionary has no entry for this text and the
    // label keeps what the description says. The next two checks show that the other entries were
    // not lost with it.
    EXPECT_EQ(form.Label1->Text(), u"This text will be translated now");
    EXPECT_EQ(form.Button1->Text(), u"Schlie\u00dfen");
    EXPECT_EQ(form.Label2->Text(), u"Sprache umschalten");
    // The header's fields that the template owns, as msgmerge takes them.
    EXPECT_THAT(Slurp(top / "po" / "de.po"),
                HasSubstr("\"Report-Msgid-Bugs-To: langswitch@example.org\\n\"\n"));
    // The entries of the text as it was left with it, in every language.
    const TDescriptionFile after =
        TDescriptionFile::Parse("Form9.json", Slurp(top / "res" / "Form9.json"));
    for (const auto& language : after.model.languages) {
        for (const std::u16string& line : language.lines) {
            // The "=" belongs to the search: it ends the original, so an entry for the new text,
            // which goes on with " now", would not be taken for the old one.
            EXPECT_FALSE(line.starts_with(u"This text will be translated="))
                << "an entry of a text the window no longer has";
        }
    }
    // The catalog keeps the earlier German text under the new msgid, marked fuzzy, with the old
    // msgid beside it so a translator can see what changed.
    EXPECT_THAT(Slurp(top / "po" / "de.po"),
                HasSubstr("#, fuzzy\n#| msgid \"This text will be translated\"\n"
                          "msgid \"This text will be translated now\"\n"
                          "msgstr \"Dieser Text wird \u00fcbersetzt\"\n"));
}

// Export has its own checks for what would lose data, apart from lint: one file cannot hold two
// languages, and a NUL cannot be written.
TEST(ExportTest, RefusesWhatAPoFileCannotCarry) {
    const TDescriptionFile shipped =
        TDescriptionFile::Parse("Form9.json", std::string(Form9Description()));
    // The second row has two different codes that meet in one file, because "zn" is written as
    // zh_CN. A check that compared only the codes would miss it.
    const std::pair<const char*, TDictionaryLines> cases[] = {
        {"two languages would be written to de.po",
         {kTwo, {Language{u"de", {u"Close=Zu"}}, Language{u"de", {u"Close=Aus"}}}}},
        {"two languages would be written to zh_CN.po",
         {kTwo, {Language{u"zn", {u"Close=Zu"}}, Language{u"zh_CN", {u"Close=Zu"}}}}},
        {"the text \"Z\\0u\" holds a NUL character, which a PO file cannot carry",
         {kTwo, {Language{u"de", {std::u16string(u"Close=Z\0u", 9)}}}}},
    };
    for (const auto& [message, model] : cases) {
        // The row's dictionary goes into the shipped description and is parsed again, so ExportPo
        // gets a file object as it would from a real description.
        const TDescriptionFile file =
            TDescriptionFile::Parse("Form9.json", shipped.TextWith(model.ToBlock()));
        try {
            ExportPo(file);
            ADD_FAILURE() << "exported: " << message;
        } catch (const FileError& e) {
            EXPECT_THAT(e.Reason(), HasSubstr(message));
        }
    }
}

}  // namespace
