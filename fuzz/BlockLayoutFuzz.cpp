// Any layout of a description's dictionary value and any dictionary: the value written as one
// string or as lines of the widths the input gives (0: an empty line), then rewritten with a
// dictionary made of the rest of the input. The rewritten description reads back to that
// dictionary, every byte outside the value stays, no line of it is empty, and it ends (the
// rewriting takes a line width from the value and must never take 0).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "compiler/Base64.h"
#include "dict/core/DescriptionFile.h"
#include "res/Form9Description.h"

using namespace platform::compiler;
using namespace dict;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const TDescriptionFile shipped =
        TDescriptionFile::Parse("Form9.json", std::string(Form9Description()));
    static const std::string base64 = EncodeBase64(WriteDictionaryBlock(shipped.block));
    if (size < 1) {
        return 0;
    }
    // The layout: up to 15 widths, then the dictionary's texts as UTF-16 code units.
    const size_t count = std::min<size_t>(data[0] & 15u, size - 1);
    std::vector<size_t> widths(data + 1, data + 1 + count);
    std::u16string texts;
    for (size_t i = 1 + count; i + 1 < size; i += 2) {
        texts.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    std::string value;
    if (widths.empty()) {
        value = "\"" + base64 + "\"";
    } else {
        value = "[";
        size_t at = 0;
        for (size_t i = 0; at < base64.size(); ++i) {
            // Past the widths given, the rest in one line.
            const size_t take = i < widths.size() ? widths[i] : base64.size() - at;
            value += (i == 0 ? "\n  \"" : ",\n  \"") + base64.substr(at, take) + "\"";
            at += std::min(take, base64.size() - at);
        }
        value += "\n]";
    }
    const std::string text =
        shipped.text.substr(0, shipped.binBegin) + value + shipped.text.substr(shipped.binEnd);
    const TDescriptionFile file = TDescriptionFile::Parse("Form9.json", text);

    // The texts: the first line the originals, the rest one language's entries.
    TBlockTexts block;
    const size_t split = std::min(texts.find(u'\n'), texts.size());
    block.originals = texts.substr(0, split);
    if (split < texts.size()) {
        block.languages.push_back({u"de", texts.substr(split + 1)});
    }
    const std::string rewritten = file.TextWith(block);
    const TDescriptionFile back = TDescriptionFile::Parse("Form9.json", rewritten);
    const std::string newValue = rewritten.substr(back.binBegin, back.binEnd - back.binBegin);
    if (back.block != block ||
        rewritten.substr(0, back.binBegin) != text.substr(0, file.binBegin) ||
        rewritten.substr(back.binEnd) != text.substr(file.binEnd) ||
        newValue.find("\"\"") != std::string::npos) {
        std::abort();
    }
    return 0;
}
