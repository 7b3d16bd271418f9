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

// The image's own layout, as FormImage.h gives it: where to damage it.
std::uint32_t WordAt(const std::vector<std::byte>& image, size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, image.data() + at, 4);
    return value;
}
void PutWord(std::vector<std::byte>& image, size_t at, std::uint32_t value) {
    std::memcpy(image.data() + at, &value, 4);
}

// The first node of `kind` in the image, found by walking from the root; 0 when there is none.
std::uint32_t FirstNode(const std::vector<std::byte>& image, TStoredKind kind) {
    std::vector<std::uint32_t> todo{WordAt(image, 16)};
    while (!todo.empty()) {
        const std::uint32_t node = todo.back();
        todo.pop_back();
        const auto nodeKind = static_cast<TStoredKind>(WordAt(image, node));
        if (nodeKind == kind) {
            return node;
        }
        const std::uint32_t count = WordAt(image, node + 12);
        if (nodeKind == TStoredKind::Array) {
            for (std::uint32_t i = count; i-- > 0;) {
                todo.push_back(WordAt(image, WordAt(image, node + 16) + 4 * i));
            }
        } else if (nodeKind == TStoredKind::Object) {
            for (std::uint32_t i = count; i-- > 0;) {
                todo.push_back(WordAt(image, WordAt(image, node + 16) + 20 * i + 16));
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
    const std::uint32_t section = WordAt(image, FirstNode(image, TStoredKind::Dictionary) + 12);
    return {section, section + WordAt(image, section + 20)};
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
// error that names its byte, and leaves the form as it was.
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
        EXPECT_THAT(e.what(), HasSubstr("byte " + std::to_string(at)));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
    } catch (const DictionaryImageError& e) {
        EXPECT_EQ(e.Offset(), at) << e.what();
        EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
    }
}

const DamageCase kDamageCases[] = {
    {"Magic",
     [](auto& b) {
         b[0] = std::byte{'X'};
         return size_t{0};
     },
     "not a compiled window description"},
    {"Version",
     [](auto& b) {
         PutWord(b, 8, 2);
         return size_t{8};
     },
     "format version 2"},
    {"CutShort",
     [](auto& b) {
         b.resize(b.size() - 8);
         return size_t{12};
     },
     "the image says it has"},
    {"RootOutside",
     [](auto& b) {
         PutWord(b, 16, static_cast<std::uint32_t>(b.size()));
         return size_t{16};
     },
     "no node can start at byte"},
    {"RootMisaligned",
     [](auto& b) {
         PutWord(b, 16, WordAt(b, 16) + 2);
         return size_t{16};
     },
     "no node can start at byte"},
    {"UnknownKind",
     [](auto& b) {
         const std::uint32_t root = WordAt(b, 16);
         PutWord(b, root, 99);
         return size_t{root};
     },
     "unknown kind of node 99"},
    {"StringOutside",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::String);
         PutWord(b, node + 16, 0x7FFFFFFF);
         return size_t{node + 12};
     },
     "do not lie within the image"},
    {"StringOdd",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::String);
         PutWord(b, node + 12, WordAt(b, node + 12) + 1);
         return size_t{node + 12};
     },
     "do not lie within the image"},
    {"MembersOutside",
     [](auto& b) {
         const std::uint32_t root = WordAt(b, 16);
         PutWord(b, root + 12, 0x10000000);
         return size_t{root + 16};
     },
     "do not lie within the image"},
    {"ItemsMisaligned",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::Array);
         PutWord(b, node + 16, WordAt(b, node + 16) + 1);
         return size_t{node + 16};
     },
     "do not lie within the image"},
    {"DictionaryOutside",
     [](auto& b) {
         const std::uint32_t node = FirstNode(b, TStoredKind::Dictionary);
         PutWord(b, node + 16, static_cast<std::uint32_t>(b.size()));
         return size_t{node + 12};
     },
     "do not lie within the image"},
    {"DictionaryTableSize",
     [](auto& b) {
         const auto [section, language] = FirstLanguage(b);
         PutWord(b, language + 24, 6);
         return size_t{language + 24};
     },
     "table size 6 is no power of two"},
    {"DictionaryEntriesOutside",
     [](auto& b) {
         const auto [section, language] = FirstLanguage(b);
         PutWord(b, language + 16, 0x01000000);
         return size_t{language + 20};
     },
     "reaches past the"},
    // Checked when used: the first lookup that reaches it, when the window takes German.
    {"DictionaryEntryOutsideItsText",
     [](auto& b) {
         const auto [section, language] = FirstLanguage(b);
         const std::uint32_t entries = section + WordAt(b, language + 20);
         for (std::uint32_t i = 0; i < WordAt(b, language + 16); ++i) {
             PutWord(b, entries + 16 * i, 0x00FFFFFF);
         }
         return size_t{entries};
     },
     "entry 0 reaches past the"},
    {"DictionarySlotNamesNoEntry",
     [](auto& b) {
         const auto [section, language] = FirstLanguage(b);
         const std::uint32_t table = section + WordAt(b, language + 28);
         // The first text the window looks up is Label1's, when it takes German.
         const std::uint32_t hash = TTranslationDictionary::Hash(u"This text will be translated");
         size_t at = 0;
         for (std::uint32_t i = 0; i < WordAt(b, language + 24); ++i) {
             if (WordAt(b, table + 8 * i + 4) != 0) {
                 PutWord(b, table + 8 * i + 4, 1000);
                 at = WordAt(b, table + 8 * i) == hash ? table + 8 * i : at;
             }
         }
         return at;
     },
     "names entry 999 of 4"},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedImageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& row) { return std::string(row.param.name); });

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
