#include "dict/core/DescriptionFile.h"

#include <algorithm>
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

TFirstEntries::TFirstEntries(const std::vector<std::u16string>& lines) {
    m_first.reserve(lines.size());
    for (const auto& line : lines) {
        if (const auto entry = SplitEntry(line)) {
            m_first.try_emplace(entry->name, entry->value);
        }
    }
}

std::optional<std::u16string_view> TFirstEntries::TranslationOf(
    std::u16string_view original) const {
    const auto found = m_first.find(original);
    if (found == m_first.end()) {
        return std::nullopt;
    }
    return found->second;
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
    std::map<const TComponent*, TTextPosition> binPlaces;
    const auto observe = [&](const TComponent* component, std::string_view property,
                             const TStoredNode& node) {
        const TJsonValue& value = *node.Json();
        if (property == "Text") {
            textPlaces[component] = value.position;
        } else if (property == "ResourcesBin") {
            binPlaces[component] = value.position;
            if (lang == nullptr) {
                lang = dynamic_cast<const TLang*>(component);
                file.binWhere = value.position;
                file.binBegin = value.textBegin;
                file.binEnd = value.textEnd;
            }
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
    // Which of two the window translates by is its code's choice, not the description's: the
    // tool would edit one while the window used the other.
    for (const auto& component : form.Components()) {
        if (component.get() != lang && dynamic_cast<const TLang*>(component.get()) != nullptr) {
            const auto place = binPlaces.find(component.get());
            throw UnreadableFileError(
                place == binPlaces.end() ? file.path : file.Place(place->second),
                "a second translation component, " + component->Name() + ", besides " +
                    lang->Name() +
                    ": the tool keeps the one dictionary of a window, so it "
                    "cannot tell which to edit");
        }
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
        // As long as the longest line now (the last one is often shorter, an empty one says
        // nothing). A value that holds a dictionary has a line that is not empty; 76, base64's
        // usual width, only keeps the loop below from ever standing still.
        size_t width = 0;
        for (size_t open = value.find('"'); open != std::string_view::npos;) {
            const size_t close = value.find('"', open + 1);
            if (close == std::string_view::npos) {
                break;
            }
            width = std::max(width, close - open - 1);
            open = value.find('"', close + 1);
        }
        if (width == 0) {
            width = 76;
        }
        replacement = "[";
        for (size_t i = 0; i < base64.size(); i += width) {
            replacement += (i == 0 ? lead : "," + lead) + "\"" + base64.substr(i, width) + "\"";
        }
        replacement += tail + "]";
    }
    return text.substr(0, binBegin) + replacement + text.substr(binEnd);
}
