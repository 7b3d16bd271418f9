/*
 * Times loading the compiled Form9, switching its language, switching a generated set of labels,
 * and decoding a dictionary block. Each benchmark builds its inputs before its timed loop, except
 * the load benchmark, where building the form is the work measured. The benchmarks that use Form9
 * first replace the locale service with null for their own scope.
 */
#include <benchmark/benchmark.h>

#include "compiler/DictionaryBlock.h"
#include "compiler/ResourcesBin.h"
#include "forms/Button.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "i18n/LocaleService.h"
#include "src/Form9.h"
#include "src/Form9Compiled.h"
#include "text/StringList.h"

using namespace platform::compiler;
using namespace platform::forms;
using namespace platform::i18n;
using namespace platform::text;

namespace {

void BM_LoadForm9(benchmark::State& state) {
    TScopedLocaleService noLocale(nullptr);
    for (auto _ : state) {
        // The form is also destroyed within the iteration, so the time covers load and teardown
        // together.
        TForm9 form(Form9CompiledImage());
        benchmark::DoNotOptimize(form.Label1);
    }
}
BENCHMARK(BM_LoadForm9);

void BM_Form9SwitchLanguage(benchmark::State& state) {
    TScopedLocaleService noLocale(nullptr);
    TForm9 form(Form9CompiledImage());
    // The flag starts false and flips after each click, so successive iterations alternate German
    // and French and none selects the language just set.
    bool german = false;
    for (auto _ : state) {
        (german ? form.btnFr : form.btnDe)->Click();
        german = !german;
    }
}
BENCHMARK(BM_Form9SwitchLanguage);

// A switch among N marked labels with a dictionary of N entries: with indexed lookups the cost
// grows with N, not with N times N.
void BM_SwitchScaling(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::u16string de;
    std::u16string fr;
    for (int i = 0; i < n; ++i) {
        std::u16string original = u"text ";
        for (const char digit : std::to_string(i)) {
            original.push_back(static_cast<char16_t>(digit));
        }
        // For i = 12 this adds "text 12=de text 12" and a line break.
        de += original + u"=de " + original + u"\r\n";
        fr += original + u"=fr " + original + u"\r\n";
    }
    TLang lang;
    SetResourcesBin(lang, WriteDictionaryBlock({u"", {{u"de", de}, {u"fr", fr}}}));
    TStringList originals;
    originals.SetText(de);
    std::vector<std::unique_ptr<TLabel>> labels;
    for (const auto& line : originals.Lines()) {
        labels.push_back(std::make_unique<TLabel>());
        // The label's text is the part before the equals sign, "text 12", which is that entry's
        // key in both lists.
        labels.back()->SetText(line.substr(0, line.find(u'=')));
    }
    bool german = false;
    for (auto _ : state) {
        lang.SetLang(german ? u"fr" : u"de");
        german = !german;
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SwitchScaling)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

void BM_ReadDictionaryBlock(benchmark::State& state) {
    TScopedLocaleService noLocale(nullptr);
    TForm9 form(Form9CompiledImage());
    // Fetched once outside the loop, so only the decoding is timed.
    const auto block = ResourcesBin(*form.Lang1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadDictionaryBlock(block));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(block.size()));
}
BENCHMARK(BM_ReadDictionaryBlock);

}  // namespace
