/*
 * Checks a dictionary's originals, language codes and entries, then the marked control texts of
 * the program's descriptions, and collects what is wrong as findings. LintProgram makes one linter
 * for the run and calls its checks in a fixed order: the originals, the languages with their
 * entries, then the controls of each description. The order matters, because the language check
 * records the translations that the control check measures. Findings gather in one list as they
 * are found and are moved out at the end. DictionariesApart works without the linter and compares
 * whole dictionaries.
 */
#include "dict/core/Lint.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "dict/core/PoFiles.h"
#include "dict/core/Printable.h"
#include "i18n/Iso639.h"
#include "i18n/LanguageTag.h"
#include "i18n/Messages.h"
#include "text/StringList.h"
#include "text/Strings.h"

namespace dict {

using platform::i18n::IsIso639Name;
using platform::i18n::IsLanguageTag;
using platform::i18n::Tr;
using platform::i18n::TrFormat;
using platform::text::AsciiLowered;
using platform::text::CombineSurrogates;
using platform::text::IsHighSurrogate;
using platform::text::IsLowSurrogate;
using platform::text::IsSurrogate;
using platform::text::SplitEntry;
using platform::text::ToUtf8;

namespace {

// A text as messages show it: in quotes, a NUL as \0 (never a raw NUL on the terminal), and a
// text far too long cut after 60 characters.
std::string Quoted(const std::u16string& text) {
    // Counted in UTF-16 code units, before the conversion to UTF-8: a text of exactly 60 units is
    // shown whole, one of 61 is cut and ends in dots.
    constexpr size_t kShown = 60;
    std::string shown = "\"";
    for (const char c : ToUtf8(text.substr(0, kShown))) {
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    }
    return shown + (text.size() > kShown ? "...\"" : "\"");
}

// A high surrogate directly followed by a low one is a pair, and both are stepped over; a
// surrogate in another position stands alone. A high surrogate as the last unit counts as
// unpaired, since the bound is tested before the next unit is read.
bool HasUnpairedSurrogate(std::u16string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
            ++i;
        } else if (IsSurrogate(s[i])) {
            return true;
        }
    }
    return false;
}

bool HasLineBreak(std::u16string_view s) {
    return s.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// What is wrong with the first code point of `s` that acts instead of showing (Printable.h), other
// than the CR, LF and NUL that have findings of their own; empty when there is none.
std::string UnshowableIn(std::u16string_view s) {
    // Walks code points, not code units: a surrogate pair is combined and the index moved to its
    // second half, so that the two halves are judged as one character.
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
            c = CombineSurrogates(c, s[++i]);
        }
        // CheckText reports these three by messages of its own; without the skip, one stray line
        // feed could be reported twice.
        if (c == u'\r' || c == u'\n' || c == 0 || !IsUnshowable(c)) {
            continue;
        }
        // Room for the longest name: "U+10FFFF" takes 8 characters and the ending NUL. Shorter
        // values are padded to four digits, as in U+0085.
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
        // TRANSLATORS: each completes "the original "..." holds ...".
        if (c == 0x85 || c == 0x2028 || c == 0x2029) {
            // The first such character ends the search, so a text that holds several gets one
            // finding of this kind per run.
            return TrFormat("%s, which the window shows as a line break", {name});
        }
        if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
            return TrFormat("%s, a bidirectional control that reorders the text around it", {name});
        }
        if (c == 0xFEFF) {
            return TrFormat("%s, an invisible byte order mark", {name});
        }
        return TrFormat(
            "the control character %s, which the window does not show and a terminal "
            "acts on",
            {name});
    }
    return {};
}

struct TEntry {
    std::u16string original;
    std::u16string translation;
};

}  // namespace

// False for an empty list and for one that holds nothing but warnings.
bool HasErrors(const std::vector<TFinding>& findings) {
    for (const auto& finding : findings) {
        if (finding.level == TFindingLevel::Error) {
            return true;
        }
    }
    return false;
}

std::string Format(const TFinding& finding) {
    return finding.where + ": " +
           (finding.level == TFindingLevel::Error ? Tr("error") : Tr("warning")) + ": " +
           finding.message;
}

namespace {

// The findings of one lint: each job below adds to them. Dictionary findings point at the
// dictionary's value in the description, control findings at the control's text.
class TLinter {
public:
    // `file` holds the dictionary `model` is of (or is to become).
    TLinter(const TDescriptionFile& file, const TDictionaryLines& model)
        : m_model(model),
          m_where(file.Place(file.binWhere)),
          m_originals(model.originals.begin(), model.originals.end()) {}

