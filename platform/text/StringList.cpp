/*
 * Holds a text as a list of lines and looks up whole lines or "name=value" entries in it, with one
 * case setting of the list deciding both kinds of search.
 */
#include "text/StringList.h"

#include "text/Strings.h"

namespace platform::text {

// The old lines go first, so `text` must not be a view into one of them.
void TStringList::SetText(std::u16string_view text) {
    m_lines.clear();
    ForEachLine(text, [this](std::u16string_view line) { m_lines.emplace_back(line); });
}

// The last line gets its CR LF too: "a" and "b" give "a\r\nb\r\n", and no lines give an empty
// text.
std::u16string JoinLines(std::span<const std::u16string> lines) {
    std::u16string text;
    for (const auto& line : lines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

std::u16string TStringList::Text() const { return JoinLines(m_lines); }

namespace {

bool Same(std::u16string_view a, std::u16string_view b, TCaseSensitivity sensitivity) {
    return sensitivity == TCaseSensitivity::Sensitive ? a == b : EqualsIgnoringAsciiCase(a, b);
}

}  // namespace

// Only the first "=" splits: "a=b=c" is name "a" with value "b=c".
std::optional<TEntry> SplitEntry(std::u16string_view line) {
    const size_t eq = line.find(u'=');
    if (eq == std::u16string_view::npos) {
        return std::nullopt;
    }
    return TEntry{line.substr(0, eq), line.substr(eq + 1)};
}

// Of duplicate names the first wins; a line without "=" never matches.
std::optional<size_t> FindFirstEntry(std::span<const std::u16string> lines,
                                     std::u16string_view name, TCaseSensitivity sensitivity) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto entry = SplitEntry(lines[i]);
            entry && Same(entry->name, name, sensitivity)) {
            return i;
        }
    }
    return std::nullopt;
}

int TStringList::IndexOf(std::u16string_view line) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (Same(m_lines[i], line, m_caseSensitivity)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::u16string TStringList::Values(std::u16string_view name) const {
    const auto found = FindFirstEntry(m_lines, name, m_caseSensitivity);
    // A missing name and an entry with nothing after its "=" both give an empty string;
    // FindFirstEntry tells them apart.
    return found ? std::u16string(SplitEntry(m_lines[*found])->value) : std::u16string();
}

}  // namespace platform::text
