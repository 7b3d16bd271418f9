/*
 * The dictionary is laid out in two passes: first every cell is built as printable text, then the
 * column widths are measured and the lines written. Escaping comes before measuring, so a newline
 * in a text counts as the two cells of its escape. Row 0 holds the language codes, and the later
 * rows follow the same column order.
 */
#include "dict/core/Table.h"

#include <algorithm>
#include <vector>

#include "dict/core/Printable.h"
#include "text/Strings.h"

namespace dict {

using platform::text::IsLowSurrogate;
using platform::text::ToUtf8;
using platform::text::Utf8ToUtf16;

namespace {

// Columns as wide as they show in a terminal: East Asian wide characters take two cells.
size_t Cells(const std::u16string& text) {
    // Counts UTF-16 units, not bytes: one Hangul syllable followed by "a" gives 2 + 1 = 3.
    size_t cells = 0;
    for (const char16_t c : text) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6);
        const bool low = IsLowSurrogate(c);  // the second half of a pair adds nothing
        cells += low ? 0 : wide ? 2 : 1;
    }
    return cells;
}

// A cell as the terminal may show it.
std::u16string Cell(std::u16string_view text) {
    std::u16string shown;
    Utf8ToUtf16(Printable(ToUtf8(text)), shown);  // always UTF-8
    return shown;
}

}  // namespace

std::string DictionaryTable(const TDictionaryLines& model) {
    std::vector<std::vector<std::u16string>> rows{{u"original"}};
    std::vector<TFirstEntries> languages;
    for (const auto& language : model.languages) {
        rows[0].push_back(Cell(language.code));
        languages.emplace_back(language.lines);
    }
    for (const auto& original : model.originals) {
        std::vector<std::u16string> row{Cell(original)};
        for (const auto& entries : languages) {
            // Looked up by the raw original, not by its escaped cell, which may differ from the
            // dictionary's text.
            const auto translation = entries.TranslationOf(original);
            row.push_back(translation ? Cell(*translation) : u"-");
        }
        rows.push_back(std::move(row));
    }
    // Sized by the header; each row has one cell per language after its first, so the index below
    // stays in range.
    std::vector<size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], Cells(row[i]));
        }
    }
    std::string table;
    for (size_t r = 0; r < rows.size(); ++r) {
        table += "|";
        for (size_t i = 0; i < rows[r].size(); ++i) {
            // The subtraction cannot wrap, as the width is the column's maximum. In a column of
            // width 8, a cell showing 2 gets 6 spaces.
            table +=
                " " + ToUtf8(rows[r][i]) + std::string(widths[i] - Cells(rows[r][i]), ' ') + " |";
        }
        table += "\n";
        if (r == 0) {
            table += "|";
            for (const size_t width : widths) {
                // The 2 covers the space on either side of a cell: width 8 gives 10 dashes.
                table += std::string(width + 2, '-') + "|";
            }
            table += "\n";
        }
    }
    return table;
}

}  // namespace dict