    void CheckOriginals();
    void CheckLanguages();
    // The marked texts of the controls of `file`, one of the program's descriptions.
    void CheckControls(const TDescriptionFile& file, const TFitMeasure& measure);
    // Moves the list out and so empties the linter: to be called once, after the last check.
    std::vector<TFinding> Findings() { return std::move(m_findings); }

private:
    // Places the finding at the dictionary's value. Errors about a control have a place of their
    // own, so CheckControls pushes them itself.
    void Error(const std::string& message) {
        m_findings.push_back({TFindingLevel::Error, m_where, message});
    }
    void Warning(const std::string& at, const std::string& message) {
        m_findings.push_back({TFindingLevel::Warning, at, message});
    }
    // What the reader would split, and what a PO file cannot carry.
    void CheckText(const std::u16string& text, const std::string& what);
    // A code is its own and can name its PO file; false when it repeats an earlier one.
    bool CheckCode(const std::u16string& code);
    // One language's entry lines; returns its entries, the first for each original.
    std::vector<TEntry> CheckEntries(const TDictionaryLines::TLanguage& language);

    // Held by reference, so the model has to outlive the linter. The set of originals below is a
    // copy for quick lookup; the loops that report go over the model's list and so keep its order.
    const TDictionaryLines& m_model;
    const std::string m_where;
    const std::set<std::u16string> m_originals;
    std::map<std::u16string, std::u16string> m_firstCodes;  // folded code -> code as written
    // Per code, the translation of each original by its first entry.
    std::map<std::u16string, std::unordered_map<std::u16string, std::u16string>>
        m_translationsByCode;
    std::vector<TFinding> m_findings;
};

// The tests do not exclude each other, so one text can give several errors. `what` is the subject
// of each message and has to be a finished phrase.
void TLinter::CheckText(const std::u16string& text, const std::string& what) {
    // TRANSLATORS: the first %s of each is "the original ...", "the language code ..." or "in
    // ..., the entry for ...".
    if (HasLineBreak(text)) {
        Error(
            TrFormat("%s holds a line break, where the program splits it into two lines", {what}));
    }
    if (HasUnpairedSurrogate(text)) {
        Error(TrFormat("%s holds an unpaired surrogate", {what}));
    }
    if (text.find(u'\0') != std::u16string::npos) {
        Error(TrFormat("%s holds a NUL character, which a PO file cannot carry", {what}));
    }
    if (const std::string unshowable = UnshowableIn(text); !unshowable.empty()) {
        Error(TrFormat("%s holds %s", {what, unshowable}));
    }
    // The limit itself is allowed: 4096 code units pass, 4097 are an error.
    if (text.size() > kMaxTextLength) {
        Error(TrFormat("%s is %s characters long, more than the %s a text may be",
                       {what, std::to_string(text.size()), std::to_string(kMaxTextLength)}));
    }
}

void TLinter::CheckOriginals() {
    // The originals met so far. An empty one is reported before it gets here, so two empty
    // originals give that error twice and none for the repeat.
    std::set<std::u16string> listed;
    for (const auto& original : m_model.originals) {
        CheckText(original, TrFormat("the original %s", {Quoted(original)}));
        if (original.empty()) {
            Error(Tr("an original is empty: its PO message would be taken for the file's header"));
        } else if (!listed.insert(original).second) {
            Error(TrFormat("the original %s is listed twice: its PO message would be given twice",
                           {Quoted(original)}));
        }
        // With the original "a=b", the line "a=b=c" is split into "a" and "b=c", so no lookup of
        // "a=b" finds it.
        if (original.find(u'=') != std::u16string::npos) {
            Error(
                TrFormat("the original %s holds \"=\": no entry can ever match it, the original "
                         "part of an entry ends at its first \"=\"",
                         {Quoted(original)}));
        }
    }
}

bool TLinter::CheckCode(const std::u16string& code) {
    const std::string quoted = Quoted(code);
    CheckText(code, TrFormat("the language code %s", {quoted}));
    // Only ASCII letter case is ignored: after "de", a later "DE" folds to the same key and is a
    // repeat. The map keeps the first spelling for the message.
    const std::u16string folded = AsciiLowered(code);
    if (const auto [it, fresh] = m_firstCodes.emplace(folded, code); !fresh) {
        Error(
            TrFormat("the language code %s repeats %s (letter case aside): only the first is "
                     "ever used",
                     {quoted, Quoted(it->second)}));
        // Makes CheckLanguages skip this language's entries, so the recorded translations stay
        // those of the first language with the code.
        return false;
    }
    // The way to the PO file's name and back. A code that changes on it would come back from an
    // import as another language, so it is an error even when it is well formed.
    const std::u16string readBack = CodeOfPoLanguage(PoLanguageOf(code));
    if (!IsLanguageTag(code)) {
        Error(MalformedCodeMessage(ToUtf8(code)));
    } else if (readBack != code) {
        Error(
            TrFormat("the language code %s is written to %s.po, which reads back as %s, the "
                     "window's code for that language",
                     {quoted, PoLanguageOf(code), Quoted(readBack)}));
    } else if (!IsIso639Name(ToUtf8(folded))) {
        Warning(m_where, TrFormat("the language code %s is not an ISO 639 name: no user's locale "
                                  "selects it at start",
                                  {quoted}));
    }
    // Also reached after a malformed code or one that reads back differently: the entries of that
    // language are checked all the same.
    return true;
}

std::vector<TEntry> TLinter::CheckEntries(const TDictionaryLines::TLanguage& language) {
    const std::string code = Quoted(language.code);
    std::vector<TEntry> entries;
    std::map<std::u16string, std::u16string> byTranslation;  // translation -> original
    // The originals that have an entry, whether or not the dictionary lists them. The two loops
    // after this one need the set complete.
    std::set<std::u16string> seen;
    for (const auto& line : language.lines) {
        const auto parts = SplitEntry(line);
        if (!parts) {
            Warning(m_where, TrFormat("in %s, the line %s has no \"=\" and is no entry",
                                      {code, Quoted(line)}));
            continue;
        }
        TEntry entry{std::u16string(parts->name), std::u16string(parts->value)};
        const std::string what =
            TrFormat("in %s, the entry for %s", {code, Quoted(entry.original)});
        // Tests the translation alone; the originals in the dictionary's list were tested by
        // CheckOriginals.
        CheckText(entry.translation, what);
        if (entry.original.empty()) {
            Error(TrFormat("in %s, the entry %s has no original part and can never match",
                           {code, Quoted(line)}));
            continue;
        }
        if (!seen.insert(entry.original).second) {
            Error(TrFormat("in %s, %s has more than one entry: only the first is ever used",
                           {code, Quoted(entry.original)}));
            // A repeat goes no further, so the later checks and the returned list see one entry
            // per original, the first.
            continue;
        }
        if (!m_originals.contains(entry.original)) {
            Warning(m_where, TrFormat("%s is not among the originals", {what}));
        }
        // Both sizes are in UTF-16 code units. An original of 5 units allows 4 * 5 + 64 = 84, so a
        // translation of 85 is an error; the fixed part leaves room for short originals.
        if (entry.translation.size() > kFarLonger * entry.original.size() + kLongerBy) {
            Error(
                TrFormat("%s is %s characters long, far longer than the original's %s (at most "
                         "%s times as long and %s more)",
                         {what, std::to_string(entry.translation.size()),
                          std::to_string(entry.original.size()), std::to_string(kFarLonger),
                          std::to_string(kLongerBy)}));
        }
        // Empty translations stay out of byTranslation, or any two untranslated entries would
        // count as having the same translation.
        if (entry.translation.empty()) {
            Warning(m_where,
                    TrFormat("%s has an empty translation: the original is shown", {what}));
        } else if (const auto [it, fresh] =
                       byTranslation.emplace(entry.translation, entry.original);
                   !fresh) {
            // With "A=x" and then "B=x" the map holds x -> A, so restoring x gives A even where B
            // was meant.
            Error(TrFormat(
                "%s has the same translation %s as the entry for %s: restoring it to "
                "English would give %s",
                {what, Quoted(entry.translation), Quoted(it->second), Quoted(it->second)}));
        }
        entries.push_back(std::move(entry));
    }
    // A second pass, because the clashing original may stand on a later line. With "Open=Close"
    // and "Close=Shut", the text "Close" is a translation and an original at once. A translation
    // equal to its own original is let through.
    for (const auto& entry : entries) {
        if (!entry.translation.empty() && entry.translation != entry.original &&
            seen.contains(entry.translation)) {
            Error(
                TrFormat("in %s, the translation of %s is %s, another original of this list: "
                         "restoring and translating mix them up",
                         {code, Quoted(entry.original), Quoted(entry.translation)}));
        }
    }
    // An entry with an empty translation counts as present here; it has had its warning above.
    for (const auto& original : m_model.originals) {
        if (!seen.contains(original)) {
            Warning(m_where, TrFormat("in %s, the original %s has no entry: it stays English",
                                      {code, Quoted(original)}));
        }
    }
    return entries;
}

void TLinter::CheckLanguages() {
    for (const auto& language : m_model.languages) {
        if (CheckCode(language.code)) {
            // Keyed by the code as written. CheckCode turns repeats down, so the map made here is
            // filled by one language.
            auto& translations = m_translationsByCode[language.code];
            for (auto& entry : CheckEntries(language)) {
                translations.emplace(std::move(entry.original), std::move(entry.translation));
            }
        }
    }
}

void TLinter::CheckControls(const TDescriptionFile& file, const TFitMeasure& measure) {
    for (const auto& control : file.controls) {
        // The same controls that MarkedTexts passes over when it collects the texts for
        // translation.
        if (!control.marked || control.text.empty()) {
            continue;
        }
        const std::string at = file.Place(control.where);
        // Every language would show it in English: the sources changed and update and import
        // were not run.
        if (!m_originals.contains(control.text)) {
            m_findings.push_back(
                {TFindingLevel::Error, at,
                 TrFormat("the text %s of %s is not among the originals: run langswitch-dict "
                          "update, then import",
                          {Quoted(control.text), control.name})});
        }
        // Also reached by a text that is not among the originals: an entry for it may exist, kept
        // with a warning, and is then measured too.
        if (!measure) {
            continue;
        }
        for (const auto& [code, translations] : m_translationsByCode) {
            const auto entry = translations.find(control.text);
            // An untranslated text is shown in its original, so there is no translation to
            // measure.
            if (entry == translations.end() || entry->second.empty()) {
                continue;
            }
            const std::u16string& translation = entry->second;
            // The window's geometry is fixed: a text that does not fit is cut off.
            if (const auto fit = measure(control, translation);
                fit && fit->needed > fit->available) {
                // A text that fills its room exactly fits: 75 px needed of 75 pass, 76 do not.
                m_findings.push_back(
                    {TFindingLevel::Error, at,
                     TrFormat("the %1$s translation %2$s does not fit %3$s: %4$s px needed, %5$s "
                              "px there",
                              {Quoted(code), Quoted(translation), control.name,
                               std::to_string(fit->needed), std::to_string(fit->available)}),
                     code, control.text});
            }
        }
    }
}

}  // namespace

