#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "CatalogMaker.h"
#include "LocaleSupport.h"
#include "TempFolder.h"
#include "i18n/LocaleFolders.h"
#include "i18n/LocaleService.h"
#include "i18n/MessageCatalog.h"
#include "i18n/Messages.h"

using namespace platform::i18n;

namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The build's German catalog of the programs' messages, as msgfmt made it.
std::string GermanCatalog() {
    return Slurp(std::filesystem::path(LANGSWITCH_LOCALE_FOLDER) / "de/LC_MESSAGES/langswitch.mo");
}

std::uint32_t At(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}
void Put(std::string& bytes, size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

TEST(FormatTest, PutsEachValueWhereItsPlaceholderIs) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* text;
    };
    const Case cases[] = {
        {"no placeholder", {"x"}, "no placeholder"},
        {"%s and %s", {"a", "b"}, "a and b"},
        {"%2$s before %1$s", {"a", "b"}, "b before a"},
        {"%1$s, %3$s of %2$s", {"a", "b", "c"}, "a, c of b"},
        {"100%% of %s", {"it"}, "100% of it"},
        // What a translation adds beyond the values is kept as written, never read past.
        {"%s %s %s", {"a"}, "a %s %s"},
        {"%9$s", {"a"}, "%9$s"},
        {"ends in %", {}, "ends in %"},
        {"%d is no placeholder", {"a"}, "%d is no placeholder"},
        {"%s", {"%s"}, "%s"},  // a value is never read as a pattern
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.pattern, c.values), c.text) << c.pattern;
    }
}

TEST(CatalogTest, AMsgfmtCatalogIsSound) {
    const std::string catalog = GermanCatalog();
    ASSERT_GT(catalog.size(), 28u);
    EXPECT_TRUE(IsSoundCatalog(catalog));
    // Written by a machine of the other byte order.
    std::string swapped = catalog;
    for (size_t at = 0; at + 4 <= 28; at += 4) {
        Put(swapped, at, __builtin_bswap32(At(catalog, at)));
    }
    const std::uint32_t count = At(catalog, 8);
    for (const size_t table : {size_t{At(catalog, 12)}, size_t{At(catalog, 16)}}) {
        for (size_t i = 0; i < 2 * size_t{count}; ++i) {
            Put(swapped, table + 4 * i, __builtin_bswap32(At(catalog, table + 4 * i)));
        }
    }
    for (size_t i = 0; i < At(catalog, 20); ++i) {
        const size_t at = At(catalog, 24) + 4 * i;
        Put(swapped, at, __builtin_bswap32(At(catalog, at)));
    }
    EXPECT_TRUE(IsSoundCatalog(swapped));
}

// Each damage would have gettext read outside the file, or a number it takes as an index.
TEST(CatalogTest, ADamagedCatalogIsRefused) {
    const std::string good = GermanCatalog();
    const std::uint32_t count = At(good, 8);
    const std::uint32_t originals = At(good, 12);
    const std::uint32_t translations = At(good, 16);
    const std::uint32_t lastLength = At(good, translations + 8 * (count - 1));
    const std::uint32_t lastOffset = At(good, translations + 8 * (count - 1) + 4);
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"Empty", [](std::string& c) { c.clear(); }},
        {"HeaderCut", [](std::string& c) { c.resize(27); }},
        {"CutInTheTables", [&](std::string& c) { c.resize(originals + 8 * count - 1); }},
        {"CutInTheLastString", [&](std::string& c) { c.resize(lastOffset + lastLength / 2); }},
        {"LastNulCut", [&](std::string& c) { c.resize(lastOffset + lastLength); }},
        {"Magic", [](std::string& c) { c[0] = 'X'; }},
        {"Revision", [](std::string& c) { Put(c, 4, 2); }},
        // Revision 1 with what follows the header read as counts of system-dependent strings.
        {"Revision1WithSystemStrings", [](std::string& c) { Put(c, 4, 1); }},
        {"CountPastTheTable", [&](std::string& c) { Put(c, 8, count + 1000000); }},
        {"TableOffsetPastTheEnd",
         [](std::string& c) { Put(c, 12, static_cast<std::uint32_t>(c.size())); }},
        {"StringPastTheEnd",
         [&](std::string& c) { Put(c, originals + 4, static_cast<std::uint32_t>(c.size())); }},
        {"StringLengthPastTheEnd", [&](std::string& c) { Put(c, originals, 0xffffffffu); }},
        {"StringWithoutItsNul", [&](std::string& c) { c[lastOffset + lastLength] = 'x'; }},
        {"HashEntryPastTheMessages", [&](std::string& c) { Put(c, At(c, 24), count + 1); }},
        // gettext steps through the table modulo its size less two.
        {"HashTableOfTwo", [](std::string& c) { Put(c, 20, 2); }},
        {"HashTablePastTheEnd",
         [](std::string& c) { Put(c, 24, static_cast<std::uint32_t>(c.size()) - 4); }},
    };
    ASSERT_TRUE(IsSoundCatalog(good));
    for (const Case& c : cases) {
        std::string damaged = good;
        c.damage(damaged);
        EXPECT_FALSE(IsSoundCatalog(damaged)) << c.name;
    }
    // Just inside: the hash entry naming the last message.
    std::string last = good;
    Put(last, At(last, 24), count);
    EXPECT_TRUE(IsSoundCatalog(last));
}

