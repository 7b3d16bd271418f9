// Compiled descriptions: a window made from the image is the window made from the JSON text, in
// every component and property and after every switch; a damaged image is refused with the byte
// offset of the damage; the compiler fails on a damaged description as the loader does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "FormDescribed.h"
#include "RunProgram.h"
#include "TestSupport.h"
#include "forms/DescriptionError.h"
#include "forms/FormImage.h"
#include "forms/FormImageWriter.h"
#include "forms/FormLoader.h"
#include "i18n/Dictionary.h"
#include "large/LargeWindow.h"
#include "res/Form9Description.h"
#include "src/Main.h"
#include "text/Json.h"

using described::Described;
using ::testing::HasSubstr;

namespace {

// The image that the build makes of `description`, made here.
std::vector<std::byte> Compile(std::string_view description) {
    return CompileDescription(description, "test.json");
}

class Form9ImageTest : public ::testing::TestWithParam<const char16_t*> {};

// The program's window, from the image it holds and from its JSON text, on each system language:
// the same components, the same properties, and the same texts after every click.
TEST_P(Form9ImageTest, IsTheWindowTheJsonTextMakes) {
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(GetParam()));
    TForm9 compiled;
    const TForm9 text{std::string_view(Form9Description())};
    ASSERT_EQ(Described(compiled), Described(text));
    EXPECT_EQ(compiled.Lang1->ResourcesBin(), text.Lang1->ResourcesBin());
    for (const auto button : {&TForm9::btnZn, &TForm9::btnFr, &TForm9::btnDe, &TForm9::btnEn,
                              &TForm9::btnFr, &TForm9::btnFr, &TForm9::btnZn}) {
        (compiled.*button)->Click();
        TForm9 other{std::string_view(Form9Description())};
        (other.*button)->Click();
        ASSERT_EQ(Described(compiled), Described(other)) << U8((compiled.*button)->Text());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Form9ImageTest, ::testing::Values(u"en", u"de", u"fr", u"zh"));

// Generated windows of N labels and E entries a language, from both, through switches.
TEST(LargeImageTest, IsTheWindowTheJsonTextMakesAtEverySize) {
    TScopedLocaleService noLocale(nullptr);
    for (const auto& [labels, entries] :
         {std::pair{0, 0}, {1, 1}, {10, 3}, {50, 200}, {200, 1000}}) {
        const std::string description = LargeDescription(labels, entries);
        const std::vector<std::byte> bytes = Compile(description);
        const TFormImage image(bytes, "large image");
        TLargeForm compiled(image, labels);
        TLargeForm text(description, labels);
        ASSERT_EQ(Described(compiled), Described(text)) << labels << " labels";
        for (const char16_t* code : {u"de", u"zn", u"fr", u"en", u"zn"}) {
            compiled.Lang1->SetLang(code);
            text.Lang1->SetLang(code);
            for (int i = 0; i < labels; ++i) {
                ASSERT_EQ(compiled.Labels[static_cast<size_t>(i)]->Text(),
                          text.Labels[static_cast<size_t>(i)]->Text());
            }
            ASSERT_EQ(compiled.Lang1->LangStr(code) == nullptr,
                      text.Lang1->LangStr(code) == nullptr);
        }
    }
}

// The image's fields, as FormImage.h and Dictionary.h name them: where to damage it.
namespace Field = ImageField;

std::uint32_t WordAt(const std::vector<std::byte>& image, size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, image.data() + at, 4);
    return value;
}
void PutWord(std::vector<std::byte>& image, size_t at, std::uint32_t value) {
    std::memcpy(image.data() + at, &value, 4);
}
std::uint32_t Size(const std::vector<std::byte>& image) {
    return static_cast<std::uint32_t>(image.size());
}
std::uint32_t Root(const std::vector<std::byte>& image) { return WordAt(image, Field::kRoot); }

