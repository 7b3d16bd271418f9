#include "dict/core/DescriptionFile.h"

#include <map>

#include "dict/core/Files.h"
#include "forms/Controls.h"
#include "forms/DescriptionError.h"
#include "forms/Form.h"
#include "forms/FormLoader.h"
#include "forms/Lang.h"
#include "forms/StoredNode.h"
#include "text/Base64.h"
#include "text/Json.h"
#include "text/StringList.h"
#include "text/Strings.h"

namespace {

std::vector<std::u16string> LinesOf(std::u16string_view text) {
    TStringList list(CaseSensitivity::Sensitive);
    list.SetText(text);
    return list.Lines();
}

}  // namespace

std::optional<std::u16string> TDictionaryModel::Language::TranslationOf(
    const std::u16string& original) const {
    const auto found = FindFirstEntry(lines, original, CaseSensitivity::Sensitive);
    if (!found) {
        return std::nullopt;
    }
    return std::u16string(SplitEntry(lines[*found])->value);
}

TDictionaryModel TDictionaryModel::FromBlock(const TDictionaryBlock& block) {
    TDictionaryModel model;
    model.originals = LinesOf(block.originals);
    for (const auto& language : block.languages) {
        model.languages.push_back({language.code, LinesOf(language.entries)});
    }
    return model;
}

TDictionaryBlock TDictionaryModel::ToBlock() const {
    TDictionaryBlock block;
    block.originals = JoinLines(originals);
    for (const auto& language : languages) {
        block.languages.push_back({language.code, JoinLines(language.lines)});
    }
    return block;
}

std::string TDescriptionFile::Place(TTextPosition where) const {
    return path + ":" + std::to_string(where.line) + ":" + std::to_string(where.column);
}

TDescriptionFile TDescriptionFile::Read(const std::string& path) {
    return Parse(path, ReadRegularFile(path, kDescriptionFile));
}

TDescriptionFile TDescriptionFile::Parse(std::string path, std::string text) {
    TDescriptionFile file;
    file.path = std::move(path);
    file.text = std::move(text);
    // The description is read as the program reads it, with the same classes and properties and
    // the same errors; what the tool needs besides is the place of some values in the text.
    // Not run once read: no language is chosen and no text translated.
    TAnyForm form;
    const TLang* lang = nullptr;
    std::map<const TComponent*, TTextPosition> textPlaces;
    const auto observe = [&](const TComponent* component, std::string_view property,
                             const TStoredNode& node) {
        const TJsonValue& value = *node.Json();
        if (property == "Text") {
            textPlaces[component] = value.position;
        } else if (property == "ResourcesBin" && lang == nullptr) {
            lang = dynamic_cast<const TLang*>(component);
            file.binWhere = value.position;
            file.binBegin = value.textBegin;
            file.binEnd = value.textEnd;
        }
    };
    try {
        ReadDescription(form, file.text, file.path, observe);
    } catch (const DescriptionError& e) {
        throw UnreadableFileError(file.Place(e.Where()), e.Reason());
    }
    if (lang == nullptr) {
        throw UnreadableFileError(file.Place({}),
                                  "no translation component (TLang) with a ResourcesBin");
    }
    file.formName = form.Name();
    file.langName = lang->Name();
    file.block = ReadDictionaryBlock(lang->ResourcesBin());
    file.model = TDictionaryModel::FromBlock(file.block);
    for (const auto& component : form.Components()) {
        TControlText control;
        if (const auto* marked = dynamic_cast<const TTextControl*>(component.get())) {
            control.text = marked->Text();
            control.marked = marked->AutoTranslate();
            control.width = marked->Bounds().width;
            control.height = marked->Bounds().height;
        } else if (const auto* shown = dynamic_cast<const TText*>(component.get())) {
            control.text = shown->Text();
            control.width = shown->Bounds().width;
            control.height = shown->Bounds().height;
        } else {
            continue;
        }
        control.name = component->Name();
        control.className = component->ClassName();
        if (const auto place = textPlaces.find(component.get()); place != textPlaces.end()) {
            control.where = place->second;
        }
        file.controls.push_back(std::move(control));
    }
    return file;
}

std::string TDescriptionFile::TextWith(const TDictionaryBlock& newBlock) const {
    if (newBlock == block) {
        return text;
    }
    const std::string_view value(text.data() + binBegin, binEnd - binBegin);
    const std::string base64 = EncodeBase64(WriteDictionaryBlock(newBlock));
    std::string replacement;
    if (value.front() != '[') {
        replacement = "\"" + base64 + "\"";
    } else {
        // "[\n          \"....\",\n          \"....\"\n        ]": keep the indentation of the
        // lines, the one before "]" and the length of a line.
        const size_t firstQuote = value.find('"');
        const size_t lastQuote = value.rfind('"');
        const std::string lead(
            value.substr(1, firstQuote == std::string_view::npos ? 0 : firstQuote - 1));
        const std::string tail(value.substr(
            lastQuote == std::string_view::npos ? 1 : lastQuote + 1,
            value.size() - 1 - (lastQuote == std::string_view::npos ? 1 : lastQuote + 1)));
        const size_t secondQuote = value.find('"', firstQuote + 1);
        const size_t width =
            secondQuote == std::string_view::npos || firstQuote == std::string_view::npos
                ? 76
                : secondQuote - firstQuote - 1;
        replacement = "[";
        for (size_t i = 0; i < base64.size(); i += width) {
            replacement += (i == 0 ? lead : "," + lead) + "\"" + base64.substr(i, width) + "\"";
        }
        replacement += tail + "]";
    }
    return text.substr(0, binBegin) + replacement + text.substr(binEnd);
}