// Catalogs that lie within their bytes but on which gettext would never end a search or would
// fault choosing a plural form.
TEST(CatalogTest, ACatalogGettextCannotUseSafelyIsRefused) {
    const auto withHeader = [](const std::string& header) {
        return TCatalogMessages{{"", header}, {"Close", "Schließen"}, {"Open", "Öffnen"}};
    };
    const std::string german = "Plural-Forms: nplurals=2; plural=n != 1;\n";
    struct Case {
        const char* name;
        std::string catalog;
        bool sound;
    };
    const Case cases[] = {
        {"Made", MakeCatalog(withHeader(german)), true},
        {"NoHashTable", MakeCatalog(withHeader(german), THashTable::kNone), true},
        {"HashTableFull", MakeCatalog(withHeader(german), THashTable::kFull), false},
        {"PluralDividesByZero", MakeCatalog(withHeader("Plural-Forms: nplurals=2; plural=n/0;\n")),
         false},
        {"PluralFormTheCatalogLacks",
         MakeCatalog(withHeader("Plural-Forms: nplurals=2; plural=n%3;\n")), false},
        {"PluralTooDeep",
         MakeCatalog(
             withHeader("Plural-Forms: nplurals=2; plural=" + std::string(100000, '!') + "n;\n")),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSoundCatalog(c.catalog), c.sound) << c.name;
    }
    // A table whose size is not prime: a step that divides it never reaches some slots (4
    // slots, a step of 2 from an odd slot sees only the full odd ones).
    std::string catalog = MakeCatalog(withHeader(german), THashTable::kNone);
    const std::uint32_t hashTable = static_cast<std::uint32_t>(catalog.size());
    for (const std::uint32_t slot : {0u, 1u, 0u, 1u}) {
        catalog.append(reinterpret_cast<const char*>(&slot), 4);
    }
    Put(catalog, 20, 4);
    Put(catalog, 24, hashTable);
    EXPECT_FALSE(IsSoundCatalog(catalog));
    Put(catalog, 20, 3);  // the first three slots: prime, one empty
    EXPECT_TRUE(IsSoundCatalog(catalog));
}