// The first node of `kind` in the image, found by walking from the root in stored order; 0 when
// there is none.
std::uint32_t FirstNode(const std::vector<std::byte>& image, TStoredKind kind) {
    std::vector<std::uint32_t> todo{Root(image)};
    while (!todo.empty()) {
        const std::uint32_t node = todo.back();
        todo.pop_back();
        const auto nodeKind = static_cast<TStoredKind>(WordAt(image, node + Field::kKind));
        if (nodeKind == kind) {
            return node;
        }
        const std::uint32_t count = WordAt(image, node + Field::kCount);
        const std::uint32_t items = WordAt(image, node + Field::kItemsOffset);
        if (nodeKind == TStoredKind::Array) {
            for (std::uint32_t i = count; i-- > 0;) {
                todo.push_back(WordAt(image, items + Field::kItemSize * i));
            }
        } else if (nodeKind == TStoredKind::Object) {
            for (std::uint32_t i = count; i-- > 0;) {
                todo.push_back(WordAt(image, items + Field::kMemberSize * i + Field::kMemberNode));
            }
        }
    }
    return 0;
}

// Where the image's first compiled dictionary starts, and where its first language record lies.
struct TLanguageAt {
    std::uint32_t section;
    std::uint32_t language;
};
TLanguageAt FirstLanguage(const std::vector<std::byte>& image) {
    const std::uint32_t section =
        WordAt(image, FirstNode(image, TStoredKind::Dictionary) + Field::kDataOffset);
    return {section, section + WordAt(image, section + CompiledDictionary::kLanguagesOffset)};
}

// The bytes from `begin` to the end of the image, in units of `size` (rounded down).
std::uint32_t UnitsToTheEnd(const std::vector<std::byte>& image, size_t begin, size_t size) {
    return static_cast<std::uint32_t>((image.size() - begin) / size);
}

