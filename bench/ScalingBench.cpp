// The framework at the sizes of real programs: the generated window of N marked labels and a
// dictionary of E entries in each of three languages. Complexity fits over N and over E.
#include <benchmark/benchmark.h>

#include <memory>

#include "compiler/DescriptionCompiler.h"
#include "compiler/Json.h"
#include "forms/FormImage.h"
#include "i18n/LocaleService.h"
#include "large/LargeWindow.h"

using namespace platform::compiler;
using namespace platform::forms;
using namespace platform::i18n;

namespace {

// Loading the description: its JSON, the dictionary block and the N labels.
void BM_LoadOverEntries(benchmark::State& state) {
    TScopedLocaleService noLocale(nullptr);
    const auto entries = static_cast<int>(state.range(0));
    const std::string description = LargeDescription(0, entries);
    for (auto _ : state) {
        TLargeForm form(description, 0);
        benchmark::DoNotOptimize(form.Lang1);
    }
    state.SetComplexityN(entries);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(description.size()));
}
BENCHMARK(BM_LoadOverEntries)->RangeMultiplier(4)->Range(256, 65536)->Complexity();

void BM_LoadOverLabels(benchmark::State& state) {
    TScopedLocaleService noLocale(nullptr);
    const auto labels = static_cast<int>(state.range(0));
    const std::string description = LargeDescription(labels, 16);
    for (auto _ : state) {
        TLargeForm form(description, labels);
        benchmark::DoNotOptimize(form.Lang1);
    }
    state.SetComplexityN(labels);
}
BENCHMARK(BM_LoadOverLabels)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

// The same from the description compiled, as the program reads its own: the dictionary is used
// where it lies, so loading it does not grow with E.
void BM_LoadImageOverEntries(benchmark::State& state) {
    TScopedLocaleService noLocale(nullptr);
    const auto entries = static_cast<int>(state.range(0));
    const std::vector<std::byte> bytes =
        CompileDescription(LargeDescription(0, entries), "large.json", TLargeForm::Class(0));
    const TFormImage image(bytes, "large image");
    for (auto _ : state) {
        TLargeForm form(image, 0);
        benchmark::DoNotOptimize(form.Lang1);
    }
    state.SetComplexityN(entries);
}
BENCHMARK(BM_LoadImageOverEntries)
    ->RangeMultiplier(4)
    ->Range(256, 65536)
    ->Complexity(benchmark::o1);

void BM_LoadImageOverLabels(benchmark::State& state) {
    TScopedLocaleService noLocale(nullptr);
    const auto labels = static_cast<int>(state.range(0));
    const std::vector<std::byte> bytes =
        CompileDescription(LargeDescription(labels, 16), "large.json", TLargeForm::Class(labels));
    const TFormImage image(bytes, "large image");
    for (auto _ : state) {
        TLargeForm form(image, labels);
        benchmark::DoNotOptimize(form.Lang1);
    }
    state.SetComplexityN(labels);
}
BENCHMARK(BM_LoadImageOverLabels)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);

// One switch of every marked label, hidden (no presenter).
void Switch(benchmark::State& state, int labels, int entries) {
    TScopedLocaleService noLocale(nullptr);
    TLargeForm form(LargeDescription(labels, entries), labels);
    size_t next = 0;
    for (auto _ : state) {
        form.Lang1->SetLang(std::u16string(kLargeLanguages[next]));
        next = (next + 1) % std::size(kLargeLanguages);
    }
}

void BM_SwitchOverLabels(benchmark::State& state) {
    Switch(state, static_cast<int>(state.range(0)), 10000);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SwitchOverLabels)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);

// At N = 1000 the time of a switch must not grow with the dictionary.
void BM_SwitchOverEntries(benchmark::State& state) {
    Switch(state, 1000, static_cast<int>(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SwitchOverEntries)->Arg(1000)->Arg(10000)->Arg(40000)->Complexity(benchmark::o1);

// Releasing a window of N labels: each leaves the translation state in constant time.
void BM_TeardownOverLabels(benchmark::State& state) {
    TScopedLocaleService noLocale(nullptr);
    const auto labels = static_cast<int>(state.range(0));
    const std::string description = LargeDescription(labels, 16);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TLargeForm>(description, labels);
        state.ResumeTiming();
        form.reset();
    }
    state.SetComplexityN(labels);
}
BENCHMARK(BM_TeardownOverLabels)->RangeMultiplier(4)->Range(64, 16384)->Complexity(benchmark::oN);

// One JSON object of n keys: repeats are found by a hash set, not by comparing every pair.
void BM_ParseObjectOverKeys(benchmark::State& state) {
    std::string text = "{";
    for (int64_t i = 0; i < state.range(0); ++i) {
        text += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": " + std::to_string(i);
    }
    text += "}";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseJson(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseObjectOverKeys)->RangeMultiplier(4)->Range(64, 65536)->Complexity(benchmark::oN);

}  // namespace
