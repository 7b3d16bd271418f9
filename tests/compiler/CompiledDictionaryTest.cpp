// The compiled dictionary as its reader meets it (i18n/Dictionary.h): written by the writer, then
// damaged at one named field. For every bound, count and offset the reader checks, a row just
// past it is refused with the byte and the words of that check, and a row just inside it passes
// that check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include "TestSupport.h"
#include "bytes/OffsetError.h"
#include "compiler/DictionaryBlock.h"
#include "compiler/DictionaryCompiler.h"
#include "i18n/Dictionary.h"

using namespace platform::bytes;
using namespace platform::i18n;
using namespace platform::compiler;

using ::testing::HasSubstr;
namespace Field = CompiledDictionary;

namespace {

// The compiled form of "Close" and "Open" in German, and its fields.
class TForm {
public:
    TForm() {
        const std::vector<std::uint8_t> block =
            WriteDictionaryBlock({u"Close\r\nOpen\r\n", {{u"de", u"Close=Zu\r\nOpen=Auf\r\n"}}});
        bytes = CompileDictionary(DictionaryOfBlock(block));
    }

    std::uint32_t Word(size_t at) const {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    void Put(size_t at, std::uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(bytes.size()); }

    // Where the German record, its entries, its texts and its slots lie.
    size_t Language() const { return Word(Field::kLanguagesOffset); }
    size_t Entry(size_t i) const {
        return Word(Language() + Field::kEntriesOffset) + Field::kEntrySize * i;
    }
    std::uint32_t LinesLength() const { return Word(Language() + Field::kLinesLength); }
    size_t Table(size_t field) const { return Word(Language() + field); }
    // The slot of the table at `field` that holds entry `entry` (numbered from 0).
    size_t SlotOf(size_t field, std::uint32_t entry) const {
        for (size_t slot = Table(field);; slot += Field::kSlotSize) {
            if (Word(slot + Field::kSlotEntry) == entry + 1) {
                return slot;
            }
        }
    }

    std::vector<std::byte> bytes;
};

// What the row does with the dictionary once it is read.
enum class Lookup { None, TranslateClose, TranslateOpen, RestoreAuf };

struct DamageCase {
    const char* name;
    std::function<void(TForm&)> damage;
    Lookup lookup;
    // Refused: the offset the error names (from the form's start; found in the form before the
    // damage) and its words. Accepted (no
    // reason): what the lookup gives ("(none)" for nothing; "read" for no lookup).
    std::function<size_t(const TForm&)> at;
    const char* reason;
    const char* result;

    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class CompiledDictionaryTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(CompiledDictionaryTest, ChecksEveryFieldItUses) {
    const DamageCase& c = GetParam();
    const TForm undamaged;
    TForm form = undamaged;
    c.damage(form);
    std::string found;
    try {
        const TDictionary dictionary = TDictionary::FromCompiled(form.bytes, 0);
        const TLanguageIndex& german = *dictionary.Languages().at(0).index;
        std::optional<std::u16string_view> result;
        switch (c.lookup) {
            case Lookup::None:
                result = u"read";
                break;
            case Lookup::TranslateClose:
                result = german.Translate(u"Close");
                break;
            case Lookup::TranslateOpen:
                result = german.Translate(u"Open");
                break;
            case Lookup::RestoreAuf:
                result = german.Restore(u"Auf");
                break;
        }
        found = result ? U8(std::u16string(*result)) : "(none)";
    } catch (const OffsetError& e) {
        ASSERT_NE(c.reason, nullptr) << "refused: " << e.what();
        EXPECT_EQ(e.Offset(), c.at(undamaged)) << e.what();
        EXPECT_THAT(e.what(), HasSubstr(c.reason));
        return;
    }
    ASSERT_EQ(c.reason, nullptr) << "accepted, where \"" << c.reason << "\" was wanted";
    EXPECT_EQ(found, c.result);
}

// A field of the header is at its own offset.
size_t Header(size_t field) { return field; }

const DamageCase kDamageCases[] = {
    {"Magic", [](TForm& f) { f.Put(Field::kMagic, 0); }, Lookup::None,
     [](const TForm&) { return Header(Field::kMagic); }, "no compiled dictionary here", nullptr},
    {"Version", [](TForm& f) { f.Put(Field::kVersion, 2); }, Lookup::None,
     [](const TForm&) { return Header(Field::kVersion); }, "version 2 is not 1", nullptr},
    // A number cut by a byte.
    {"CutInsideTheVersion", [](TForm& f) { f.bytes.resize(Field::kVersion + 3); }, Lookup::None,
     [](const TForm&) { return Header(Field::kVersion); }, "the form ends inside a number",
     nullptr},
    {"OriginalsOffsetOdd",
     [](TForm& f) { f.Put(Field::kOriginalsOffset, f.Word(Field::kOriginalsOffset) + 1); },
     Lookup::None, [](const TForm&) { return Header(Field::kOriginalsOffset); },
     "is not aligned to 2", nullptr},
    // Texts may run to the form's last byte, and no further.
    {"OriginalsToTheEnd",
     [](TForm& f) {
         f.Put(Field::kOriginalsLength, (f.Size() - f.Word(Field::kOriginalsOffset)) / 2);
     },
     Lookup::None, nullptr, nullptr, "read"},
    {"OriginalsOneUnitPastTheEnd",
     [](TForm& f) {
         f.Put(Field::kOriginalsLength, (f.Size() - f.Word(Field::kOriginalsOffset)) / 2 + 1);
     },
     Lookup::None, [](const TForm&) { return Header(Field::kOriginalsOffset); }, "reaches past the",
     nullptr},
    {"LanguagesPastTheEnd", [](TForm& f) { f.Put(Field::kLanguageCount, f.Size() / 36); },
     Lookup::None, [](const TForm&) { return Header(Field::kLanguagesOffset); },
     "the languages at 24", nullptr},
    {"TableSizeZero", [](TForm& f) { f.Put(f.Language() + Field::kTableSize, 0); }, Lookup::None,
     [](const TForm& f) { return f.Language() + Field::kTableSize; },
     "table size 0 is no power of two", nullptr},
    {"TableSizeNoPowerOfTwo", [](TForm& f) { f.Put(f.Language() + Field::kTableSize, 12); },
     Lookup::None, [](const TForm& f) { return f.Language() + Field::kTableSize; },
     "table size 12 is no power of two", nullptr},
    // A power of two passes that check; the tables it promises must still lie in the form.
    {"TableSizeTwiceAsLarge",
     [](TForm& f) {
         f.Put(f.Language() + Field::kTableSize, 2 * f.Word(f.Language() + Field::kTableSize));
     },
     Lookup::None, [](const TForm& f) { return f.Language() + Field::kByTranslationOffset; },
     "the table by translation", nullptr},
    // The last slot cut by a byte: a region is bounded by whole items.
    {"LastSlotCutByAByte", [](TForm& f) { f.bytes.pop_back(); }, Lookup::None,
     [](const TForm& f) { return f.Language() + Field::kByTranslationOffset; }, "reaches past the",
     nullptr},
    {"EntriesMisaligned",
     [](TForm& f) {
         f.Put(f.Language() + Field::kEntriesOffset,
               f.Word(f.Language() + Field::kEntriesOffset) + 2);
     },
     Lookup::None, [](const TForm& f) { return f.Language() + Field::kEntriesOffset; },
     "is not aligned to 4", nullptr},
    {"EntriesPastTheEnd", [](TForm& f) { f.Put(f.Language() + Field::kEntryCount, f.Size() / 16); },
     Lookup::None, [](const TForm& f) { return f.Language() + Field::kEntriesOffset; },
     "the entries", nullptr},
    // What the entries and the slots say is checked when a lookup uses them.
    {"TranslationToTheEndOfTheLines",
     [](TForm& f) {
         f.Put(f.Entry(1) + Field::kEntryTranslationLength,
               f.LinesLength() - f.Word(f.Entry(1) + Field::kEntryTranslation));
     },
     Lookup::TranslateOpen, nullptr, nullptr, "Auf\r\n"},
    {"TranslationOneUnitPastTheLines",
     [](TForm& f) {
         f.Put(f.Entry(1) + Field::kEntryTranslationLength,
               f.LinesLength() - f.Word(f.Entry(1) + Field::kEntryTranslation) + 1);
     },
     Lookup::TranslateOpen, [](const TForm& f) { return f.Entry(1); },
     "entry 1 reaches past the 20 code units of its text", nullptr},
    // Its start within the lines, its end past them.
    {"OriginalStartingInTheLinesEndingPastThem",
     [](TForm& f) {
         f.Put(f.Entry(1) + Field::kEntryOriginal, f.LinesLength() - 2);
         f.Put(f.Entry(1) + Field::kEntryOriginalLength, 4);
     },
     Lookup::TranslateOpen, [](const TForm& f) { return f.Entry(1); },
     "entry 1 reaches past the 20 code units of its text", nullptr},
    {"OriginalPastTheLines",
     [](TForm& f) { f.Put(f.Entry(0) + Field::kEntryOriginal, 0xFFFFFFF0U); },
     Lookup::TranslateClose, [](const TForm& f) { return f.Entry(0); }, "entry 0 reaches past",
     nullptr},
    // A slot may name the last entry (it is then compared, and differs), not one past it.
    {"SlotNamingTheLastEntry",
     [](TForm& f) { f.Put(f.SlotOf(Field::kByOriginalOffset, 0) + Field::kSlotEntry, 2); },
     Lookup::TranslateClose, nullptr, nullptr, "(none)"},
    {"SlotNamingOnePastTheLastEntry",
     [](TForm& f) { f.Put(f.SlotOf(Field::kByOriginalOffset, 0) + Field::kSlotEntry, 3); },
     Lookup::TranslateClose, [](const TForm& f) { return f.SlotOf(Field::kByOriginalOffset, 0); },
     "names entry 2 of 2", nullptr},
    {"SlotOfTheTranslationsNamingNoEntry",
     [](TForm& f) { f.Put(f.SlotOf(Field::kByTranslationOffset, 1) + Field::kSlotEntry, 99); },
     Lookup::RestoreAuf, [](const TForm& f) { return f.SlotOf(Field::kByTranslationOffset, 1); },
     "names entry 98 of 2", nullptr},
    // No free slot at all: a lookup of a text without an entry still ends, once round.
    {"TableWithoutAFreeSlot",
     [](TForm& f) {
         const size_t table = f.Table(Field::kByOriginalOffset);
         for (size_t i = 0; i < f.Word(f.Language() + Field::kTableSize); ++i) {
             f.Put(table + Field::kSlotSize * i + Field::kSlotHash, 0xDEADBEEFU);
             f.Put(table + Field::kSlotSize * i + Field::kSlotEntry, 1);
         }
     },
     Lookup::TranslateClose, nullptr, nullptr, "(none)"},
};

INSTANTIATE_TEST_SUITE_P(Fields, CompiledDictionaryTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
