#include "LargeWindow.h"

#include "forms/FormLoader.h"
#include "i18n/DictionaryBlock.h"
#include "text/Base64.h"
#include "text/Strings.h"

namespace {

std::u16string Number(int n) {
    std::u16string out;
    for (const char digit : std::to_string(n)) {
        out.push_back(static_cast<char16_t>(digit));
    }
    return out;
}

}  // namespace

std::u16string LargeOriginal(int entry) { return u"text " + Number(entry); }

std::u16string LargeTranslation(std::u16string_view language, int entry) {
    return std::u16string(language) + u" text " + Number(entry);
}

int LargeEntryOfLabel(int label, int labels, int entries) {
    return static_cast<int>(static_cast<long long>(label) * entries / labels);
}

std::string LargeDescription(int labels, int entries) {
    TDictionaryBlock block;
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
    const std::string base64 = EncodeBase64(WriteDictionaryBlock(block));

    std::string out = R"({ "class": "TLargeForm", "name": "LargeForm",
  "properties": { "Caption": "LargeForm", "ClientWidth": 1000, "ClientHeight": 800 },
  "components": [
)";
    for (int i = 0; i < labels; ++i) {
        // A grid of 10 columns, 20 px a row.
        out += R"(    { "class": "TLabel", "name": "Label)" + std::to_string(i) +
               R"(", "properties": { "Text": ")" +
               ToUtf8(LargeOriginal(LargeEntryOfLabel(i, labels, entries))) +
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

TLargeForm::TLargeForm(std::string_view description, int labels) : TForm(kClassName) {
    Bind(labels);
    LoadForm(*this, description, "large.json");
}

TLargeForm::TLargeForm(const TFormImage& image, int labels) : TForm(kClassName) {
    Bind(labels);
    LoadForm(*this, image);
}

void TLargeForm::Bind(int labels) {
    // The vector never grows again: each binding keeps a reference to its element.
    Labels.resize(static_cast<size_t>(labels));
    for (int i = 0; i < labels; ++i) {
        BindField("Label" + std::to_string(i), Labels[static_cast<size_t>(i)]);
    }
    BindField("Lang1", Lang1);
}
