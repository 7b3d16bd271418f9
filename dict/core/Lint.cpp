#include "dict/core/Lint.h"

#include <map>
#include <set>

#include "dict/core/PoFiles.h"
#include "i18n/Iso639.h"
#include "i18n/LanguageTag.h"
#include "text/Strings.h"

namespace {

// A text as messages show it: in quotes, a NUL as \0 (never a raw NUL on the terminal), and a
// text far too long cut after 60 characters.
std::string Quoted(const std::u16string& text) {
    constexpr size_t kShown = 60;
    std::string shown = "\"";
    for (const char c : ToUtf8(text.substr(0, kShown))) {
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    }
    return shown + (text.size() > kShown ? "...\"" : "\"");
}

bool HasUnpairedSurrogate(std::u16string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const bool high = s[i] >= 0xD800 && s[i] <= 0xDBFF;
        if (high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            ++i;
        } else if (s[i] >= 0xD800 && s[i] <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

bool HasLineBreak(std::u16string_view s) {
    return s.find_first_of(u"\r\n") != std::u16string_view::npos;
}

struct Entry {
    std::u16string original;
    std::u16string translation;
};

}  // namespace

bool HasErrors(const std::vector<TFinding>& findings) {
    for (const auto& finding : findings) {
        if (finding.level == FindingLevel::Error) {
            return true;
        }
    }
    return false;
}

std::string Format(const TFinding& finding) {
    return finding.where + ": " + (finding.level == FindingLevel::Error ? "error" : "warning") +
           ": " + finding.message;
}

std::vector<TFinding> Lint(const TDescriptionFile& file, const TDictionaryModel& model,
                           const FitMeasure& measure) {
    std::vector<TFinding> findings;
    const std::string where = file.Place(file.binWhere);
    const auto error = [&](const std::string& message) {
        findings.push_back({FindingLevel::Error, where, message});
    };
    const auto warning = [&](const std::string& at, const std::string& message) {
        findings.push_back({FindingLevel::Warning, at, message});
    };

    const std::set<std::u16string> originals(model.originals.begin(), model.originals.end());
    const auto checkText = [&](const std::u16string& text, const std::string& what) {
        if (HasLineBreak(text)) {
            error(what + " holds a line break, where the program splits it into two lines");
        }
        if (HasUnpairedSurrogate(text)) {
            error(what + " holds an unpaired surrogate");
        }
        if (text.find(u'\0') != std::u16string::npos) {
            error(what + " holds a NUL character, which a PO file cannot carry");
        }
        if (text.size() > kMaxTextLength) {
            error(what + " is " + std::to_string(text.size()) + " characters long, more than the " +
                  std::to_string(kMaxTextLength) + " a text may be");
        }
    };
    std::set<std::u16string> listed;
    for (const auto& original : model.originals) {
        checkText(original, "the original " + Quoted(original));
        if (original.empty()) {
            error("an original is empty: its PO message would be taken for the file's header");
        } else if (!listed.insert(original).second) {
            error("the original " + Quoted(original) +
                  " is listed twice: its PO message would be given twice");
        }
        if (original.find(u'=') != std::u16string::npos) {
            error("the original " + Quoted(original) +
                  " holds \"=\": no entry can ever match it, the original part of an entry ends "
                  "at its first \"=\"");
        }
    }

    std::map<std::u16string, std::u16string> firstCodes;  // folded code -> code as written
    std::map<std::u16string, std::vector<Entry>> entriesByCode;
    for (const auto& language : model.languages) {
        const std::string code = Quoted(language.code);
        checkText(language.code, "the language code " + code);
        std::u16string folded;
        for (const char16_t c : language.code) {
            folded.push_back(AsciiLower(c));
        }
        if (const auto [it, fresh] = firstCodes.emplace(folded, language.code); !fresh) {
            error("the language code " + code + " repeats " + Quoted(it->second) +
                  " (letter case aside): only the first is ever used");
            continue;
        }
        if (!IsLanguageTag(language.code)) {
            error(MalformedCodeMessage(ToUtf8(language.code)));
        } else if (CodeOfPoLanguage(PoLanguageOf(language.code)) != language.code) {
            error("the language code " + code + " is written to " + PoLanguageOf(language.code) +
                  ".po, which reads back as " +
                  Quoted(CodeOfPoLanguage(PoLanguageOf(language.code))) +
                  ", the window's code for that language");
        } else if (!IsIso639Name(ToUtf8(folded))) {
            warning(where, "the language code " + code +
                               " is not an ISO 639 name: no user's locale selects it at start");
        }

        std::vector<Entry> entries;
        std::map<std::u16string, std::u16string> byTranslation;  // translation -> original
        std::set<std::u16string> seen;
        for (const auto& line : language.lines) {
            const size_t eq = line.find(u'=');
            if (eq == std::u16string::npos) {
                warning(where, "in " + code + ", the line " + Quoted(line) +
                                   " has no \"=\" and is no entry");
                continue;
            }
            Entry entry{line.substr(0, eq), line.substr(eq + 1)};
            const std::string what = "in " + code + ", the entry for " + Quoted(entry.original);
            checkText(entry.translation, what);
            if (entry.original.empty()) {
                error("in " + code + ", the entry " + Quoted(line) +
                      " has no original part and can never match");
                continue;
            }
            if (!seen.insert(entry.original).second) {
                error("in " + code + ", " + Quoted(entry.original) +
                      " has more than one entry: only the first is ever used");
                continue;
            }
            if (!originals.contains(entry.original)) {
                warning(where, what + " is not among the originals");
            }
            if (entry.translation.size() > kFarLonger * entry.original.size() + kLongerBy) {
                error(what + " is " + std::to_string(entry.translation.size()) +
                      " characters long, far longer than the original's " +
                      std::to_string(entry.original.size()) + " (at most " +
                      std::to_string(kFarLonger) + " times as long and " +
                      std::to_string(kLongerBy) + " more)");
            }
            if (entry.translation.empty()) {
                warning(where, what + " has an empty translation: the original is shown");
            } else if (const auto [it, fresh] =
                           byTranslation.emplace(entry.translation, entry.original);
                       !fresh) {
                error(what + " has the same translation " + Quoted(entry.translation) +
                      " as the entry for " + Quoted(it->second) +
                      ": restoring it to English would give " + Quoted(it->second));
            }
            entries.push_back(std::move(entry));
        }
        for (const auto& entry : entries) {
            if (!entry.translation.empty() && entry.translation != entry.original &&
                seen.contains(entry.translation)) {
                error("in " + code + ", the translation of " + Quoted(entry.original) + " is " +
                      Quoted(entry.translation) +
                      ", another original of this list: restoring and translating mix them up");
            }
        }
        for (const auto& original : model.originals) {
            if (!seen.contains(original)) {
                warning(where, "in " + code + ", the original " + Quoted(original) +
                                   " has no entry: it stays English");
            }
        }
        entriesByCode.emplace(language.code, std::move(entries));
    }

    for (const auto& control : file.controls) {
        if (!control.marked || control.text.empty()) {
            continue;
        }
        const std::string at = file.Place(control.where);
        if (!originals.contains(control.text)) {
            warning(at, "the text " + Quoted(control.text) + " of " + control.name +
                            " is not among the originals");
        }
        if (!measure) {
            continue;
        }
        for (const auto& [code, entries] : entriesByCode) {
            for (const auto& entry : entries) {
                if (entry.original != control.text || entry.translation.empty()) {
                    continue;
                }
                if (const TFit fit = measure(control, entry.translation);
                    fit.needed > fit.available) {
                    warning(at, "the " + Quoted(code) + " translation " +
                                    Quoted(entry.translation) + " does not fit " + control.name +
                                    ": " + std::to_string(fit.needed) + " px needed, " +
                                    std::to_string(fit.available) + " px there");
                }
                break;
            }
        }
    }
    return findings;
}
