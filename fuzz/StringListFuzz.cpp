// Any text and any query: the string list's lines, IndexOf and Values under both case rules must
// be what a plain reading of the rules gives, written here independently of the list.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/StringList.h"

using namespace platform::text;

namespace {

// Lines end at CR LF, a lone CR or a lone LF; a final break makes no empty last line.
std::vector<std::u16string> ModelLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::u16string line;
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            line += c;
            open = true;
        }
    }
    if (open) {
        lines.push_back(line);
    }
    return lines;
}

std::u16string Folded(std::u16string s, TCaseSensitivity rule) {
    if (rule == TCaseSensitivity::Insensitive) {
        for (auto& c : s) {
            if (c >= u'A' && c <= u'Z') {
                c = static_cast<char16_t>(c + (u'a' - u'A'));
            }
        }
    }
    return s;
}

// Code units from a small alphabet, so that lines, breaks, "=" and letter cases collide often.
std::u16string Text(FuzzedDataProvider& input, size_t maxLength) {
    static constexpr char16_t kAlphabet[] = {u'a',  u'A',      u'b',      u'B', u'=',      u'\r',
                                             u'\n', u'\u00e9', u'\u00c9', u' ', u'\xd800', u'z'};
    std::u16string text;
    const size_t length = input.ConsumeIntegralInRange<size_t>(0, maxLength);
    for (size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
        text += kAlphabet[input.ConsumeIntegralInRange<size_t>(0, std::size(kAlphabet) - 1)];
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const auto rule =
        input.ConsumeBool() ? TCaseSensitivity::Sensitive : TCaseSensitivity::Insensitive;
    const std::u16string text = Text(input, 200);
    TStringList list(rule);
    list.SetText(text);
    const auto lines = ModelLines(text);
    if (list.Lines() != lines) {
        std::abort();
    }
    TStringList again(rule);
    again.SetText(list.Text());
    if (again.Lines() != lines) {
        std::abort();
    }
    while (input.remaining_bytes() > 0) {
        std::u16string query = Text(input, 6);
        std::erase_if(query, [](char16_t c) { return c == u'\r' || c == u'\n'; });
        int index = -1;
        std::u16string value;
        bool valueFound = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (index < 0 && Folded(lines[i], rule) == Folded(query, rule)) {
                index = static_cast<int>(i);
            }
            const size_t eq = lines[i].find(u'=');
            if (!valueFound && eq != std::u16string::npos &&
                Folded(lines[i].substr(0, eq), rule) == Folded(query, rule)) {
                value = lines[i].substr(eq + 1);
                valueFound = true;
            }
        }
        if (list.IndexOf(query) != index || list.Values(query) != value) {
            std::abort();
        }
    }
    return 0;
}
