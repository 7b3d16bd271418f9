// The generated window as a JSON description, and loaded from one: what needs the build's
// compiler, apart from the window itself, which the peer program loads from its image.
#include "LargeWindow.h"
#include "compiler/Base64.h"
#include "compiler/DictionaryBlock.h"
#include "compiler/JsonLoader.h"
#include "text/Strings.h"

std::string LargeDescription(int labels, int entries) {
    platform::compiler::TBlockTexts block;
    for (int k = 0; k < entries; ++k) {
        block.originals += LargeOriginal(k) + u"\r\n";
    }
    for (const auto language : kLargeLanguages) {
        std::u16string list;
        for (int k = 0; k < entries; ++k) {
            list += LargeOriginal(k) + u"=" + LargeTranslation(language, k) + u"\r\n";
        }
        block.languages.push_back({std::u16string(language), std::move(list)});
    }
    const std::string base64 =
        platform::compiler::EncodeBase64(platform::compiler::WriteDictionaryBlock(block));

    std::string out = R"({ "class": "TLargeForm", "name": "LargeForm",
  "properties": { "Caption": "LargeForm", "ClientWidth": 1000, "ClientHeight": 800 },
  "components": [
)";
    for (int i = 0; i < labels; ++i) {
        // A grid of 10 columns, 20 px a row.
        out += R"(    { "class": "TLabel", "name": "Label)" + std::to_string(i) +
               R"(", "properties": { "Text": ")" +
               platform::text::ToUtf8(LargeOriginal(LargeEntryOfLabel(i, labels, entries))) +
               R"(", "Position": { "X": )" + std::to_string(i % 10 * 100) + R"(, "Y": )" +
               std::to_string(i / 10 % 40 * 20) +
               R"( }, "Size": { "Width": 96, "Height": 18 } } },
)";
    }
    out +=
        R"(    { "class": "TLang", "name": "Lang1", "properties": { "Lang": "en", "AutoSelect": false,
      "ResourcesBin": [)";
    // Lines of 64 characters, as a description stores a block.
    for (size_t at = 0; at < base64.size(); at += 64) {
        out += (at == 0 ? "\n        \"" : ",\n        \"") + base64.substr(at, 64) + "\"";
    }
    out += " ] } }\n  ]\n}\n";
    return out;
}

TLargeForm::TLargeForm(std::string_view description, int labels)
    : TForm(Class(labels)), Labels(static_cast<size_t>(labels)) {
    platform::compiler::LoadForm(*this, description, "large.json");
}
