// Any text as the main window's description. Either loading stops with DescriptionError and
// leaves everything as it was (the controls registered, the language in force and the texts it
// translated), or the window loads, and its language switches give the texts that a plain model
// of the manual lookup gives, with its own dictionary.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "compiler/DictionaryBlock.h"
#include "compiler/JsonLoader.h"
#include "compiler/ResourcesBin.h"
#include "forms/DescriptionError.h"
#include "forms/FormLoader.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "i18n/LanguageIndex.h"
#include "i18n/LocaleService.h"
#include "src/Form9.h"
#include "text/Strings.h"

using namespace platform::text;
using namespace platform::i18n;
using namespace platform::forms;
using namespace platform::compiler;

namespace {

// A window that was there before: its dictionary is in force and its label translated.
struct Resident {
    TLang lang;
    TLabel label;

    Resident() {
        SetResourcesBin(lang, WriteDictionaryBlock({u"", {{u"de", u"Hello=Hallo\r\n"}}}));
        Reset();
    }
    void Reset() {
        label.SetText(u"Hello");
        lang.SetLang(u"de");
    }
};

// sTextManualF, read straight from the component's stored block.
std::u16string Manual(const TLang& lang, const std::u16string& code, const std::u16string& text) {
    const TBlockTexts block = ReadDictionaryBlock(ResourcesBin(lang));
    for (const auto& language : block.languages) {
        if (!EqualsIgnoringAsciiCase(language.code, code)) {
            continue;
        }
        TStringList entries(TCaseSensitivity::Sensitive);
        entries.SetText(language.entries);
        for (const auto& line : entries.Lines()) {
            const size_t eq = line.find(u'=');
            if (eq != std::u16string::npos && line.substr(0, eq) == text) {
                return eq + 1 == line.size() ? text : line.substr(eq + 1);
            }
        }
        return text;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static Resident* resident = [] {
        TPlatformServices::Current().SetLocaleService(nullptr);
        return new Resident;
    }();
    auto& state = TTranslationState::Current();
    const size_t registered = state.RegisteredCount();
    const TLanguageIndex* inForce = state.IndexInForce();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<TForm9> form;
    try {
        form = std::make_unique<TForm9>(TJsonDescription(text, "Form9.json"));
    } catch (const DescriptionError&) {
        if (state.RegisteredCount() != registered || state.IndexInForce() != inForce ||
            resident->label.Text() != u"Hallo") {
            std::abort();
        }
        return 0;
    }
    const std::u16string manual = u"This text is translated manual";
    const std::u16string none = u"This text can't be translated";
    const struct {
        void (TForm9::*click)(TObject&);
        const char16_t* code;
    } switches[] = {{&TForm9::btnDeClick, u"de"},
                    {&TForm9::btnFrClick, u"fr"},
                    {&TForm9::btnZnClick, u"zn"},
                    {&TForm9::btnEnClick, u"en"}};
    for (const auto& s : switches) {
        (form.get()->*s.click)(*form);
        if (form->Lang1->Lang() != s.code ||
            form->Text1->Text() != Manual(*form->Lang1, s.code, manual) ||
            form->Text2->Text() != Manual(*form->Lang1, s.code, none)) {
            std::abort();
        }
    }
    if (state.IndexInForce() != nullptr) {
        std::abort();  // "en" leaves none in force
    }
    form.reset();
    if (state.RegisteredCount() != registered) {
        std::abort();
    }
    resident->Reset();
    return 0;
}
