// The compiled image's format, on a small window of its own (ImageFixture.h): a damaged image is
// refused with the byte offset of the damage, what a setter refuses is refused at its place,
// numbers read back at the edges of their widths, and the compiler refuses a description as a
// load of its text does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "FormDescribed.h"
#include "ImageFixture.h"
#include "LocaleSupport.h"
#include "TestSupport.h"
#include "bytes/OffsetError.h"
#include "compiler/DescriptionCompiler.h"
#include "compiler/JsonLoader.h"
#include "forms/AnyForm.h"
#include "forms/ComponentClasses.h"
#include "forms/DescriptionError.h"
#include "forms/FormImage.h"
#include "forms/FormLoader.h"
#include "i18n/Dictionary.h"
#include "i18n/LanguageIndex.h"
#include "large/LargeWindow.h"

using namespace platform::bytes;
using namespace platform::i18n;
using namespace platform::forms;
using namespace platform::compiler;

using described::Described;
using ::testing::HasSubstr;

namespace {

// The image that the build would make of `description`, made here.
std::vector<std::byte> Compile(std::string_view description,
                               const TFormClass& formClass = TFixtureForm::Class()) {
    return CompileDescription(description, "test.json", formClass);
}

// Generated windows of N labels and E entries a language, from both, through switches.
TEST(LargeImageTest, IsTheWindowTheJsonTextMakesAtEverySize) {
    TScopedLocaleService noLocale(nullptr);
    for (const auto& [labels, entries] :
         {std::pair{0, 0}, {1, 1}, {10, 3}, {50, 200}, {200, 1000}}) {
        const std::string description = LargeDescription(labels, entries);
        const std::vector<std::byte> bytes = Compile(description, TLargeForm::Class(labels));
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
// The bytes from `begin` to the end of the image, in units of `size` (rounded down).
std::uint32_t UnitsToTheEnd(const std::vector<std::byte>& image, size_t begin, size_t size) {
    return static_cast<std::uint32_t>((image.size() - begin) / size);
}

// The record of component `index`, in stored order (fixture::kLabel1, ...).
size_t ComponentRecord(const std::vector<std::byte>& image, size_t index) {
    return WordAt(image, Field::kComponentsOffset) + Field::kComponentSize * index;
}
using fixture::kBtnDe;
using fixture::kBtnEn;
using fixture::kLabel1;
using fixture::kLang1;

// The record of the property `name` of component `index`, or of the form's own (kForm).
constexpr size_t kForm = ~size_t{0};
size_t PropertyRecord(const std::vector<std::byte>& image, size_t index, std::string_view name) {
    const size_t countAt = index == kForm ? size_t{Field::kFormPropertyCount}
                                          : ComponentRecord(image, index) + Field::kPropertyCount;
    const TComponentClass& componentClass =
        index == kForm
            ? TForm::StoredClass()
            : TComponentClasses::Current()
                  .Classes()[WordAt(image, ComponentRecord(image, index) + Field::kKind)];
    const size_t records = WordAt(image, countAt + 4);
    for (size_t i = 0; i < WordAt(image, countAt); ++i) {
        const size_t record = records + Field::kPropertySize * i;
        if (componentClass.Properties()[WordAt(image, record + Field::kSetter)].name == name) {
            return record;
        }
    }
    ADD_FAILURE() << "no property " << name;
    return 0;
}

// Where Lang1's compiled dictionary starts, and where its first language record lies.
struct TLanguageAt {
    std::uint32_t section;
    std::uint32_t language;
};
TLanguageAt FirstLanguage(const std::vector<std::byte>& image) {
    const std::uint32_t section =
        WordAt(image, PropertyRecord(image, kLang1, "ResourcesBin") + Field::kDictionaryOffset);
    return {section, section + WordAt(image, section + CompiledDictionary::kLanguagesOffset)};
}

struct DamageCase {
    const char* name;
    // Damages the image; returns the byte offset the error must name.
    std::function<size_t(std::vector<std::byte>&)> damage;
    const char* reason;

    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedImageTest : public ::testing::TestWithParam<DamageCase> {};

// Every offset, count and index is checked before it is used: a damage stops the reading with
// one error that names its byte, and leaves no window. For each bound that the reader checks, a
// row one past it, and where a row just inside it shows that the check passes, that row too: it
// ends elsewhere, with another error.
TEST_P(DamagedImageTest, IsRefusedAtTheByteOfTheDamage) {
    TScopedLocaleService noLocale(nullptr);
    std::vector<std::byte> bytes = Compile(FixtureDescription());
    const size_t at = GetParam().damage(bytes);
    try {
        const TFormImage image(bytes, "damaged image");
        TFixtureForm form(image);
        // What a lookup finds damaged is found at the first switch.
        form.Lang1->SetLang(u"de");
        FAIL() << "read a damaged image";
    } catch (const DescriptionError& e) {
        // A damage of the dictionary is named at the value that holds it, and by its byte.
        EXPECT_THAT(e.what(), ::testing::ContainsRegex("byte " + std::to_string(at) + "($|:)"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
    } catch (const OffsetError& e) {
        EXPECT_EQ(e.Offset(), at) << e.what();
        EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
    }
}

// The reasons that name counts of the fixture's declaration.
const std::string kFieldPastTheLast = [] {
    const std::string count = std::to_string(TFixtureForm::Class().Fields().size());
    return "field " + count + ", of " + count + " that TFixtureForm has";
}();
const std::string kHandlerPastTheLast = [] {
    const std::string count = std::to_string(TFixtureForm::Class().Handlers().size());
    return "handler " + count + ", of " + count + " that TFixtureForm has";
}();
const std::string kEntryPastTheLast =
    "names entry 999 of " + std::to_string(fixture::kFirstLanguageEntryCount);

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
         PutWord(b, Field::kVersion, 1);
         return Field::kVersion;
     },
     "format version 1, where this program reads 2"},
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
    {"KindsFingerprintLowWord",
     [](auto& b) {
         PutWord(b, Field::kKindsFingerprint, WordAt(b, Field::kKindsFingerprint) ^ 1);
         return Field::kKindsFingerprint;
     },
     "compiled for other component kinds than this program's"},
    {"KindsFingerprintHighWord",
     [](auto& b) {
         PutWord(b, Field::kKindsFingerprint + 4, WordAt(b, Field::kKindsFingerprint + 4) ^ 1);
         return Field::kKindsFingerprint;
     },
     "compiled for other component kinds than this program's"},
    {"FormFingerprint",
     [](auto& b) {
         PutWord(b, Field::kFormFingerprint + 4, WordAt(b, Field::kFormFingerprint + 4) ^ 1);
         return Field::kFormFingerprint;
     },
     "compiled for another declaration of TFixtureForm"},
    {"SourceNameOneBytePastTheEnd",
     [](auto& b) {
         const std::uint32_t name = WordAt(b, Field::kSourceOffset);
         PutWord(b, Field::kSourceLength, UnitsToTheEnd(b, name, 1) + 1);
         return Field::kSourceOffset;
     },
     "reaches past the"},
    {"ComponentsOneMoreThanTheEndHolds",
     [](auto& b) {
         const std::uint32_t records = WordAt(b, Field::kComponentsOffset);
         PutWord(b, Field::kComponentCount, UnitsToTheEnd(b, records, Field::kComponentSize) + 1);
         return Field::kComponentsOffset;
     },
     "the components at"},
    {"ComponentsMisaligned",
     [](auto& b) {
         PutWord(b, Field::kComponentsOffset, WordAt(b, Field::kComponentsOffset) + 2);
         return Field::kComponentsOffset;
     },
     "is not aligned to 4"},
    {"KindPastTheLast",
     [](auto& b) {
         const size_t record = ComponentRecord(b, kBtnEn);
         PutWord(b, record + Field::kKind,
                 static_cast<std::uint32_t>(TComponentClasses::Current().Classes().size()));
         return record + Field::kKind;
     },
     "component 1 is of kind"},
    {"NameOneBytePastTheEnd",
     [](auto& b) {
         const size_t record = ComponentRecord(b, kLabel1);
         const std::uint32_t name = WordAt(b, record + Field::kNameOffset);
         PutWord(b, record + Field::kNameLength, UnitsToTheEnd(b, name, 1) + 1);
         return record + Field::kNameOffset;
     },
     "reaches past the"},
    {"FieldPastTheLast",
     [](auto& b) {
         const size_t record = ComponentRecord(b, kBtnEn);
         PutWord(b, record + Field::kField,
                 static_cast<std::uint32_t>(TFixtureForm::Class().Fields().size()));
         return record + Field::kField;
     },
     kFieldPastTheLast.c_str()},
    {"FieldFilledTwice",
     [](auto& b) {
         // btnDe's record names btnEn's field, of the same class.
         const size_t record = ComponentRecord(b, kBtnDe);
         PutWord(b, record + Field::kField, WordAt(b, ComponentRecord(b, kBtnEn) + Field::kField));
         return record + Field::kField;
     },
     "field btnEn filled twice"},
    {"PropertiesOneMoreThanTheEndHold",
     [](auto& b) {
         const size_t record = ComponentRecord(b, kLabel1);
         const std::uint32_t records = WordAt(b, record + Field::kPropertiesOffset);
         PutWord(b, record + Field::kPropertyCount,
                 UnitsToTheEnd(b, records, Field::kPropertySize) + 1);
         return record + Field::kPropertiesOffset;
     },
     "properties at"},
    {"FormPropertiesOneMoreThanTheEndHold",
     [](auto& b) {
         const std::uint32_t records = WordAt(b, Field::kFormPropertiesOffset);
         PutWord(b, Field::kFormPropertyCount, UnitsToTheEnd(b, records, Field::kPropertySize) + 1);
         return Field::kFormPropertiesOffset;
     },
     "properties at"},
    {"SetterPastTheLast",
     [](auto& b) {
         const size_t record = PropertyRecord(b, kLabel1, "Text");
         PutWord(b, record + Field::kSetter,
                 static_cast<std::uint32_t>(TLabel::StoredClass().Properties().size()));
         return record + Field::kSetter;
     },
     "that TLabel has"},
    {"BooleanTwo",
     [](auto& b) {
         const size_t record = PropertyRecord(b, kLabel1, "AutoTranslate");
         PutWord(b, record + Field::kNumber, 2);
         return record + Field::kNumber;
     },
     "a boolean is 2, not 0 or 1"},
    {"HandlerPastTheLast",
     [](auto& b) {
         const size_t record = PropertyRecord(b, kBtnEn, "OnClick");
         PutWord(b, record + Field::kHandler,
                 static_cast<std::uint32_t>(TFixtureForm::Class().Handlers().size()));
         return record + Field::kHandler;
     },
     kHandlerPastTheLast.c_str()},
    {"TextOneUnitPastTheEnd",
     [](auto& b) {
         const size_t record = PropertyRecord(b, kLabel1, "Text");
         const std::uint32_t text = WordAt(b, record + Field::kTextOffset);
         PutWord(b, record + Field::kTextLength, UnitsToTheEnd(b, text, 2) + 1);
         return record + Field::kTextOffset;
     },
     "a text at"},
    {"TextOdd",
     [](auto& b) {
         const size_t record = PropertyRecord(b, kLabel1, "Text");
         PutWord(b, record + Field::kTextOffset, WordAt(b, record + Field::kTextOffset) + 1);
         return record + Field::kTextOffset;
     },
     "is not aligned to 2"},
    {"DevicesOneMoreThanTheEndHolds",
     [](auto& b) {
         const std::uint32_t devices =
             WordAt(b, PropertyRecord(b, kForm, "FormFactor") + Field::kDevicesOffset);
         PutWord(b, devices + Field::kDeviceCount,
                 UnitsToTheEnd(b, devices, Field::kDeviceSize) + 1);
         return size_t{devices + Field::kDeviceCount};
     },
     "devices do not lie within the image"},
    {"DictionaryOutside",
     [](auto& b) {
         const size_t record = PropertyRecord(b, kLang1, "ResourcesBin");
         PutWord(b, record + Field::kDictionaryLength, Size(b));
         return record + Field::kDictionaryOffset;
     },
     "a dictionary at"},
    // A dictionary is bounded by its own length, not by the image that goes on after it.
    {"DictionaryOneByteShort",
     [](auto& b) {
         const size_t record = PropertyRecord(b, kLang1, "ResourcesBin");
         PutWord(b, record + Field::kDictionaryLength,
                 WordAt(b, record + Field::kDictionaryLength) - 1);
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
         const std::uint32_t hash = TLanguageIndex::Hash(fixture::kFirstLookedUp);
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
     kEntryPastTheLast.c_str()},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedImageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What a setter refuses is refused as a load of the text refuses it, at its place: a size of
// zero where it must be positive, a component of another kind than its field's.
TEST(FormImageTest, ValuesTheSettersRefuseAreRefusedAtTheirPlace) {
    TScopedLocaleService noLocale(nullptr);
    std::vector<std::byte> bytes = Compile(FixtureDescription());
    const size_t width = PropertyRecord(bytes, kForm, "ClientWidth");
    PutWord(bytes, width + Field::kNumber, 0);
    try {
        const TFormImage image(bytes, "image");
        TFixtureForm form(image);
        ADD_FAILURE() << "a width of 0 was read";
    } catch (const DescriptionError& e) {
        EXPECT_THAT(e.what(),
                    ::testing::MatchesRegex(
                        "test\\.json:[0-9]+:[0-9]+: ClientWidth of Fixture must be positive"));
    }
    // Numbers the text could not hold: a window larger than any screen, a position far off.
    struct Case {
        size_t record;
        size_t field;
        std::uint32_t number;
        const char* reason;
    };
    bytes = Compile(FixtureDescription());
    const Case outside[] = {
        {width, Field::kNumber, 0x7fffffffu,
         "ClientWidth of Fixture is 2147483647, outside the whole numbers it may be (-16384 to "
         "16384)"},
        {PropertyRecord(bytes, kLabel1, "Position"), Field::kSecondNumber, 0xffffbfffu,
         "Position of Label1 is -16385, outside the whole numbers it may be (-16384 to 16384)"},
        {PropertyRecord(bytes, kBtnEn, "TabOrder"), Field::kNumber, 16385,
         "TabOrder of btnEn is 16385, outside the whole numbers it may be (-16384 to 16384)"},
    };
    for (const Case& c : outside) {
        bytes = Compile(FixtureDescription());
        PutWord(bytes, c.record + c.field, c.number);
        try {
            const TFormImage image(bytes, "image");
            TFixtureForm form(image);
            ADD_FAILURE() << "read " << c.reason;
        } catch (const DescriptionError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.reason));
        }
    }
    // Label1's record names the field of Text1, a TText.
    bytes = Compile(FixtureDescription());
    PutWord(bytes, ComponentRecord(bytes, kLabel1) + Field::kField,
            WordAt(bytes, ComponentRecord(bytes, fixture::kText1) + Field::kField));
    try {
        const TFormImage image(bytes, "image");
        TFixtureForm form(image);
        ADD_FAILURE() << "a label was put in a text's field";
    } catch (const DescriptionError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("Label1 is a TLabel but TFixtureForm declares it as a TText"));
    }
}

// An image whose components stop short of the form class's fields (its count cut by one, as a
// damaged image or an image writer's slip would have it): the loader refuses it, naming the last
// field, before any field is left null for the window's code to use.
TEST(FormImageTest, AFieldWithoutAComponentIsRefused) {
    TScopedLocaleService noLocale(nullptr);
    std::vector<std::byte> bytes = Compile(FixtureDescription());
    PutWord(bytes, Field::kComponentCount, WordAt(bytes, Field::kComponentCount) - 1);
    try {
        const TFormImage image(bytes, "image");
        TFixtureForm form(image);
        ADD_FAILURE() << "loaded an image without its last component";
    } catch (const DescriptionError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("TFixtureForm field Lang1 has no component in the description"));
    }
}

// A number reads the same from the image as from the text, at the edges of every width the
// image stores it in (its low word, its high word, the sign): or the build refuses it as a load
// of the text does.
TEST(FormImageTest, NumbersReadBackAtTheEdgesOfTheirWidths) {
    TScopedLocaleService noLocale(nullptr);
    for (const char* number : {"-5", "0", "-1", "2147483647", "-2147483648", "65536", "2147483648",
                               "4294967297", "-4294967291", "9223372036854775807", "1.5"}) {
        std::string text(FixtureDescription());
        const std::string from = R"("TabOrder": 2)";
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
            outcome([&](TAnyForm& form) { ReadForm(form, text, "test.json"); });
        const std::string fromImage = outcome([&](TAnyForm& form) {
            const std::vector<std::byte> bytes = Compile(text, TFormClass::AnyDescription());
            const TFormImage image(bytes, "image");
            ReadForm(form, image);
        });
        EXPECT_EQ(fromImage, fromText) << number;
    }
}

// An image that does not lie at an address aligned to 8 is read from a copy.
TEST(FormImageTest, AMisalignedImageIsReadFromACopy) {
    TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"fr"));
    const std::vector<std::byte> bytes =
        Compile(FixtureDescription(), TFormClass::AnyDescription());
    std::vector<std::byte> shifted(bytes.size() + 1);
    std::memcpy(shifted.data() + 1, bytes.data(), bytes.size());
    const TFormImage image(std::span<const std::byte>(shifted).subspan(1), "shifted image");
    shifted.assign(shifted.size(), std::byte{0});  // the copy is what is read
    TAnyForm form;
    ReadForm(form, image);
    form.FinishLoading();
    ASSERT_EQ(form.Components().size(), fixture::kComponents);
    EXPECT_EQ(U8(static_cast<const TLabel&>(*form.Components()[kLabel1]).Text()), "Bonjour");
}

// A description that names a handler its class does not have is refused by the compiler, at its
// place, with the words a load of the text has.
TEST(FormImageTest, TheCompilerRefusesAsTheTextDoesAtTheSamePlace) {
    std::string text(FixtureDescription());
    text.replace(text.find(R"("OnClick": "btnEnClick")"), 23, R"("OnClick": "btnOnClick")");
    std::string fromText;
    std::string fromCompiler;
    try {
        TFixtureForm form{TJsonDescription(text, "Fixture.json")};
    } catch (const DescriptionError& e) {
        fromText = e.what();
    }
    try {
        Compile(text);
    } catch (const DescriptionError& e) {
        fromCompiler = e.what();
    }
    EXPECT_THAT(fromText, HasSubstr(":" + PlaceOf(text, R"("btnOnClick")") +
                                    ": unknown handler \"btnOnClick\" for OnClick of btnEn"));
    EXPECT_EQ(fromCompiler, "test.json" + fromText.substr(fromText.find(':')));
}

}  // namespace
