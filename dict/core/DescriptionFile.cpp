#include "dict/core/DescriptionFile.h"

#include <algorithm>
#include <map>

#include "compiler/Base64.h"
#include "compiler/JsonLoader.h"
#include "compiler/JsonProperty.h"
#include "dict/core/Files.h"
#include "forms/AnyForm.h"
#include "forms/Control.h"
#include "forms/DescriptionError.h"
#include "i18n/Messages.h"
#include "i18n/Translatable.h"
#include "text/StringList.h"
#include "text/Strings.h"

namespace dict {

namespace compiler = platform::compiler;
namespace forms = platform::forms;
namespace i18n = platform::i18n;
using platform::text::FindFirstEntry;
using platform::text::JoinLines;
using platform::text::SplitEntry;
using platform::text::TCaseSensitivity;
using platform::text::TStringList;
using platform::text::TTextPosition;

namespace {

std::vector<std::u16string> LinesOf(std::u16string_view text) {
    TStringList list(TCaseSensitivity::Sensitive);
    list.SetText(text);
    return list.Lines();
}

}  // namespace

std::optional<std::u16string> TDictionaryLines::TLanguage::TranslationOf(
    const std::u16string& original) const {
    const auto found = FindFirstEntry(lines, original, TCaseSensitivity::Sensitive);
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

TDictionaryLines TDictionaryLines::FromBlock(const compiler::TBlockTexts& block) {
    TDictionaryLines model;
    model.originals = LinesOf(block.originals);
    for (const auto& language : block.languages) {
        model.languages.push_back({language.code, LinesOf(language.entries)});
    }
    return model;
}

compiler::TBlockTexts TDictionaryLines::ToBlock() const {
    compiler::TBlockTexts block;
    block.originals = JoinLines(originals);
    for (const auto& language : languages) {
        block.languages.push_back({language.code, JoinLines(language.lines)});
    }
    return block;
}

std::string TDescriptionFile::Place(TTextPosition where) const {
    return platform::text::PlaceText(path, where);
}

TDescriptionFile TDescriptionFile::Parse(std::string path, std::string text,
                                         std::span<const forms::TFormClass* const> formClasses,
                                         TDictionaryUse use) {
    TDescriptionFile file;
    file.path = std::move(path);
    file.text = std::move(text);
    // The description is read as the program reads it, compiled with the same classes and
    // properties and loaded, with the same errors; what the tool needs besides is the place of
    // some values in the text, which the compiler shows it. The kinds' declarations say which
    // value is a dictionary and which the text a control shows. Not run once read: no language
    // is chosen and no text translated.
    struct TDictionaryValue {
        std::string component;
        TTextPosition where;
        size_t textBegin;
        size_t textEnd;
        std::vector<std::uint8_t> block;
    };
    std::vector<TDictionaryValue> dictionaries;
    std::map<std::string, std::pair<std::u16string, TTextPosition>, std::less<>> shownTexts;
    const auto observe = [&](std::string_view component, const forms::TProperty& property,
                             const compiler::TJsonValue& value) {
        if (property.type == forms::TValueType::Dictionary) {
            const compiler::TJsonScope scope{file.path, std::string(component)};
            dictionaries.push_back({std::string(component), value.position, value.textBegin,
                                    value.textEnd,
                                    compiler::TJsonProperty(value, property.name, scope).Binary()});
        } else if (property.role == forms::TPropertyRole::ShownText) {
            shownTexts.insert_or_assign(std::string(component),
                                        std::pair{value.text, value.position});
        }
    };
    auto read = std::make_shared<forms::TAnyForm>();
    forms::TAnyForm& form = *read;
    file.form = read;
    try {
        compiler::ReadForm(form, file.text, file.path, observe, formClasses);
    } catch (const forms::DescriptionError& e) {
        throw UnreadableFileError(file.Place(e.Where()), e.Reason());
    }
    if (dictionaries.empty() && use == TDictionaryUse::Required) {
        throw UnreadableFileError(file.Place({}),
                                  platform::i18n::Tr("no translation component: no component "
                                                     "holds a dictionary"));
    }
    // Which of two the window translates by is its code's choice, not the description's: the
    // tool would edit one while the window used the other.
    if (dictionaries.size() > 1) {
        throw UnreadableFileError(
            file.Place(dictionaries[1].where),
            platform::i18n::TrFormat("a second translation component, %s, besides %s: the tool "
                                     "keeps the one dictionary of a window, so it cannot tell "
                                     "which to edit",
                                     {dictionaries[1].component, dictionaries[0].component}));
    }
    file.formName = form.Name();
    if (!dictionaries.empty()) {
        const TDictionaryValue& dictionary = dictionaries.front();
        file.holdsDictionary = true;
        file.langName = dictionary.component;
        file.binWhere = dictionary.where;
        file.binBegin = dictionary.textBegin;
        file.binEnd = dictionary.textEnd;
        file.block = compiler::ReadDictionaryBlock(dictionary.block);
        file.model = TDictionaryLines::FromBlock(file.block);
    }
    for (const auto& component : form.Components()) {
        const auto* control = dynamic_cast<const forms::TControl*>(component.get());
        const auto shown = shownTexts.find(component->Name());
        if (control == nullptr || shown == shownTexts.end()) {
            continue;
        }
        const auto* translatable = dynamic_cast<const i18n::TTranslatable*>(component.get());
        file.controls.push_back(
            {component->Name(), std::string(component->ClassName()), shown->second.first,
             translatable != nullptr && translatable->AutoTranslate(), control->Bounds().width,
             control->Bounds().height, shown->second.second, control});
    }
    return file;
}

std::string TDescriptionFile::TextWith(const compiler::TBlockTexts& newBlock) const {
    if (!holdsDictionary || newBlock == block) {
        return text;
    }
    const std::string_view value(text.data() + binBegin, binEnd - binBegin);
    const std::string base64 = compiler::EncodeBase64(compiler::WriteDictionaryBlock(newBlock));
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

}  // namespace dict
