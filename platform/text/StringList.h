// TStringList: an ordered list of UTF-16 lines, read from and written to a text, with lookups by
// whole line (IndexOf) and by the name part of "name=value" lines (Values).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/Strings.h"

namespace platform::text {

// Calls `line` with each line of `text`, split at CR LF, a lone CR or a lone LF. A break at the
// very end does not make an empty last line; an empty text gives no lines.
template <class F>
void ForEachLine(std::u16string_view text, F&& line) {
    size_t start = 0;
    for (size_t i = 0; (i = FindEither(text, i, u'\r', u'\n')) != std::u16string_view::npos; ++i) {
        line(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        line(text.substr(start));
    }
}

// Whether a list compares its lines with letter case significant. Folding is ASCII-only (A-Z),
// see Strings.h: "É" and "é" are different even in an insensitive list.
enum class TCaseSensitivity { Insensitive, Sensitive };

// Every line followed by CR LF, the last one too, as stored texts hold lines.
std::u16string JoinLines(std::span<const std::u16string> lines);

// A "name=value" line: the name ends at the first "=".
struct TEntry {
    std::u16string_view name;
    std::u16string_view value;
};
// The entry of `line`; nullopt for a line without "=", which is no entry.
std::optional<TEntry> SplitEntry(std::u16string_view line);

// The index of the first of `lines` whose name equals `name` under `sensitivity`: the entry that
// decides every lookup by name, as Values does; nullopt when no line is such an entry.
std::optional<size_t> FindFirstEntry(std::span<const std::u16string> lines,
                                     std::u16string_view name, TCaseSensitivity sensitivity);

class TStringList {
public:
    explicit TStringList(TCaseSensitivity caseSensitivity = TCaseSensitivity::Insensitive)
        : m_caseSensitivity(caseSensitivity) {}

    TCaseSensitivity Sensitivity() const { return m_caseSensitivity; }

    // Replaces the lines with those of `text`, split as ForEachLine splits.
    void SetText(std::u16string_view text);
    // Every line followed by CR LF, the last one too.
    std::u16string Text() const;

    void Add(std::u16string line) { m_lines.push_back(std::move(line)); }
    int Count() const { return static_cast<int>(m_lines.size()); }
    const std::u16string& operator[](int index) const {
        return m_lines.at(static_cast<size_t>(index));
    }
    const std::vector<std::u16string>& Lines() const { return m_lines; }

    // Position of the first line equal to `line` under this list's case rule, or -1.
    int IndexOf(std::u16string_view line) const;
    // The part after the first "=" of the first line whose part before it equals `name` under
    // this list's case rule (FindFirstEntry); empty when no line matches. Lines without "=" never
    // match.
    std::u16string Values(std::u16string_view name) const;

private:
    TCaseSensitivity m_caseSensitivity{TCaseSensitivity::Insensitive};
    std::vector<std::u16string> m_lines;
};

}  // namespace platform::text
