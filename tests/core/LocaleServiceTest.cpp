/*
 * Checks how a language code is derived from locale environment variables, with each row's
 * variables served from a map, so the process's real environment plays no part. The rows pin the
 * precedence LC_ALL, LC_MESSAGES, LANG, let LANGUAGE override only where a locale other than C is
 * set, and expect "en" when no usable code results.
 */
#include <gtest/gtest.h>

#include <map>

#include "LocaleService.h"
#include "TestSupport.h"

namespace {

struct LocaleCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* code;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name on failure, not
    // its values, some of them 100000 characters long.
    friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }
};

class LocaleServiceTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleServiceTest, ReportsTheMessageLanguage) {
    const auto& env = GetParam().environment;
    // A variable set to "" comes back as an empty string, not nullopt, so EmptyCountsAsUnset tests
    // the service's own skipping of empty values.
    TEnvironmentLocaleService service([&env](std::string_view name) -> std::optional<std::string> {
        const auto it = env.find(std::string(name));
        if (it == env.end()) {
            return std::nullopt;
        }
        return it->second;
    });
    EXPECT_EQ(U8(service.GetCurrentLangID()), GetParam().code);
}

// With LANGUAGE ":de_CH:fr" the empty entry is skipped and de_CH gives "de"; "../fr" gives "en",
// without falling back to LANG's de_DE.
const LocaleCase kCases[] = {
    {"NothingSet", {}, "en"},
    {"LangOnly", {{"LANG", "de_DE.UTF-8"}}, "de"},
    {"LangWithModifier", {{"LANG", "fr_FR@euro"}}, "fr"},
    {"DashedTag", {{"LANG", "de-AT"}}, "de"},
    {"UpperCase", {{"LANG", "FR_CA.UTF-8"}}, "fr"},
    {"ThreeLetters", {{"LANG", "fil_PH.UTF-8"}}, "fil"},
    {"Chinese", {{"LANG", "zh_CN.UTF-8"}}, "zh"},
    {"LcAllWins", {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}, "fr"},
    {"LcMessagesBeforeLang", {{"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}, "de"},
    {"EmptyCountsAsUnset", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de_DE"}}, "de"},
    {"CLocale", {{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "en"},
    {"CUtf8Locale", {{"LANG", "C.UTF-8"}}, "en"},
    {"PosixLocale", {{"LANG", "POSIX"}}, "en"},
    {"LanguageFirstEntry", {{"LANGUAGE", "fr:de"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
    {"LanguageSkipsEmptyEntries", {{"LANGUAGE", ":de_CH:fr"}, {"LANG", "en_US"}}, "de"},
    {"LanguageIgnoredUnderC", {{"LANGUAGE", "fr"}, {"LC_ALL", "C"}}, "en"},
    {"LanguageIgnoredWithNoLocale", {{"LANGUAGE", "fr"}}, "en"},
    {"EmptyLanguage", {{"LANGUAGE", ""}, {"LANG", "de_DE"}}, "de"},
    {"OneLetter", {{"LANG", "d_DE"}}, "en"},
    {"FourLetters", {{"LANG", "deut_DE"}}, "en"},
    {"PathInLang", {{"LANG", "../../etc/passwd"}}, "en"},
    {"PathInLanguage", {{"LANGUAGE", "../fr"}, {"LANG", "de_DE"}}, "en"},
    {"ControlBytes", {{"LANG", std::string("d\x01_DE", 5)}}, "en"},
    {"NonAscii", {{"LANG", "d\xc3\xa9_DE"}}, "en"},
    {"VeryLong", {{"LANG", std::string(100000, 'a')}}, "en"},
    {"VeryLongTerritory", {{"LANG", "de_" + std::string(100000, 'x')}}, "de"},
};

INSTANTIATE_TEST_SUITE_P(Environments, LocaleServiceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