// Each case changes the process's message locale and LANGUAGE, and puts them back.
class MessageCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_locale = std::setlocale(LC_MESSAGES, nullptr);
        const char* language = std::getenv("LANGUAGE");
        m_language = language != nullptr ? std::optional<std::string>(language) : std::nullopt;
        m_temp = std::make_unique<TTempFolder>("langswitch-messages");
        m_folder = m_temp->Path();
    }
    void TearDown() override {
        UseMessageCatalog("langswitch", "", nullptr);
        std::setlocale(LC_MESSAGES, m_locale.c_str());
        if (m_language) {
            setenv("LANGUAGE", m_language->c_str(), 1);
        } else {
            unsetenv("LANGUAGE");
        }
        m_temp.reset();
    }
    void Install(const std::string& language, const std::string& bytes) {
        const auto folder = m_folder / language / "LC_MESSAGES";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "langswitch.mo", std::ios::binary) << bytes;
    }
    std::string Use(const std::map<std::string, std::string>& environment) {
        const TEnvironmentLocaleService service(LookupIn(environment));
        return UseMessageCatalog("langswitch", m_folder.string(), &service);
    }

    // LANGUAGE as this process found it.
    const std::optional<std::string>& UsersLanguage() const { return m_language; }

    std::unique_ptr<TTempFolder> m_temp;  // m_folder, made for each test
    std::filesystem::path m_folder;

private:
    std::string m_locale;
    std::optional<std::string> m_language;
};

TEST_F(MessageCatalogTest, TakesTheFirstOfTheUsersLanguagesWithASoundCatalog) {
    const std::string german = GermanCatalog();
    Install("de", german);
    Install("fr", german.substr(0, german.size() / 2));  // damaged
    // Not installed on this machine, and still the user's language, as for the window.
    EXPECT_EQ(Use({{"LANG", "de_DE.UTF-8"}}), "de");
    EXPECT_STREQ(Tr("write error"), "Schreibfehler");
    EXPECT_STREQ(TrN("%s error", "%s errors", 2), "%s Fehler");
    EXPECT_EQ(TrFormat("cannot write the output: %s", {"x"}),
              "die Ausgabe kann nicht geschrieben werden: x");
    EXPECT_STREQ(Tr("a message no catalog has"), "a message no catalog has");
    // The damaged French catalog and a language with none are passed over.
    EXPECT_EQ(Use({{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "fr:pt:de"}}), "de");
    EXPECT_STREQ(Tr("write error"), "Schreibfehler");
}

// gettext is told the language chosen; the window's locale service still reads the user's
// LANGUAGE, whose first language the dictionary may hold where the messages have no catalog.
TEST_F(MessageCatalogTest, LeavesTheUsersLanguageListToTheWindow) {
    Install("de", GermanCatalog());
    EXPECT_EQ(Use({{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "it:de"}}), "de");
    EXPECT_STREQ(std::getenv("LANGUAGE"), "de");
    EXPECT_EQ(ProcessEnvironment()("LANGUAGE"), UsersLanguage());
}

// A language is a folder's name only when it is a language tag.
TEST_F(MessageCatalogTest, NamesNoFolderWithALanguageThatIsNoTag) {
    Install("de", GermanCatalog());
    const TFixedLocale service(std::vector<std::u16string>{u"de/../de", u"en"});
    EXPECT_EQ(UseMessageCatalog("langswitch", m_folder.string(), &service), "");
    EXPECT_STREQ(Tr("write error"), "write error");
}

TEST_F(MessageCatalogTest, LeavesTheEnglishOfTheSources) {
    Install("de", GermanCatalog());
    const std::map<std::string, std::string> cases[] = {
        {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "en:de"}},  // English comes first
        {{"LC_ALL", "C"}, {"LANGUAGE", "de"}},             // gettext's rule and the window's
        {{"LANGUAGE", "de"}},                              // no locale at all
        {{"LANG", "fr_FR.UTF-8"}},                         // no catalog
        {},
    };
    for (const auto& environment : cases) {
        EXPECT_EQ(Use(environment), "");
        EXPECT_STREQ(Tr("write error"), "write error");
        EXPECT_STREQ(TrN("%s error", "%s errors", 1), "%s error");
    }
}

TEST(LocaleFolderTest, IsShareLocaleBesideTheProgramsFolder) {
    EXPECT_EQ(LocaleFolderBeside("/usr/bin/langswitch"), "/usr/bin/../share/locale");
    EXPECT_EQ(LocaleFolderBeside("build/src/langswitch"), "build/src/../share/locale");
    EXPECT_EQ(LocaleFolderBeside("langswitch"), "");
    EXPECT_THAT(LocaleFolderOfThisProgram(), ::testing::EndsWith("/../share/locale"));
}

}  // namespace