struct DamageCase {
    const char* name;
    // Damages the image; returns the byte offset the error must name.
    std::function<size_t(std::vector<std::byte>&)> damage;
    const char* reason;

    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedImageTest : public ::testing::TestWithParam<DamageCase> {};

// Every offset and count is checked before it is used: a damage stops the reading with one
// error that names its byte, and leaves the form as it was. For each bound that the reader checks,
// a row one past it, and where a row just inside it shows that the check passes, that row too:
// it ends elsewhere, with another error.
TEST_P(DamagedImageTest, IsRefusedAtTheByteOfTheDamage) {
    TScopedLocaleService noLocale(nullptr);
    std::vector<std::byte> bytes = Compile(Form9Description());
    const size_t at = GetParam().damage(bytes);
    try {
        const TFormImage image(bytes, "damaged image");
        TAnyForm any;
        ReadDescription(any, image);
        any.FinishLoading();
        FAIL() << "read a damaged image";
    } catch (const DescriptionError& e) {
        // A damage of the dictionary is named at the value that holds it, and by its byte.
        EXPECT_THAT(e.what(), ::testing::ContainsRegex("byte " + std::to_string(at) + "($|:)"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
    } catch (const DictionaryImageError& e) {
        EXPECT_EQ(e.Offset(), at) << e.what();
        EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
    }
}

const DamageCase kDamageCases[] = {
    {"Magic",
     [](auto& b) {
         b[Field::kMagic] = std::byte{'X'};
         return Field::kMagic;
     },
     "not a compiled window description"},
    {"ShorterThanItsHeader",
     [](auto& b) {
         b.resize(Field::kHeaderSize - 1);
         return Field::kMagic;
     },
     "not a compiled window description"},
    {"Version",
     [](auto& b) {
         PutWord(b, Field::kVersion, 2);
         return Field::kVersion;
     },
     "format version 2"},
    {"CutShort",
     [](auto& b) {
         b.resize(b.size() - 8);
         return Field::kSize;
     },
     "the image says it has"},
    {"OneByteAfterItsStatedSize",
     [](auto& b) {
         b.push_back(std::byte{0});
         return Field::kSize;
     },
     "bytes, but it has"},
    {"RootOutside",
     [](auto& b) {
         PutWord(b, Field::kRoot, Size(b));
         return Field::kRoot;
     },
     "no node can start at byte"},
    {"RootMisaligned",
     [](auto& b) {
         PutWord(b, Field::kRoot, Root(b) + 2);
         return Field::kRoot;
     },
     "no node can start at byte"},
    // The header's words are no node; the first word after them may start one.
    {"RootInsideTheHeader",
     [](auto& b) {
         PutWord(b, Field::kRoot, Field::kHeaderSize - 4);
         return Field::kRoot;
     },
     "no node can start at byte 28"},
    // There the source's name lies ("test.json"), whose first four bytes are no kind.
    {"RootRightAfterTheHeader",
     [](auto& b) {
         PutWord(b, Field::kRoot, Field::kHeaderSize);
         return Field::kHeaderSize;
     },
     "unknown kind of node"},
    // A node's kind, line and column must lie in the image; its payload must too.
    {"RootWhoseHeadIsCutOff",
     [](auto& b) {
         PutWord(b, Field::kRoot, Size(b) - 8);
         return Field::kRoot;
     },
     "no node can start at byte"},
    {"RootWhosePayloadIsCutOff",
     [](auto& b) {
         const std::uint32_t node = Size(b) - 12;
         PutWord(b, Field::kRoot, node);
         PutWord(b, node + Field::kKind, static_cast<std::uint32_t>(TStoredKind::Number));
         return size_t{node};
     },
     "the image ends inside the node"},
    {"UnknownKind",
     [](auto& b) {
         PutWord(b, Root(b) + Field::kKind,
                 static_cast<std::uint32_t>(TStoredKind::Dictionary) + 1);
         return size_t{Root(b)};
     },
     "unknown kind of node 8"},
    {"StringOutside",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::String);
         PutWord(b, node + Field::kDataLength, 0x7FFFFFFF);
         return size_t{node + Field::kDataOffset};
     },
     "do not lie within the image"},
    {"StringOneUnitPastTheEnd",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::String);
         const std::uint32_t text = WordAt(b, node + Field::kDataOffset);
         PutWord(b, node + Field::kDataLength, UnitsToTheEnd(b, text, 2) + 1);
         return size_t{node + Field::kDataOffset};
     },
     "do not lie within the image"},
    {"StringOdd",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::String);
         PutWord(b, node + Field::kDataOffset, WordAt(b, node + Field::kDataOffset) + 1);
         return size_t{node + Field::kDataOffset};
     },
     "do not lie within the image"},
    // At 20 bytes a member, one more than the bytes to the end hold.
    {"MembersOneMoreThanTheEndHolds",
     [](auto& b) {
         const std::uint32_t items = WordAt(b, Root(b) + Field::kItemsOffset);
         PutWord(b, Root(b) + Field::kCount, UnitsToTheEnd(b, items, Field::kMemberSize) + 1);
         return size_t{Root(b) + Field::kItemsOffset};
     },
     "do not lie within the image"},
    {"MembersOutside",
     [](auto& b) {
         PutWord(b, Root(b) + Field::kCount, 0x10000000);
         return size_t{Root(b) + Field::kItemsOffset};
     },
     "do not lie within the image"},
    {"ItemsOneMoreThanTheEndHolds",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::Array);
         const std::uint32_t items = WordAt(b, node + Field::kItemsOffset);
         PutWord(b, node + Field::kCount, UnitsToTheEnd(b, items, Field::kItemSize) + 1);
         return size_t{node + Field::kItemsOffset};
     },
     "do not lie within the image"},
    {"ItemsMisaligned",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::Array);
         PutWord(b, node + Field::kItemsOffset, WordAt(b, node + Field::kItemsOffset) + 1);
         return size_t{node + Field::kItemsOffset};
     },
     "do not lie within the image"},
    {"KeyOneBytePastTheEnd",
     [](auto& b) {
         const std::uint32_t member = WordAt(b, Root(b) + Field::kItemsOffset);
         const std::uint32_t key = WordAt(b, member + Field::kKeyOffset);
         PutWord(b, member + Field::kKeyLength, UnitsToTheEnd(b, key, 1) + 1);
         return size_t{member + Field::kKeyOffset};
     },
     "do not lie within the image"},
    {"DictionaryOutside",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::Dictionary);
         PutWord(b, node + Field::kDataLength, Size(b));
         return size_t{node + Field::kDataOffset};
     },
     "do not lie within the image"},
    // A dictionary is bounded by its own length, not by the image that goes on after it.
    {"DictionaryOneByteShort",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::Dictionary);
         PutWord(b, node + Field::kDataLength, WordAt(b, node + Field::kDataLength) - 1);
         const auto [section, language] = FirstLanguage(b);
         const std::uint32_t languages = WordAt(b, section + CompiledDictionary::kLanguageCount);
         return size_t{language + CompiledDictionary::kLanguageSize * (languages - 1) +
                       CompiledDictionary::kByTranslationOffset};
     },
     "reaches past the"},
    {"DictionaryTableSize",
     [](auto& b) {
         const auto [section, language] = FirstLanguage(b);
         PutWord(b, language + CompiledDictionary::kTableSize, 6);
         return size_t{language + CompiledDictionary::kTableSize};
     },
     "table size 6 is no power of two"},
    {"DictionaryEntriesOutside",
     [](auto& b) {
         const auto [section, language] = FirstLanguage(b);
         PutWord(b, language + CompiledDictionary::kEntryCount, 0x01000000);
         return size_t{language + CompiledDictionary::kEntriesOffset};
     },
     "reaches past the"},
    // Checked when used: the first lookup that reaches it, when the window takes German.
    {"DictionaryEntryOutsideItsText",
     [](auto& b) {
         const auto [section, language] = FirstLanguage(b);
         const std::uint32_t entries =
             section + WordAt(b, language + CompiledDictionary::kEntriesOffset);
         for (std::uint32_t i = 0; i < WordAt(b, language + CompiledDictionary::kEntryCount); ++i) {
             PutWord(
                 b,
                 entries + CompiledDictionary::kEntrySize * i + CompiledDictionary::kEntryOriginal,
                 0x00FFFFFF);
         }
         return size_t{entries};
     },
     "entry 0 reaches past the"},
    {"DictionarySlotNamesNoEntry",
     [](auto& b) {
         const auto [section, language] = FirstLanguage(b);
         const std::uint32_t table =
             section + WordAt(b, language + CompiledDictionary::kByOriginalOffset);
         // The first text the window looks up is Label1's, when it takes German.
         const std::uint32_t hash = TTranslationDictionary::Hash(u"This text will be translated");
         size_t at = 0;
         for (std::uint32_t i = 0; i < WordAt(b, language + CompiledDictionary::kTableSize); ++i) {
             const size_t slot = table + CompiledDictionary::kSlotSize * i;
             if (WordAt(b, slot + CompiledDictionary::kSlotEntry) != 0) {
                 PutWord(b, slot + CompiledDictionary::kSlotEntry, 1000);
                 at = WordAt(b, slot + CompiledDictionary::kSlotHash) == hash ? slot : at;
             }
         }
         return at;
     },
     "names entry 999 of 4"},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedImageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A number reads the same from the image as from the text, at the edges of every width the
