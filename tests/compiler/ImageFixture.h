// A small window made for the tests of the image format, apart from the program's: its class
// (a label, two buttons of one kind, a text object and a translation component, and a handler
// for each button and for OnCreate) and its JSON
// description, whose dictionary holds German and French. The tests work out what they expect
// (counts, names, places) from this declaration, so that a change of the program's window
// changes none of them.
#pragma once

#include <string>
#include <string_view>

#include "compiler/Base64.h"
#include "compiler/DictionaryBlock.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/FormClass.h"
#include "forms/FormSource.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"

class TFixtureForm : public platform::forms::TForm {
public:
    static constexpr const char* kClassName = "TFixtureForm";
    static const platform::forms::TFormClass& Class() {
        using platform::forms::Field;
        using platform::forms::Handler;
        static constexpr platform::forms::TFieldBinding kFields[] = {
            Field<&TFixtureForm::Label1>("Label1"), Field<&TFixtureForm::btnEn>("btnEn"),
            Field<&TFixtureForm::btnDe>("btnDe"), Field<&TFixtureForm::Text1>("Text1"),
            Field<&TFixtureForm::Lang1>("Lang1")};
        static constexpr platform::forms::THandlerBinding kHandlers[] = {
            Handler<&TFixtureForm::FormCreate>("FormCreate"),
            Handler<&TFixtureForm::btnEnClick>("btnEnClick"),
            Handler<&TFixtureForm::btnDeClick>("btnDeClick")};
        static constexpr platform::forms::TFormClass kClass(kClassName, kFields, kHandlers);
        return kClass;
    }
    explicit TFixtureForm(const platform::forms::IFormSource& source) : TForm(Class()) {
        source.LoadInto(*this);
    }

    platform::forms::TLabel* Label1{nullptr};
    platform::forms::TButton* btnEn{nullptr};
    platform::forms::TButton* btnDe{nullptr};
    platform::forms::TText* Text1{nullptr};
    platform::forms::TLang* Lang1{nullptr};
    int created{0};  // how often OnCreate ran

    void FormCreate(platform::forms::TObject& /*Sender*/) { ++created; }
    void btnEnClick(platform::forms::TObject& /*Sender*/) { Lang1->SetLang(u"en"); }
    void btnDeClick(platform::forms::TObject& /*Sender*/) { Lang1->SetLang(u"de"); }
};

// The components in stored order, as the image's records follow it.
namespace fixture {
inline constexpr size_t kLabel1 = 0;
inline constexpr size_t kBtnEn = 1;
inline constexpr size_t kBtnDe = 2;
inline constexpr size_t kText1 = 3;
inline constexpr size_t kLang1 = 4;
inline constexpr size_t kComponents = 5;
// The first language of the dictionary, its entries, and the first text the window looks up
// when it takes German (Label1's).
inline constexpr std::u16string_view kFirstLanguageEntries =
    u"Hello=Hallo\r\nGoodbye=Auf Wiedersehen\r\n";
inline constexpr size_t kFirstLanguageEntryCount = 2;
inline constexpr std::u16string_view kFirstLookedUp = u"Hello";
}  // namespace fixture

inline std::string FixtureDescription() {
    const auto block = platform::compiler::WriteDictionaryBlock(
        {u"",
         {{u"de", std::u16string(fixture::kFirstLanguageEntries)},
          {u"fr", u"Hello=Bonjour\r\nGoodbye=Au revoir\r\n"}}});
    return R"({
  "class": "TFixtureForm",
  "name": "Fixture",
  "properties": {
    "Caption": "Fixture",
    "ClientWidth": 200,
    "ClientHeight": 100,
    "FormFactor": {"Width": 320, "Height": 480, "Devices": ["Desktop", "Phone"]},
    "OnCreate": "FormCreate"
  },
  "components": [
    {
      "class": "TLabel",
      "name": "Label1",
      "properties": {
        "Position": {"X": 8, "Y": 8},
        "Size": {"Width": 120, "Height": 17},
        "Text": "Hello",
        "AutoTranslate": true
      }
    },
    {
      "class": "TButton",
      "name": "btnEn",
      "properties": {
        "Position": {"X": 8, "Y": 40},
        "Size": {"Width": 41, "Height": 22},
        "Text": "en",
        "AutoTranslate": false,
        "TabOrder": 2,
        "OnClick": "btnEnClick"
      }
    },
    {
      "class": "TButton",
      "name": "btnDe",
      "properties": {
        "Position": {"X": 56, "Y": 40},
        "Size": {"Width": 41, "Height": 22},
        "Text": "de",
        "AutoTranslate": false,
        "Hint": "Deutsch",
        "Language": "de",
        "TabOrder": 1,
        "OnClick": "btnDeClick"
      }
    },
    {
      "class": "TText",
      "name": "Text1",
      "properties": {
        "Position": {"X": 8, "Y": 70},
        "Size": {"Width": 120, "Height": 17},
        "Text": "Goodbye"
      }
    },
    {
      "class": "TLang",
      "name": "Lang1",
      "properties": {
        "Lang": "en",
        "ResourcesBin": [")" +
           platform::compiler::EncodeBase64(block) + R"("]
      }
    }
  ]
}
)";
}
