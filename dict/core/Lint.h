// Checks of a dictionary that follow from how the program reads it: what can never match, what
// the reader would split, what makes the first of several entries win silently or makes
// restoring ambiguous, and what a translator should look at.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dict/core/DescriptionFile.h"

namespace dict {

// The longest text (an original, a translation, a code) a dictionary may hold, in UTF-16 code
// units: far more than a control shows, and small enough that a text pasted by mistake is caught.
inline constexpr size_t kMaxTextLength = 4096;
// A translation longer than kFarLonger times its original and kLongerBy characters more is a
// mistake, not a translation.
inline constexpr size_t kFarLonger = 4;
inline constexpr size_t kLongerBy = 64;

enum class TFindingLevel { Warning, Error };

struct TFinding {
    TFindingLevel level;
    std::string where;  // "file:line:column"
    std::string message;
    // For a finding about one translation: its language's code and its original, by which a
    // command that read the translation from a PO file names the file's line instead.
    std::u16string code{};
    std::u16string original{};

    bool operator==(const TFinding&) const = default;
};

// How wide `text` is at the window's font, and how much room `control` gives it, in pixels.
struct TFit {
    int needed{0};
    int available{0};
};
// nullopt for a control whose kind shows no text.
using TFitMeasure =
    std::function<std::optional<TFit>(const TControlText& control, const std::u16string& text)>;

// The findings for `model` as the dictionary of `file` (whose controls are the marked texts),
// errors and warnings in the order of the checks. Without `measure`, nothing is measured.
std::vector<TFinding> Lint(const TDescriptionFile& file, const TDictionaryLines& model,
                           const TFitMeasure& measure = {});

// The findings for `model` as the one dictionary of the program whose descriptions are `files`:
// the dictionary's own at the first description's dictionary, then each description's controls.
std::vector<TFinding> LintProgram(std::span<const TDescriptionFile> files,
                                  const TDictionaryLines& model, const TFitMeasure& measure = {});
// Whether `file` has a translation component whose dictionary is not the one of `first`, the
// program's main description.
bool HoldsAnotherDictionary(const TDescriptionFile& file, const TDescriptionFile& first);
// An error at the dictionary of each of `files` after the first that holds a dictionary other
// than the first's.
std::vector<TFinding> DictionariesApart(std::span<const TDescriptionFile> files);

bool HasErrors(const std::vector<TFinding>& findings);
// "file:line:column: error: message".
std::string Format(const TFinding& finding);

}  // namespace dict