// image stores it in (its low word, its high word, the sign): or the build refuses it as a load
// of the text does.
TEST(FormImageTest, NumbersReadBackAtTheEdgesOfTheirWidths) {
    TScopedLocaleService noLocale(nullptr);
    for (const char* number : {"-5", "0", "-1", "2147483647", "-2147483648", "65536", "2147483648",
                               "4294967297", "-4294967291", "9223372036854775807", "1.5"}) {
        std::string text(Form9Description());
        const std::string from = R"("TabOrder": 6)";
        text.replace(text.find(from), from.size(), std::string(R"("TabOrder": )") + number);
        // The tab order btnEn has, or why the window cannot have it.
        const auto outcome = [](const auto& read) -> std::string {
            try {
                TAnyForm form;
                read(form);
                return std::to_string(
                    dynamic_cast<const TControl&>(*form.FindComponent("btnEn")).TabOrder());
            } catch (const DescriptionError& e) {
                return e.Reason();
            }
        };
        const std::string fromText =
            outcome([&](TAnyForm& form) { ReadDescription(form, text, "test.json"); });
        const std::string fromImage = outcome([&](TAnyForm& form) {
            const std::vector<std::byte> bytes = Compile(text);
            const TFormImage image(bytes, "image");
            ReadDescription(form, image);
        });
        EXPECT_EQ(fromImage, fromText) << number;
    }
}

