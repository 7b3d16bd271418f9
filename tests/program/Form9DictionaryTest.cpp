// The dictionary the window ships, as its description stores it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "bytes/OffsetError.h"
#include "compiler/Base64.h"
#include "compiler/DictionaryBlock.h"
#include "compiler/Json.h"
#include "compiler/ResourcesBin.h"
#include "forms/Lang.h"
#include "res/Form9Description.h"

using namespace platform::bytes;
using namespace platform::compiler;
using namespace platform::forms;
using namespace platform::text;

namespace {

// The bytes of Lang1's ResourcesBin exactly as the embedded Form9 description stores them.
std::vector<std::uint8_t> EmbeddedBlock() {
    const TJsonValue root = ParseJson(Form9Description());
    // Everything here is found by position, not by key: the root's fourth member holds the
    // components, and in each of them the second is compared with the name and the third holds the
    // properties. Reordering the description breaks this lookup.
    for (const auto& component : root.members.at(3).value.items) {
        if (component.members.at(1).value.text != u"Lang1") {
            continue;
        }
        for (const auto& property : component.members.at(2).value.members) {
            if (property.key == "ResourcesBin") {
                std::u16string text;
                for (const auto& line : property.value.items) {
                    text += line.text;
                }
                std::vector<std::uint8_t> bytes;
                // A failed decode is recorded but doesn't stop the function, so callers still get
                // whatever bytes came out.
                EXPECT_EQ(DecodeBase64(text, bytes), std::string_view::npos);
                return bytes;
            }
        }
    }
    // The callers carry on with an empty block. The loop over cuts then runs zero times, so this
    // failure is what keeps that test from passing.
    ADD_FAILURE() << "Form9 description has no ResourcesBin for Lang1";
    return {};
}

struct Row {
    const char* original;
    const char* de;
    const char* fr;
    const char* zn;
};

// The dictionary the window ships, written out here rather than read from the block.
const Row kDictionary[] = {
    {"This text will be translated", "Dieser Text wird übersetzt", "ce texte sera traduit",
     "海凭借独特的"},
    {"Close", "Schließen", "fermer", "最重要"},
    {"Switch Language", "Sprache umschalten", "changer de langue", "发展为重要的棉纺织"},
    {"This text is translated manual", "Dieser Text wird manuell übersetzt",
     "ce texte est traduit manuel", "工商业中"},
};

TEST(EmbeddedDictionaryTest, DecodesToTheShippedDictionary) {
    const auto bytes = EmbeddedBlock();
    EXPECT_EQ(bytes.size(), 1116u);
    const TBlockTexts block = ReadDictionaryBlock(bytes);
    // Sizes are text lengths, not entry counts. The four originals have 28 + 5 + 15 + 30 = 78
    // characters, plus two per line end: 86. German adds four '=' and 87 characters of
    // translation: 86 + 4 + 87 = 177.
    EXPECT_EQ(block.originals.size(), 86u);
    ASSERT_EQ(block.languages.size(), 3u);
    EXPECT_EQ(block.languages[0].entries.size(), 177u);
    EXPECT_EQ(block.languages[1].entries.size(), 161u);
    EXPECT_EQ(block.languages[2].entries.size(), 112u);

    TLang lang;
    SetResourcesBin(lang, bytes);
    ASSERT_EQ(lang.Resources().Lines(), (std::vector<std::u16string>{u"de", u"fr", u"zn"}));
    ASSERT_EQ(lang.Original().Count(), 4);
    for (int code = 0; code < 3; ++code) {
        // Entries are fetched by code, so the order de, fr, zn asserted above is what ties the
        // index to the columns of Row.
        const TStringList& entries = *lang.LangStr(lang.Resources()[code]);
        ASSERT_EQ(entries.Count(), 4);
        EXPECT_EQ(entries.Sensitivity(), TCaseSensitivity::Sensitive);
        for (int i = 0; i < 4; ++i) {
            const Row& row = kDictionary[i];
            const char* translation = code == 0 ? row.de : code == 1 ? row.fr : row.zn;
            EXPECT_EQ(U8(lang.Original()[i]), row.original);
            EXPECT_EQ(U8(entries[i]), std::string(row.original) + "=" + translation);
        }
    }
    // Both ways back must be byte for byte: through the filled lang, and straight from the block
    // as read.
    EXPECT_EQ(ResourcesBin(lang), bytes);
    EXPECT_EQ(WriteDictionaryBlock(block), bytes);
}

TEST(DamagedBlockTest, EveryCutOfTheShippedBlockIsRejectedWithinIt) {
    const auto bytes = EmbeddedBlock();
    for (size_t size = 0; size < bytes.size(); ++size) {
        // A copy of its own, so that the vector ends where the cut does.
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(size));
        try {
            ReadDictionaryBlock(cut);
            ADD_FAILURE() << "accepted the block cut to " << size << " bytes";
        } catch (const OffsetError& e) {
            // The offset may equal the size, which is the position just past the last byte kept.
            // An exception of another type isn't caught here and fails the test.
            EXPECT_LE(e.Offset(), size);
        }
    }
}

}  // namespace
