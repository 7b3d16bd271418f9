#include "dict/core/DescriptionFile.h"

#include "dict/core/Files.h"
#include "text/Base64.h"
#include "text/StringList.h"
#include "text/Strings.h"

namespace {

const TJsonValue* Member(const TJsonValue& object, std::string_view key) {
    const TJsonMember* member = object.Find(key);
    return member == nullptr ? nullptr : &member->value;
}

std::vector<std::u16string> LinesOf(std::u16string_view text) {
    TStringList list(CaseSensitivity::Sensitive);
    list.SetText(text);
    return list.Lines();
}

std::u16string Joined(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines) {
        text += line + u"\r\n";
    }
    return text;
}

}  // namespace

std::optional<std::u16string> TDictionaryModel::Language::TranslationOf(
    const std::u16string& original) const {
    for (const auto& line : lines) {
        const size_t eq = line.find(u'=');
        if (eq == original.size() && line.compare(0, eq, original) == 0) {
            return line.substr(eq + 1);
        }
    }
    return std::nullopt;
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
    block.originals = Joined(originals);
    for (const auto& language : languages) {
        block.languages.push_back({language.code, Joined(language.lines)});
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
    TJsonValue root;
    try {
        root = ParseJson(file.text);
    } catch (const JsonError& e) {
        throw TUnreadableError(file.Place(e.Where()), e.Reason());
    }
    const auto fail = [&file](TTextPosition where, const std::string& what) {
        throw TUnreadableError(file.Place(where), what);
    };
    if (const TJsonValue* name = Member(root, "name");
        name != nullptr && name->kind == TJsonValue::Kind::String) {
        file.formName = name->Utf8();
    }
    const TJsonValue* components = Member(root, "components");
    if (components == nullptr || components->kind != TJsonValue::Kind::Array) {
        fail(root.position, "not a window description: no \"components\" array");
    }
    bool haveBlock = false;
    for (const auto& component : components->items) {
        const TJsonValue* cls = Member(component, "class");
        const TJsonValue* name = Member(component, "name");
        const TJsonValue* properties = Member(component, "properties");
        if (cls == nullptr || name == nullptr || cls->kind != TJsonValue::Kind::String ||
            name->kind != TJsonValue::Kind::String) {
            fail(component.position, "a component without a \"class\" and a \"name\"");
        }
        if (properties == nullptr || properties->kind != TJsonValue::Kind::Object) {
            continue;
        }
        if (cls->text == u"TLang" && !haveBlock) {
            const TJsonValue* bin = Member(*properties, "ResourcesBin");
            if (bin == nullptr) {
                continue;
            }
            std::u16string base64;
            if (bin->kind == TJsonValue::Kind::String) {
                base64 = bin->text;
            } else if (bin->kind == TJsonValue::Kind::Array) {
                for (const auto& line : bin->items) {
                    if (line.kind != TJsonValue::Kind::String) {
                        fail(line.position, "ResourcesBin lines must be strings");
                    }
                    base64 += line.text;
                }
            } else {
                fail(bin->position, "ResourcesBin must be a string or an array of strings");
            }
            std::vector<std::uint8_t> bytes;
            if (const size_t invalid = DecodeBase64(base64, bytes);
                invalid != std::string_view::npos) {
                fail(bin->position,
                     "ResourcesBin is not base64 (at character " + std::to_string(invalid) + ")");
            }
            try {
                file.block = ReadDictionaryBlock(bytes);
            } catch (const DictionaryBlockError& e) {
                fail(bin->position, std::string("ResourcesBin: ") + e.what());
            }
            file.model = TDictionaryModel::FromBlock(file.block);
            file.langName = name->Utf8();
            file.binWhere = bin->position;
            file.binBegin = bin->textBegin;
            file.binEnd = bin->textEnd;
            haveBlock = true;
            continue;
        }
        const TJsonValue* textValue = Member(*properties, "Text");
        if (textValue == nullptr || textValue->kind != TJsonValue::Kind::String) {
            continue;
        }
        TControlText control;
        control.name = name->Utf8();
        control.className = cls->Utf8();
        control.where = textValue->position;
        control.text = textValue->text;
        const TJsonValue* autoTranslate = Member(*properties, "AutoTranslate");
        control.marked = cls->text != u"TText" &&
                         (autoTranslate == nullptr ||
                          autoTranslate->kind != TJsonValue::Kind::Bool || autoTranslate->boolean);
        if (const TJsonValue* size = Member(*properties, "Size")) {
            const TJsonValue* width = Member(*size, "Width");
            const TJsonValue* height = Member(*size, "Height");
            control.width = width != nullptr ? static_cast<int>(width->integer) : 0;
            control.height = height != nullptr ? static_cast<int>(height->integer) : 0;
        }
        file.controls.push_back(std::move(control));
    }
    if (!haveBlock) {
        fail(root.position, "no translation component (TLang) with a ResourcesBin");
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
