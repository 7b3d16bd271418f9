/*
 * Feeds made-up environments to the locale service and compares the message languages it reports,
 * in order, with the expected list. Each row of the table supplies its variables as a map, which
 * reaches the service through LookupIn. The last test works on the real process environment
 * instead: it sets variables, changes them through SetInProcessEnvironment, and checks that
 * ProcessEnvironment still answers with what was there before.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "LocaleSupport.h"
#include "TestSupport.h"
#include "i18n/LocaleService.h"

using namespace platform::text;
using namespace platform::i18n;

namespace {

struct LocaleCase {
    const char* name;
    // A variable missing from the map is unset; one mapped to "" is set but empty, and the rows
    // expect both to count the same.
    std::map<std::string, std::string> environment;
    std::vector<std::string> languages;  // most wanted first

    // Lets a failure show the row's name instead of the raw bytes of the struct.
    friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }
};

class LocaleServiceTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleServiceTest, ReportsTheMessageLanguagesInOrder) {
    const auto& env = GetParam().environment;
    TEnvironmentLocaleService service(LookupIn(env));
    std::vector<std::string> languages;
    for (const auto& language : service.GetPreferredLangIDs()) {
        languages.push_back(U8(language));
    }
    EXPECT_EQ(languages, GetParam().languages);
    const auto& expected = GetParam().languages;
    // The current language must be the head of the list, or "en" when the list is empty: "fr:de"
    // gives "fr", while LANG=C gives no languages and so "en".
    EXPECT_EQ(U8(service.GetCurrentLangID()), expected.empty() ? "en" : expected.front());
}

// In "xx:fr:zn:DE", xx and zn are dropped and DE is lowered, leaving fr, de; the en of LANG is not
// added. LANGUAGE counts only beside a locale other than C or POSIX, though C.UTF-8 lets it
// through.
const LocaleCase kCases[] = {
    {"NothingSet", {}, {}},
    {"LangOnly", {{"LANG", "de_DE.UTF-8"}}, {"de"}},
    {"LangWithModifier", {{"LANG", "fr_FR@euro"}}, {"fr"}},
    {"DashedTag", {{"LANG", "de-AT"}}, {"de"}},
    {"UpperCase", {{"LANG", "FR_CA.UTF-8"}}, {"fr"}},
    {"ThreeLetters", {{"LANG", "fil_PH.UTF-8"}}, {"fil"}},
    {"Chinese", {{"LANG", "zh_CN.UTF-8"}}, {"zh"}},
    {"LcAllWins", {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}, {"fr"}},
    {"LcMessagesBeforeLang", {{"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}, {"de"}},
    {"EmptyCountsAsUnset", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de_DE"}}, {"de"}},
    {"CLocale", {{"LC_ALL", "C"}, {"LANG", "de_DE"}}, {}},
    {"CUtf8Locale", {{"LANG", "C.UTF-8"}}, {}},
    {"PosixLocale", {{"LANG", "POSIX"}}, {}},
    {"LanguageList", {{"LANGUAGE", "fr:de"}, {"LANG", "de_DE.UTF-8"}}, {"fr", "de"}},
    {"LanguageSkipsEmptyEntries", {{"LANGUAGE", ":de_CH::fr:"}, {"LANG", "en_US"}}, {"de", "fr"}},
    {"LanguageKeepsOnlyIso639Names",
     {{"LANGUAGE", "xx:fr:zn:DE"}, {"LANG", "en_US"}},
     {"fr", "de"}},
    {"LocaleIsNotAppendedToLanguage",
     {{"LANGUAGE", "es:de"}, {"LANG", "fr_FR.UTF-8"}},
     {"es", "de"}},
    {"LanguageOfOnlyUnknownNames", {{"LANGUAGE", "zn:xx"}, {"LANG", "de_DE.UTF-8"}}, {}},
    {"LanguageUnderCUtf8", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {"de"}},
    {"LanguageIgnoredUnderC", {{"LANGUAGE", "fr"}, {"LC_ALL", "C"}}, {}},
    {"LanguageIgnoredUnderPosix", {{"LANGUAGE", "fr"}, {"LC_MESSAGES", "POSIX"}}, {}},
    {"LanguageIgnoredWithNoLocale", {{"LANGUAGE", "fr"}}, {}},
    {"EmptyLanguage", {{"LANGUAGE", ""}, {"LANG", "de_DE"}}, {"de"}},
    {"ZnIsNoLanguageName", {{"LANG", "zn_CN.UTF-8"}}, {}},
    {"OneLetter", {{"LANG", "d_DE"}}, {}},
    {"FourLetters", {{"LANG", "deut_DE"}}, {}},
    {"PathInLang", {{"LANG", "../../etc/passwd"}}, {}},
    {"PathInLanguage", {{"LANGUAGE", "../fr"}, {"LANG", "de_DE"}}, {}},
    {"ControlBytes", {{"LANG", std::string("d\x01_DE", 5)}}, {}},
    {"NonAscii", {{"LANG", "d\xc3\xa9_DE"}}, {}},
    {"VeryLong", {{"LANG", std::string(100000, 'a')}}, {}},
    {"VeryLongTerritory", {{"LANG", "de_" + std::string(100000, 'x')}}, {"de"}},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Environments, LocaleServiceTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

namespace {

// A change for the libraries that read the environment is not the user's setting.
TEST(ProcessEnvironmentTest, ReadsAVariableAsTheUserSetIt) {
    // The process id keeps the name apart from variables that already exist.
    const std::string name = "LANGSWITCH_TEST_" + std::to_string(getpid());
    setenv(name.c_str(), "user's", 1);
    SetInProcessEnvironment(name, "library's");
    // The second change must not make the first one, "library's", pass for the user's value.
    SetInProcessEnvironment(name, "library's again");
    EXPECT_STREQ(std::getenv(name.c_str()), "library's again");
    EXPECT_EQ(ProcessEnvironment()(name), "user's");
    const std::string unset = name + "_UNSET";
    // A variable the user never set must still read as absent, not as an empty string or the
    // library's value.
    SetInProcessEnvironment(unset, "library's");
    EXPECT_EQ(ProcessEnvironment()(unset), std::nullopt);
    unsetenv(name.c_str());
    unsetenv(unset.c_str());
}

}  // namespace