std::vector<TFinding> Lint(const TDescriptionFile& file, const TDictionaryLines& model,
                           const TFitMeasure& measure) {
    return LintProgram({&file, 1}, model, measure);
}

std::vector<TFinding> LintProgram(std::span<const TDescriptionFile> files,
                                  const TDictionaryLines& model, const TFitMeasure& measure) {
    // `files` must hold at least one description, since front() of an empty span is undefined. The
    // dictionary's own findings are placed in that first one.
    TLinter linter(files.front(), model);
    linter.CheckOriginals();
    linter.CheckLanguages();
    for (const TDescriptionFile& file : files) {
        linter.CheckControls(file, measure);
    }
    return linter.Findings();
}

bool HoldsAnotherDictionary(const TDescriptionFile& file, const TDescriptionFile& first) {
    // A description without a translation component does not count as differing, whatever its
    // model is.
    return file.holdsDictionary && file.model != first.model;
}

std::vector<TFinding> DictionariesApart(std::span<const TDescriptionFile> files) {
    std::vector<TFinding> findings;
    // subspan(1) needs an element to skip, hence the 0 for an empty list, over which the loop then
    // does not run.
    for (const TDescriptionFile& file : files.subspan(files.empty() ? 0 : 1)) {
        if (HoldsAnotherDictionary(file, files.front())) {
            findings.push_back(
                {TFindingLevel::Error, file.Place(file.binWhere),
                 TrFormat("the dictionary of %1$s is not the one of %2$s: a switch through one "
                          "window translates every window, so each holds the program's one "
                          "dictionary (import writes it into each)",
                          {file.langName, files.front().path})});
        }
    }
    return findings;
}

}  // namespace dict
