#include "dict/core/PoFiles.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "i18n/LanguageTag.h"
#include "text/StringList.h"
#include "text/Strings.h"

namespace {

// A text as a PO file writes it: in quotes, with C escapes.
std::string PoString(const std::string& text) {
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
            case '\0':
                out += "\\0";  // never in a PO file (export refuses it), only in messages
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
           "\"Project-Id-Version: langswitch " LANGSWITCH_VERSION
           "\\n\"\n"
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
    // The comment and references of each original: the marked controls that show it, found in
    // one pass over the controls.
    std::map<std::u16string, std::string> comments;
    std::map<std::u16string, std::string> references;
    for (const auto& control : file.controls) {
        if (control.marked) {
            comments[control.text] += "#. " + control.name + ": " + control.className + ", " +
                                      std::to_string(control.width) + " px wide\n";
            references[control.text] += " " + file.formName + ":" + control.name;
        }
    }
    const auto notes = [&](const std::u16string& original) {
        const auto comment = comments.find(original);
        const auto reference = references.find(original);
        return (comment == comments.end() ? "" : comment->second) +
               (reference == references.end() ? "" : "#:" + reference->second + "\n");
    };

    // A PO string cannot carry a NUL: gettext's reader would end the text there.
    const auto literal = [&file](const std::u16string& text) {
        if (text.find(u'\0') != std::u16string::npos) {
            throw FileError(file.Place(file.binWhere),
                            "the text " + PoString(ToUtf8(text)) +
                                " holds a NUL character, which a PO file cannot carry");
        }
        return PoString(ToUtf8(text));
    };
    std::vector<TPoFile> files;
    std::string pot = "# The texts of langswitch's window, for translation.\n" + Header("") + "\n";
    for (const auto& original : file.model.originals) {
        pot += notes(original) + "msgid " + literal(original) + "\nmsgstr \"\"\n\n";
    }
    files.push_back({"langswitch.pot", pot});

    std::string linguas;
    std::set<std::string> names;
    for (const auto& language : file.model.languages) {
        const std::string name = PoLanguageOf(language.code);
        // The code becomes a file name: only a language code may, so that no code can name a
        // file outside the folder that the files go to.
        if (!IsLanguageTag(name)) {
            throw FileError(file.Place(file.binWhere), MalformedCodeMessage(name));
        }
        if (!names.insert(name).second) {
            throw FileError(file.Place(file.binWhere), "two languages would be written to " + name +
                                                           ".po: the dictionary holds the code " +
                                                           ToUtf8(language.code) +
                                                           " twice, or both zn and zh_CN");
        }
        linguas += name + "\n";
        std::string po = "# The texts of langswitch's window in the language " + name + ".\n" +
                         Header(name) + "\n";
        const TFirstEntries entries(language.lines);
        for (const auto& original : file.model.originals) {
            const auto translation = entries.TranslationOf(original);
            po += notes(original) + "msgid " + literal(original) + "\nmsgstr " +
                  literal(std::u16string(translation ? *translation : u"")) + "\n\n";
        }
        files.push_back({name + ".po", po});
    }
    files.push_back({"LINGUAS", linguas});
    return files;
}

namespace {

// The entry lines of one language with the translations of its PO file. The first entry of each
// original takes the translation of its message, in place, and goes when the message is
// missing, or when its msgstr is empty while the entry had a translation; an entry that was
// untranslated ("original=") stays untranslated. A translation for an original that had no
// entry goes after the entry of the original before it. Every other line stays where it is, so
// the dictionary's own export reads back to the same lines.
std::vector<std::u16string> MergedLines(const std::vector<std::u16string>& originals,
                                        const std::vector<std::u16string>& lines,
                                        const std::map<std::u16string, std::u16string>& messages) {
    const std::set<std::u16string> known(originals.begin(), originals.end());
    std::map<std::u16string, size_t> firstEntry;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto entry = SplitEntry(lines[i]);
            entry && known.contains(std::u16string(entry->name))) {
            firstEntry.try_emplace(std::u16string(entry->name), i);
        }
    }
    std::vector<std::optional<std::u16string>> kept(lines.begin(), lines.end());
    std::vector<std::vector<std::u16string>> insertedBefore(lines.size() + 1);
    size_t cursor = lines.size();
    for (const auto& [original, at] : firstEntry) {
        cursor = std::min(cursor, at);
    }
    if (firstEntry.empty()) {
        cursor = 0;
    }
    for (const auto& original : originals) {
        const auto message = messages.find(original);
        const bool translated = message != messages.end() && !message->second.empty();
        if (const auto entry = firstEntry.find(original); entry != firstEntry.end()) {
            const size_t at = entry->second;
            const bool wasTranslated = !SplitEntry(lines[at])->value.empty();
            if (translated) {
                kept[at] = original + u"=" + message->second;
            } else if (message == messages.end() || wasTranslated) {
                kept[at].reset();
            }
            cursor = at + 1;
        } else if (translated) {
            insertedBefore[cursor].push_back(original + u"=" + message->second);
        }
    }
    std::vector<std::u16string> merged;
    for (size_t i = 0; i <= lines.size(); ++i) {
        merged.insert(merged.end(), insertedBefore[i].begin(), insertedBefore[i].end());
        if (i < lines.size() && kept[i]) {
            merged.push_back(std::move(*kept[i]));
        }
    }
    return merged;
}

}  // namespace

