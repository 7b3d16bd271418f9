// Random dictionaries, marked texts and sequences of language switches and first displays,
// against the plain model of the rules in tests/TranslationModel.h.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TranslationModel.h"
#include "compiler/DictionaryBlock.h"
#include "compiler/ResourcesBin.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "i18n/LocaleService.h"
#include "text/Strings.h"

using namespace platform::text;
using namespace platform::i18n;
using namespace platform::forms;
using namespace platform::compiler;

namespace {

using model::Lines;
using model::Restore;
using model::Translate;

// The alphabet holds no line break, so a word is one line, while "=" may come first, repeat or be
// absent. Once the input runs out, each draw gives the lowest value, so the rest of a word is "a".
std::u16string Word(FuzzedDataProvider& input, size_t maxLength) {
    static constexpr char16_t kAlphabet[] = {u'a', u'b', u'=', u'c'};
    std::u16string word;
    const size_t length = input.ConsumeIntegralInRange<size_t>(0, maxLength);
    for (size_t i = 0; i < length; ++i) {
        word += kAlphabet[input.ConsumeIntegralInRange<size_t>(0, std::size(kAlphabet) - 1)];
    }
    return word;
}

std::u16string Code(FuzzedDataProvider& input) {
    // "DE" and "EN" differ from "de" and "en" only by case, which `find` ignores but the test for
    // u"en" in the loop does not.
    static const char16_t* const kCodes[] = {u"en", u"de", u"fr", u"DE", u"xx", u"", u"EN"};
    return kCodes[input.ConsumeIntegralInRange<size_t>(0, std::size(kCodes) - 1)];
}

// `text` is what the model expects `label` to show; each rule applied to the real label is applied
// to it separately.
struct ModelLabel {
    std::unique_ptr<TLabel> label;
    std::u16string text;
    bool displayed{false};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool noLocale = [] {
        TPlatformServices::Current().SetLocaleService(nullptr);
        return true;
    }();
    (void)noLocale;
    FuzzedDataProvider input(data, size);

    // `codes` and `lists` share their indexes, and `block` gets the same words as text: "a=b" and
    // an empty word become "a=b\r\n\r\n".
    std::vector<std::u16string> codes;
    std::vector<Lines> lists;
    TBlockTexts block;
    const size_t languages = input.ConsumeIntegralInRange<size_t>(0, 3);
    for (size_t l = 0; l < languages; ++l) {
        codes.push_back(Code(input));
        lists.emplace_back();
        std::u16string text;
        const size_t entries = input.ConsumeIntegralInRange<size_t>(0, 6);
        for (size_t e = 0; e < entries; ++e) {
            lists.back().push_back(Word(input, 5));
            text += lists.back().back() + u"\r\n";
        }
        block.languages.push_back({codes.back(), text});
    }
    // The first match wins: with "de" at 0 and "DE" at 1, either code gives 0.
    const auto find = [&](const std::u16string& code) -> std::optional<size_t> {
        for (size_t i = 0; i < codes.size(); ++i) {
            if (AsciiLowered(codes[i]) == AsciiLowered(code)) {
                return i;
            }
        }
        return std::nullopt;
    };

    auto lang = std::make_unique<TLang>();
    SetResourcesBin(*lang, WriteDictionaryBlock(block));
    // At least one label, so `labels.size() - 1` below cannot wrap.
    std::vector<ModelLabel> labels(input.ConsumeIntegralInRange<size_t>(1, 4));
    for (auto& l : labels) {
        l.label = std::make_unique<TLabel>();
        l.text = Word(input, 3);
        l.label->SetText(l.text);
        // Off for one value in four, and also when the input has run out, as the draw is then 0.
        l.label->SetAutoTranslate(input.ConsumeIntegralInRange(0, 3) != 0);
    }
    std::optional<size_t> inForce;
    const auto check = [&] {
        for (const auto& l : labels) {
            if (l.label->Text() != l.text) {
                std::abort();
            }
        }
    };
    // Reads the list through `inForce`, so it must run before `inForce` changes.
    const auto restoreAll = [&] {
        for (auto& l : labels) {
            if (inForce && l.label->AutoTranslate()) {
                l.text = Restore(l.text, lists[*inForce]);
            }
        }
    };

    while (input.remaining_bytes() > 0) {
        if (input.ConsumeBool()) {
            const std::u16string code = Code(input);
            lang->SetLang(code);
            // Exactly "en" restores the texts even when the block has a list of that code; "EN"
            // goes through `find`. A code that is not found changes nothing.
            if (code == u"en") {
                restoreAll();
                inForce.reset();
            } else if (const auto index = find(code)) {
                restoreAll();
                inForce = index;
                for (auto& l : labels) {
                    if (l.label->AutoTranslate()) {
                        l.text = Translate(l.text, lists[*index]);
                    }
                }
            }
        } else {
            auto& l = labels[input.ConsumeIntegralInRange<size_t>(0, labels.size() - 1)];
            l.label->TranslateOnFirstDisplay();
            // This applies on top of a translation that an earlier switch made.
            if (!l.displayed && inForce && l.label->AutoTranslate()) {
                l.text = Translate(l.text, lists[*inForce]);
            }
            // Set even when nothing was translated, so a language chosen later does not make the
            // next display a first one.
            l.displayed = true;
        }
        check();
    }
    // The component goes: the texts come back through the list in force, and none stays.
    lang.reset();
    // `inForce` still names the last list here.
    restoreAll();
    check();
    // Many inputs run in one process, so an index left behind would reach the next one.
    if (TTranslationState::Current().IndexInForce() != nullptr) {
        std::abort();
    }
    return 0;
}
