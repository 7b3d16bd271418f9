#include "dict/core/PoFiles.h"

#include <set>

#include "core/LanguageTag.h"
#include "core/Strings.h"

namespace {

// A PO string literal.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

std::string Header(const std::string& language) {
    // Fixed values where gettext's tools want a field, so that an export of the same dictionary
    // is always the same file.
    return "msgid \"\"\n"
           "msgstr \"\"\n"
           "\"Project-Id-Version: langswitch 1.0.0.0\\n\"\n"
           "\"Report-Msgid-Bugs-To: \\n\"\n"
           "\"PO-Revision-Date: 2026-12-16 00:00+0000\\n\"\n"
           "\"Last-Translator: langswitch developers\\n\"\n"
           "\"Language-Team: " +
           (language.empty() ? std::string("none") : language) +
           "\\n\"\n"
           "\"Language: " +
           language +
           "\\n\"\n"
           "\"MIME-Version: 1.0\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Content-Transfer-Encoding: 8bit\\n\"\n";
}

}  // namespace

std::string MalformedCodeMessage(const std::string& code) {
    return "the language code \"" + code +
           "\" is malformed, so no PO file can be named after it: " + std::string(kLanguageTagRule);
}

std::string PoLanguageOf(const std::u16string& code) {
    return code == u"zn" ? "zh_CN" : ToUtf8(code);
}

std::u16string CodeOfPoLanguage(const std::string& language) {
    if (language == "zh_CN") {
        return u"zn";
    }
    std::u16string code;
    Utf8ToUtf16(language, code);
    return code;
}

std::vector<TPoFile> ExportPo(const TDescriptionFile& file) {
    // The comment and references of each original: the marked controls that show it.
    const auto notes = [&file](const std::u16string& original) {
        std::string comments;
        std::string references;
        for (const auto& control : file.controls) {
            if (control.marked && control.text == original) {
                comments += "#. " + control.name + ": " + control.className + ", " +
                            std::to_string(control.width) + " px wide\n";
                references += " " + file.formName + ":" + control.name;
            }
        }
        return comments + (references.empty() ? "" : "#:" + references + "\n");
    };

    std::vector<TPoFile> files;
    std::string pot = "# The texts of langswitch's window, for translation.\n" + Header("") + "\n";
    for (const auto& original : file.model.originals) {
        pot += notes(original) + "msgid " + Literal(ToUtf8(original)) + "\nmsgstr \"\"\n\n";
    }
    files.push_back({"langswitch.pot", pot});

    std::string linguas;
    for (const auto& language : file.model.languages) {
        const std::string name = PoLanguageOf(language.code);
        // The code becomes a file name: only a language code may, so that no code can name a
        // file outside the folder that the files go to.
        if (!IsLanguageTag(name)) {
            throw TDictError(file.Place(file.binWhere), MalformedCodeMessage(name));
        }
        linguas += name + "\n";
        std::string po = "# The texts of langswitch's window in the language " + name + ".\n" +
                         Header(name) + "\n";
        for (const auto& original : file.model.originals) {
            const auto translation = language.TranslationOf(original);
            po += notes(original) + "msgid " + Literal(ToUtf8(original)) + "\nmsgstr " +
                  Literal(translation ? ToUtf8(*translation) : "") + "\n\n";
        }
        files.push_back({name + ".po", po});
    }
    files.push_back({"LINGUAS", linguas});
    return files;
}

TDictionaryModel Merge(const TDescriptionFile& file, const std::vector<TPoCatalog>& catalogs) {
    TDictionaryModel model = file.model;
    const std::set<std::u16string> originals(model.originals.begin(), model.originals.end());
    for (const auto& catalog : catalogs) {
        std::vector<std::pair<std::u16string, std::u16string>> translations;
        std::set<std::u16string> given;
        for (const auto& message : catalog.messages) {
            std::u16string msgid;
            std::u16string msgstr;
            if (!Utf8ToUtf16(message.msgid, msgid) || !Utf8ToUtf16(message.msgstr, msgstr)) {
                throw TDictError(catalog.path,
                                 "the message " + Literal(message.msgid) + " is not UTF-8");
            }
            if (!originals.contains(msgid)) {
                throw TDictError(catalog.path, "the message " + Literal(message.msgid) +
                                                   " is not an original of the dictionary");
            }
            if (!given.insert(msgid).second) {
                throw TDictError(catalog.path,
                                 "the message " + Literal(message.msgid) + " is given twice");
            }
            translations.emplace_back(std::move(msgid), std::move(msgstr));
        }
        const std::u16string code = CodeOfPoLanguage(catalog.language);
        TDictionaryModel::Language* language = nullptr;
        for (auto& existing : model.languages) {
            if (existing.code == code) {
                language = &existing;
            }
        }
        if (language == nullptr) {
            model.languages.push_back({code, {}});
            language = &model.languages.back();
        }
        std::vector<std::u16string> lines;
        for (const auto& original : model.originals) {
            for (const auto& [msgid, msgstr] : translations) {
                if (msgid == original && !msgstr.empty()) {
                    lines.push_back(original + u"=" + msgstr);
                }
            }
        }
        // Lines that are not the first entry of an original have no message: they stay.
        std::set<std::u16string> first;
        for (const auto& line : language->lines) {
            const size_t eq = line.find(u'=');
            const std::u16string original =
                eq == std::u16string::npos ? std::u16string() : line.substr(0, eq);
            if (eq == std::u16string::npos || !originals.contains(original) ||
                !first.insert(original).second) {
                lines.push_back(line);
            }
        }
        language->lines = std::move(lines);
    }
    return model;
}
