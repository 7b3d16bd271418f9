#include "text/StringList.h"

#include "text/Strings.h"

void TStringList::SetText(std::u16string_view text) {
    m_lines.clear();
    ForEachLine(text, [this](std::u16string_view line) { m_lines.emplace_back(line); });
}

std::u16string TStringList::Text() const {
    std::u16string text;
    for (const auto& line : m_lines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

bool TStringList::Same(std::u16string_view a, std::u16string_view b) const {
    return m_caseSensitivity == CaseSensitivity::Sensitive ? a == b : EqualsIgnoringAsciiCase(a, b);
}

int TStringList::IndexOf(std::u16string_view line) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (Same(m_lines[i], line)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::u16string TStringList::Values(std::u16string_view name) const {
    for (const auto& line : m_lines) {
        const auto eq = line.find(u'=');
        if (eq != std::u16string::npos && Same(std::u16string_view(line).substr(0, eq), name)) {
            return line.substr(eq + 1);
        }
    }
    return {};
}