std::pair<std::u16string, std::u16string> TCatalogCheck::Take(const std::string& path,
                                                              const TPoMessage& message) {
    std::pair<std::u16string, std::u16string> texts;
    if (!Utf8ToUtf16(message.msgid, texts.first) || !Utf8ToUtf16(message.msgstr, texts.second)) {
        throw FileError(path, "the message " + PoString(message.msgid) +
                                  " is not valid UTF-8, the charset its header declares");
    }
    if (!m_originals.contains(texts.first)) {
        throw FileError(path, "the message " + PoString(message.msgid) +
                                  " is not an original of the dictionary");
    }
    if (!m_seen.insert(texts.first).second) {
        throw FileError(path, "the message " + PoString(message.msgid) + " is given twice");
    }
    return texts;
}

TDictionaryModel Merge(const TDescriptionFile& file, const std::vector<TPoCatalog>& catalogs) {
    TDictionaryModel model = file.model;
    const std::set<std::u16string> originals(model.originals.begin(), model.originals.end());
    for (const auto& catalog : catalogs) {
        std::map<std::u16string, std::u16string> translations;
        TCatalogCheck check(originals);
        for (const auto& message : catalog.messages) {
            translations.insert(check.Take(catalog.path, message));
        }
        const std::u16string code = CodeOfPoLanguage(catalog.language);
        TDictionaryModel::Language* language = nullptr;
        for (auto& existing : model.languages) {
            if (existing.code == code && language == nullptr) {
                language = &existing;
            }
        }
        if (language == nullptr) {
            model.languages.push_back({code, {}});
            language = &model.languages.back();
        }
        language->lines = MergedLines(model.originals, language->lines, translations);
    }
    return model;
}

std::vector<std::u16string> UnnamedLanguages(const TDictionaryModel& model,
                                             const std::vector<TPoCatalog>& catalogs) {
    std::set<std::u16string> named;
    for (const auto& catalog : catalogs) {
        named.insert(CodeOfPoLanguage(catalog.language));
    }
    std::vector<std::u16string> unnamed;
    for (const auto& language : model.languages) {
        if (!named.contains(language.code)) {
            unnamed.push_back(language.code);
        }
    }
    return unnamed;
}

std::vector<std::string> Differences(const TDescriptionFile& file,
                                     const std::vector<TPoCatalog>& catalogs,
                                     const std::string& linguas) {
    std::vector<std::string> differences;
    for (const auto& code : UnnamedLanguages(file.model, catalogs)) {
        differences.push_back(linguas + ": does not name " + PoLanguageOf(code) + ", which " +
                              file.path + " holds");
    }
    const TDictionaryModel merged = Merge(file, catalogs);
    for (const auto& catalog : catalogs) {
        const std::u16string code = CodeOfPoLanguage(catalog.language);
        const auto find = [&code](const TDictionaryModel& model) {
            for (const auto& language : model.languages) {
                if (language.code == code) {
                    return &language;
                }
            }
            return static_cast<const TDictionaryModel::Language*>(nullptr);
        };
        const TDictionaryModel::Language* ours = find(file.model);
        const TDictionaryModel::Language* theirs = find(merged);
        if (ours == nullptr) {
            differences.push_back(catalog.path + ": " + catalog.language + " is not in " +
                                  file.path);
            continue;
        }
        if (ours->lines == theirs->lines) {
            continue;
        }
        const auto shown = [](const std::optional<std::u16string_view>& translation) {
            return translation ? PoString(ToUtf8(*translation)) : std::string("untranslated");
        };
        bool told = false;
        const TFirstEntries here(theirs->lines);
        const TFirstEntries there(ours->lines);
        for (const auto& original : file.model.originals) {
            const auto ofHere = here.TranslationOf(original);
            const auto ofThere = there.TranslationOf(original);
            if (ofHere != ofThere) {
                differences.push_back(catalog.path + ": " + PoString(ToUtf8(original)) + " is " +
                                      shown(ofHere) + " here, " + shown(ofThere) + " in " +
                                      file.path);
                told = true;
            }
        }
        if (!told) {
            differences.push_back(catalog.path + ": the entry lines of " + catalog.language +
                                  " differ from " + file.path +
                                  " in their order or in entries "
                                  "that no message stands for");
        }
    }
    return differences;
}