// An image that does not lie at an address aligned to 8 is read from a copy.
TEST(FormImageTest, AMisalignedImageIsReadFromACopy) {
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"fr"));
    const std::vector<std::byte> bytes = Compile(Form9Description());
    std::vector<std::byte> shifted(bytes.size() + 1);
    std::memcpy(shifted.data() + 1, bytes.data(), bytes.size());
    const TFormImage image(std::span<const std::byte>(shifted).subspan(1), "shifted image");
    shifted.assign(shifted.size(), std::byte{0});  // the copy is what is read
    TAnyForm form;
    ReadDescription(form, image);
    form.FinishLoading();
    ASSERT_EQ(form.Components().size(), 10u);
    EXPECT_EQ(U8(static_cast<const TLabel&>(*form.Components()[0]).Text()),
              "ce texte sera traduit");
}

// A description that compiles but does not fit the form (a handler TForm9 does not have) is
// refused when the image is read, at the place the description had: the image keeps it.
TEST(FormImageTest, AnImageRefusesAsTheTextDoesAtTheSamePlace) {
    std::string text(Form9Description());
    text.replace(text.find(R"("OnClick": "btnEnClick")"), 23, R"("OnClick": "btnOnClick")");
    const std::vector<std::byte> bytes = Compile(text);
    const TFormImage image(bytes, "image");
    std::string fromText;
    std::string fromImage;
    try {
        TForm9 form{std::string_view(text)};
    } catch (const DescriptionError& e) {
        fromText = e.what();
    }
    try {
        TForm9 form(image);
    } catch (const DescriptionError& e) {
        fromImage = e.what();
    }
    EXPECT_THAT(fromText, HasSubstr(":37:20: unknown handler \"btnOnClick\" for OnClick of btnEn"));
    // The image names the description by its file name, as the build gave it.
    EXPECT_EQ(fromImage, "test.json" + fromText.substr(fromText.find(':')));
}

// The build's compiler refuses a damaged description with the loader's own line, and status 1.
TEST(FormImageTest, TheCompilerFailsAsTheLoaderDoes) {
    const auto dir =
        std::filesystem::path(testing::TempDir()) / ("compile-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string text(Form9Description());
    text.replace(text.find(R"("TabOrder": 6)"), 13, R"("TabOrder": "6")");
    std::ofstream(dir / "Form9.json", std::ios::binary) << text;
    std::string loader;
    try {
        TAnyForm form;
        ReadDescription(form, text, (dir / "Form9.json").string());
    } catch (const DescriptionError& e) {
        loader = e.what();
    }
    const TToolRun run = RunProgram(
        {LANGSWITCH_COMPILER, (dir / "Form9.json").string(), "--image", (dir / "out").string()},
        dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, loader + "\n");
    EXPECT_THAT(loader, HasSubstr("Form9.json:36:21: TabOrder of btnEn must be a number"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    std::filesystem::remove_all(dir);
}

}  // namespace
