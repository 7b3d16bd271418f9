/*
 * Turns a dictionary into PO files and back, and tells where the two differ. For an export,
 * MarkedTexts and Joined gather the control texts with their notes, and ExportPo writes the
 * template, one file per language and the LINGUAS list. For an import, Merge checks the messages
 * of each catalog and lets MergedLines put the translations into the existing entry lines, so that
 * lines no message stands for keep their place. Differences runs that same merge and compares its
 * result with the description. PoLanguageOf and CodeOfPoLanguage convert between the dictionary's
 * language codes and the PO names on the way out and in.
 */
#include "dict/core/PoFiles.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <set>

#include "i18n/LanguageTag.h"
#include "i18n/Messages.h"
#include "text/StringList.h"
#include "text/Strings.h"

namespace dict {

using platform::i18n::IsLanguageTag;
using platform::i18n::kLanguageTagRule;
using platform::i18n::Tr;
using platform::i18n::TrFormat;
using platform::text::SplitEntry;
using platform::text::ToUtf8;
using platform::text::Utf8ToUtf16;

namespace {

// A text as a PO file writes it: in quotes, with C escapes.
std::string PoString(const std::string& text) {
    // Works byte by byte on UTF-8. The bytes of a multi-byte character are all 0x80 or above, so
    // none is mistaken for a quote, a backslash or a control character, and they pass unchanged.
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

// A PO string of `text`, which a PO file can carry only without a NUL: gettext's reader would
// end the text there. Throws FileError at `where` otherwise.
std::string Literal(const std::u16string& text, const std::string& where) {
    // Tested before anything is written, because PoString would turn the NUL into an escape and
    // hide it in the output.
    if (text.find(u'\0') != std::u16string::npos) {
        throw FileError(where, TrFormat("the text %s holds a NUL character, which a PO file cannot "
                                        "carry",
                                        {PoString(ToUtf8(text))}));
    }
    return PoString(ToUtf8(text));
}

// The comments and references of a message, as a PO file writes them.
std::string Notes(const TSourceText* text) {
    // Null stands for a text without notes; a text that has neither comments nor references gives
    // the same empty result.
    if (text == nullptr) {
        return {};
    }
    std::string notes;
    for (const auto& comment : text->comments) {
        notes += "#. " + comment + "\n";
    }
    // Comments get a line each, while the references share one "#:" line. Without references the
    // line is left out, not written empty.
    if (!text->references.empty()) {
        notes += "#:";
        for (const auto& reference : text->references) {
            notes += " " + reference;
        }
        notes += "\n";
    }
    return notes;
}

// The header of a new file: fixed values where gettext's tools want a field, so that an export
// of the same dictionary is always the same file. The template's are gettext's placeholders, for
// the translator who starts a language from a copy of it to fill in.
TPoHeader NewHeader(const std::string& language) {
    // An empty `language` asks for the template's header, a PO language name for that language's.
    TPoHeader header;
    header.comments = {language.empty()
                           ? "The texts of langswitch's window, for translation."
                           : "The texts of langswitch's window in the language " + language + "."};
    // The fields left empty here are filled by WithOwnedFields. They are listed all the same
    // because SetField overwrites a field where it stands, so this list sets the order in the
    // file.
    header.fields = {
        {"Project-Id-Version", ""},
        {"Report-Msgid-Bugs-To", kBugAddress},
        {"POT-Creation-Date", ""},
        {"PO-Revision-Date", language.empty() ? "YEAR-MO-DA HO:MI+ZONE" : "2026-12-16 00:00+0000"},
        {"Last-Translator",
         language.empty() ? "FULL NAME <EMAIL@ADDRESS>" : "langswitch developers"},
        {"Language-Team", language.empty() ? "LANGUAGE <LL@li.org>" : language},
        {"Language", language},
        {"MIME-Version", "1.0"},
        {"Content-Type", ""},
        {"Content-Transfer-Encoding", "8bit"}};
    return header;
}

// The entry lines of one language with the translations of its PO file. The first entry of each
// original takes the translation of its message, in place, and goes when the message is
// missing, or when its msgstr is empty (untranslated or fuzzy) while the entry had a
// translation; an entry that was untranslated ("original=") stays untranslated. A translation for
// an original that had no entry goes after the entry of the original before it. The entries of
// the originals that are `gone` go. Every other line stays where it is, so the dictionary's own
// export reads back to the same lines.
std::vector<std::u16string> MergedLines(const std::vector<std::u16string>& originals,
                                        const std::set<std::u16string>& gone,
                                        const std::vector<std::u16string>& lines,
                                        const std::map<std::u16string, std::u16string>& messages) {
    // Lines for texts outside `originals` are not indexed below, so they are kept as they are
    // unless the text is in `gone`.
    const std::set<std::u16string> known(originals.begin(), originals.end());
    std::map<std::u16string, size_t> firstEntry;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto entry = SplitEntry(lines[i]);
            entry && known.contains(std::u16string(entry->name))) {
            // try_emplace keeps the index of the first entry; a later line for the same original
            // does not replace it and is not rewritten.
            firstEntry.try_emplace(std::u16string(entry->name), i);
        }
    }
    // One slot per old line, emptied when the line goes. Nothing is erased, so the indexes in
    // firstEntry stay valid throughout.
    std::vector<std::optional<std::u16string>> kept(lines.begin(), lines.end());
    // Removes each entry of a gone original, repeats included. Merge puts no text into both `gone`
    // and `originals`, so the loop over the originals does not fill such a slot again.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto entry = SplitEntry(lines[i]);
            entry && gone.contains(std::u16string(entry->name))) {
            kept[i].reset();
        }
    }
    // Slot i holds the new entries that go before old line i; the extra last slot holds those that
    // go after the last line.
    std::vector<std::vector<std::u16string>> insertedBefore(lines.size() + 1);
    // New entries for originals ahead of the first known one go directly before the earliest known
    // entry. With the lines "note", "B=b" and the originals A, B, the cursor starts at 1, and a
    // new "A=a" lands between the two lines.
    size_t cursor = lines.size();
    for (const auto& [original, at] : firstEntry) {
        cursor = std::min(cursor, at);
    }
    // With no known entry there is nothing to go by, and the new entries go ahead of the lines
    // that are there.
    if (firstEntry.empty()) {
        cursor = 0;
    }
    for (const auto& original : originals) {
        const auto message = messages.find(original);
        const bool translated = message != messages.end() && !message->second.empty();
        if (const auto entry = firstEntry.find(original); entry != firstEntry.end()) {
            const size_t at = entry->second;
            // The split cannot fail here: firstEntry holds indexes of lines that were split
            // before.
            const bool wasTranslated = !SplitEntry(lines[at])->value.empty();
            if (translated) {
                kept[at] = original + u"=" + message->second;
            } else if (message == messages.end() || wasTranslated) {
                kept[at].reset();
            }
            // Moves on even when the line was removed, so the next new entry still lands where
            // this original had its place.
            cursor = at + 1;
        } else if (translated) {
            // The cursor stays, so several new originals in a row share one slot and keep the
            // order of `originals`.
            insertedBefore[cursor].push_back(original + u"=" + message->second);
        }
    }
    std::vector<std::u16string> merged;
    // Runs one past the last line to write out the last slot; the test of i below keeps that round
    // from reading beyond `kept`.
    for (size_t i = 0; i <= lines.size(); ++i) {
        merged.insert(merged.end(), insertedBefore[i].begin(), insertedBefore[i].end());
        if (i < lines.size() && kept[i]) {
            merged.push_back(std::move(*kept[i]));
        }
    }
    return merged;
}

}  // namespace

// The first field of that name. A missing field and an empty one give the same empty text, so a
// caller cannot tell them apart.
std::string TPoHeader::Field(const std::string& name) const {
    for (const auto& [key, value] : fields) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

// An existing field keeps its place and gets the new value, so a header read from a file keeps its
// order; a new field is inserted by the table below or goes to the end.
void TPoHeader::SetField(const std::string& name, const std::string& value) {
    for (auto& [key, old] : fields) {
        if (key == name) {
            old = value;
            return;
        }
    }
    // Where gettext's own tools put it: the dates after the bug address, which follows the
    // project.
    static const std::pair<const char*, const char*> kAfter[] = {
        {"Report-Msgid-Bugs-To", "Project-Id-Version"},
        {"POT-Creation-Date", "Report-Msgid-Bugs-To"},
        {"POT-Creation-Date", "Project-Id-Version"}};
    // Tried from top to bottom, so the rows for one field are in order of preference: the creation
    // date goes after the bug address, or after the project when there is no bug address.
    for (const auto& [field, following] : kAfter) {
        if (name != field) {
            continue;
        }
        const std::string_view after = following;
        const auto before = std::find_if(fields.begin(), fields.end(),
                                         [after](const auto& f) { return f.first == after; });
        if (before != fields.end()) {
            // The insertion may move the fields in memory and make `before` invalid, so the
            // function returns at once.
            fields.emplace(before + 1, name, value);
            return;
        }
    }
    fields.emplace_back(name, value);
}

// Works on its own copy of the header. The fields not set here, such as the translator and the
// revision date, come through untouched, which lets ExportPo reuse the header of an existing file.
TPoHeader WithOwnedFields(TPoHeader header, const std::string& date) {
    header.SetField("Project-Id-Version", std::string(kProject) + " " + LANGSWITCH_VERSION);
    // The template's, as msgmerge takes it from the template into every PO file.
    header.SetField("Report-Msgid-Bugs-To", kBugAddress);
    // Set after the bug address, so that in a header that had neither, SetField finds the address
    // to put the date behind.
    header.SetField("POT-Creation-Date", date);
    header.SetField("Content-Type", "text/plain; charset=UTF-8");
    return header;
}

// The header is the message with the empty msgid, which is why no original may be empty: its
// message would look the same.
std::string HeaderText(const TPoHeader& header) {
    std::string text;
    for (const auto& comment : header.comments) {
        text += comment.empty() ? "#\n" : "# " + comment + "\n";
    }
    text += "msgid \"\"\nmsgstr \"\"\n";
    // One string literal per field, each ending in an escaped line feed; a PO reader joins
    // adjacent literals into one msgstr.
    for (const auto& [name, value] : header.fields) {
        text += PoString(name + ": " + value + "\n") + "\n";
    }
    return text;
}

// A fuzzy message counts as fuzzy even when it has a translation, so that no message is counted
// both here and in Fuzzy.
size_t TPoCatalog::Translated() const {
    return static_cast<size_t>(std::count_if(messages.begin(), messages.end(), [](const auto& m) {
        return !m.fuzzy && !m.msgstr.empty();
    }));
}

size_t TPoCatalog::Fuzzy() const {
    return static_cast<size_t>(
        std::count_if(messages.begin(), messages.end(), [](const auto& m) { return m.fuzzy; }));
}

// What the other two counts leave: of 10 messages with 6 translated and 1 fuzzy, 3 are
// untranslated. The subtraction cannot go below zero, because those counts do not overlap.
size_t TPoCatalog::Untranslated() const { return messages.size() - Translated() - Fuzzy(); }

std::string MalformedCodeMessage(const std::string& code) {
    return TrFormat(
        "the language code \"%s\" is malformed, so no PO file can be named after it: %s",
        {code, Tr(kLanguageTagRule.data())});
}

// Gives the name without ".po"; CodeOfPoLanguage leads back to the dictionary's code. CheckCode
// reports codes for which the two do not cancel out.
std::string PoLanguageOf(const std::u16string& code) {
    return ToUtf8(platform::i18n::StandardLanguageCode(code));
}

std::u16string CodeOfPoLanguage(const std::string& language) {
    std::u16string code;
    Utf8ToUtf16(language, code);
    return platform::i18n::DictionaryLanguageCode(code);
}

std::vector<TSourceText> MarkedTexts(const TDescriptionFile& file, const std::string& name) {
    std::vector<TSourceText> texts;
    // Holds indexes rather than pointers, because `texts` may move its elements as it grows.
    std::map<std::u16string, size_t> at;
    for (const auto& control : file.controls) {
        if (!control.marked || control.text.empty()) {
            continue;
        }
        // texts.size() is the index the text gets if it is new; for a known text the map keeps the
        // old index.
        const auto [found, fresh] = at.try_emplace(control.text, texts.size());
        if (fresh) {
            texts.push_back({control.text, {}, {}});
        }
        // Taken after the push_back above, which could otherwise leave the reference dangling.
        TSourceText& text = texts[found->second];
        text.comments.push_back(control.name + ": " + control.className + ", " +
                                std::to_string(control.width) + " px wide");
        text.references.push_back(name + ":" + std::to_string(control.where.line));
    }
    return texts;
}

// The texts of `first` keep their order, and those found only in `second` follow in theirs. A text
// on both sides has its references and comments appended to the first one's.
std::vector<TSourceText> Joined(std::vector<TSourceText> first,
                                const std::vector<TSourceText>& second) {
    std::map<std::u16string, size_t> at;
    for (size_t i = 0; i < first.size(); ++i) {
        at.try_emplace(first[i].text, i);
    }
    for (const auto& text : second) {
        if (const auto found = at.find(text.text); found != at.end()) {
            TSourceText& known = first[found->second];
            known.references.insert(known.references.end(), text.references.begin(),
                                    text.references.end());
            known.comments.insert(known.comments.end(), text.comments.begin(), text.comments.end());
        } else {
            // The size is read before the push_back, when it is the index the text is about to
            // get. Entering it in the map also joins a text that `second` holds twice.
            at.emplace(text.text, first.size());
            first.push_back(text);
        }
    }
    return first;
}

// SOURCE_DATE_EPOCH wins even when nothing changed. Otherwise the previous date is kept for the
// same messages, so that an export without changes does not differ by its date alone; failing
// both, the current time is used.
std::string CreationDate(const std::string& previous, bool sameMessages) {
    std::time_t when = 0;
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
        when = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    } else if (sameMessages && !previous.empty()) {
        return previous;
    } else {
        when = std::time(nullptr);
    }
    // Converted to UTC, which the fixed "+0000" in the format relies on: an epoch of 0 gives
    // "1970-01-01 00:00+0000".
    std::tm utc{};
    gmtime_r(&when, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M+0000", &utc);
    return date;
}

// `where` is used for the error alone, when a text holds a NUL.
std::string PotText(const std::vector<TSourceText>& texts, const std::string& date,
                    const std::string& where) {
    // Each message after a blank line, as gettext's tools write them.
    std::string pot = HeaderText(WithOwnedFields(NewHeader(""), date));
    for (const auto& text : texts) {
        pot += "\n" + Notes(&text) + "msgid " + Literal(text.text, where) + "\nmsgstr \"\"\n";
    }
    return pot;
}

std::vector<TPoFile> ExportPo(const TDescriptionFile& file) {
    // Covers a single description: the notes come from its own controls, with its path in the
    // references.
    return ExportPo(file, MarkedTexts(file, file.path));
}

std::vector<TPoFile> ExportPo(const TDescriptionFile& file, const std::vector<TSourceText>& texts,
                              const TPoFolderBefore& before) {
    const std::string where = file.Place(file.binWhere);
    // The template: the dictionary's originals, with what the sources say of each.
    std::map<std::u16string, const TSourceText*> sources;
    // Holds pointers into `texts`, which stays unchanged during the call; the first of several
    // equal texts counts.
    for (const auto& text : texts) {
        sources.try_emplace(text.text, &text);
    }
    std::vector<TSourceText> originals;
    // The dictionary decides what is exported and in which order. An original that no source text
    // matches is written without notes, and a source text that is not an original is left out.
    for (const auto& original : file.model.originals) {
        const auto source = sources.find(original);
        originals.push_back(source == sources.end() ? TSourceText{original, {}, {}}
                                                    : *source->second);
    }
    // The old template's date is kept only if its originals are the same in the same order.
    const std::string date =
        CreationDate(before.potDate, before.potOriginals == file.model.originals);
    std::vector<TPoFile> files;
    files.push_back({kTemplateName, PotText(originals, date, where)});

    std::string linguas;
    std::set<std::string> names;
    for (const auto& language : file.model.languages) {
        const std::string name = PoLanguageOf(language.code);
        // The code becomes a file name: only a language code may, so that no code can name a
        // file outside the folder that the files go to.
        if (!IsLanguageTag(name)) {
            throw FileError(where, MalformedCodeMessage(name));
        }
        // Tested on the PO name, not on the code, since different codes can lead to one name and
        // the second file would replace the first.
        if (!names.insert(name).second) {
            throw FileError(where, TrFormat("two languages would be written to %s.po: the "
                                            "dictionary holds the code %s twice, or both zn and "
                                            "zh_CN",
                                            {name, ToUtf8(language.code)}));
        }
        linguas += name + "\n";
        // Starts with a new header and takes the one from before if there is one for this
        // language, so that what a translator filled in outlives the export.
        TPoHeader header = NewHeader(name);
        for (const auto& [kept, old] : before.headers) {
            header = kept == name ? old : header;
        }
        std::string po = HeaderText(WithOwnedFields(header, date));
        const TFirstEntries entries(language.lines);
        // Each original gets a message, so the PO files and the template list the same ones.
        // Without an entry the msgstr is empty, which means untranslated.
        for (const auto& original : originals) {
            const auto translation = entries.TranslationOf(original.text);
            po += "\n" + Notes(&original) + "msgid " + Literal(original.text, where) + "\nmsgstr " +
                  Literal(std::u16string(translation ? *translation : u""), where) + "\n";
        }
        files.push_back({name + ".po", po});
    }
    files.push_back({"LINGUAS", linguas});
    return files;
}

// Gives the message's original and translation in UTF-16, or throws FileError naming the file.
// m_seen lasts from call to call, so one check object serves one catalog; shared between two, it
// would take the second language's messages for repeats.
std::pair<std::u16string, std::u16string> TCatalogCheck::Take(const std::string& path,
                                                              const TPoMessage& message) {
    std::pair<std::u16string, std::u16string> texts;
    // Converted before the lookups, since the originals are held in UTF-16.
    if (!Utf8ToUtf16(message.msgid, texts.first) || !Utf8ToUtf16(message.msgstr, texts.second)) {
        throw FileError(path, TrFormat("the message %s is not valid %s, the charset its header "
                                       "declares",
                                       {PoString(message.msgid), "UTF-8"}));
    }
    if (!m_originals.contains(texts.first)) {
        throw FileError(path, TrFormat("the message %s is not an original of the dictionary",
                                       {PoString(message.msgid)}));
    }
    if (!m_seen.insert(texts.first).second) {
        throw FileError(path, TrFormat("the message %s is given twice", {PoString(message.msgid)}));
    }
    return texts;
}

namespace {

// The first language of `model` coded `code`, nullptr for none.
template <class Lines>
auto LanguageCoded(Lines& model, const std::u16string& code) -> decltype(&model.languages[0]) {
    // Compares codes exactly, letter case included. Being a template, it gives a pointer to const
    // for a const model and one to write through for Merge.
    for (auto& language : model.languages) {
        if (language.code == code) {
            return &language;
        }
    }
    return nullptr;
}

}  // namespace

TDictionaryLines Merge(const TDescriptionFile& file, const std::vector<TPoCatalog>& catalogs) {
    // With the dictionary's own originals nothing is gone, so this merge changes translations
    // alone.
    return Merge(file, catalogs, file.model.originals);
}

TDictionaryLines Merge(const TDescriptionFile& file, const std::vector<TPoCatalog>& catalogs,
                       const std::vector<std::u16string>& originals) {
    // All changes go to this copy. A FileError from a catalog leaves `file` as it was, and
    // languages that no catalog names keep their lines.
    TDictionaryLines model = file.model;
    model.originals = originals;
    const std::set<std::u16string> known(originals.begin(), originals.end());
    // The originals that the sources no longer have: their entries go with them.
    std::set<std::u16string> gone;
    for (const auto& original : file.model.originals) {
        if (!known.contains(original)) {
            gone.insert(original);
        }
    }
    for (const auto& catalog : catalogs) {
        std::map<std::u16string, std::u16string> translations;
        // New for each catalog, so a repeat is looked for within one file.
        TCatalogCheck check(known);
        for (const auto& message : catalog.messages) {
            auto texts = check.Take(catalog.path, message);
            // The emptied translation makes MergedLines treat the message as untranslated, so an
            // entry that had a translation is removed rather than left with its old text.
            if (message.fuzzy) {
                texts.second.clear();  // left out, as msgfmt leaves it out
            }
            translations.insert(std::move(texts));
        }
        const std::u16string code = CodeOfPoLanguage(catalog.language);
        TDictionaryLines::TLanguage* language = LanguageCoded(model, code);
        if (language == nullptr) {
            // Adding a language may move the others in memory, so the pointer is taken from back()
            // afterwards. The new language starts without lines and gets entries for its
            // translated messages only.
            model.languages.push_back({code, {}});
            language = &model.languages.back();
        }
        language->lines = MergedLines(model.originals, gone, language->lines, translations);
    }
    return model;
}

// The languages that an import of `catalogs` would not touch, in the dictionary's order. Codes are
// compared in the dictionary's form, after CodeOfPoLanguage.
std::vector<std::u16string> UnnamedLanguages(const TDictionaryLines& model,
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

namespace {

// Where the template's originals and the description's differ: each text on one side only, or
// else their order.
void AddOriginalsDifferences(const TDescriptionFile& file,
                             const std::vector<std::u16string>& originals, const std::string& pot,
                             std::vector<std::string>& differences) {
    // Compares the order as well as the texts; the sets below ignore it.
    if (originals == file.model.originals) {
        return;
    }
    const std::set<std::u16string> ours(file.model.originals.begin(), file.model.originals.end());
    const std::set<std::u16string> theirs(originals.begin(), originals.end());
    const size_t before = differences.size();
    for (const auto& original : originals) {
        if (!ours.contains(original)) {
            differences.push_back(pot + ": " +
                                  TrFormat("%s is a text of the sources, not an original of %s",
                                           {PoString(ToUtf8(original)), file.path}));
        }
    }
    for (const auto& original : file.model.originals) {
        if (!theirs.contains(original)) {
            differences.push_back(pot + ": " +
                                  TrFormat("%s, an original of %s, is no text of the sources",
                                           {PoString(ToUtf8(original)), file.path}));
        }
    }
    // Nothing was added although the lists differ, so both sides hold the same texts and the order
    // is what is left to report.
    if (differences.size() == before) {
        differences.push_back(pot + ": " +
                              TrFormat("the originals of %s are in another order", {file.path}));
    }
}

// Where a PO file's translations, merged as import would merge them, and the description's
// entry lines of its language differ: each original translated otherwise, or else the lines.
void AddCatalogDifferences(const TDescriptionFile& file, const TDictionaryLines& merged,
                           const TPoCatalog& catalog, std::vector<std::string>& differences) {
    const std::u16string code = CodeOfPoLanguage(catalog.language);
    const TDictionaryLines::TLanguage* inDescription = LanguageCoded(file.model, code);
    // Not tested for null: `merged` has to come from a Merge with this catalog, which adds a
    // language that was missing.
    const TDictionaryLines::TLanguage* inPoFile = LanguageCoded(merged, code);
    if (inDescription == nullptr) {
        differences.push_back(catalog.path + ": " +
                              TrFormat("%s is not in %s", {catalog.language, file.path}));
        return;
    }
    if (inDescription->lines == inPoFile->lines) {
        return;
    }
    // No entry is shown as the word for untranslated, an entry with an empty translation as a pair
    // of quotes.
    const auto shown = [](const std::optional<std::u16string_view>& translation) {
        return translation ? PoString(ToUtf8(*translation)) : std::string(Tr("untranslated"));
    };
    const size_t before = differences.size();
    const TFirstEntries ofPoFile(inPoFile->lines);
    const TFirstEntries ofDescription(inDescription->lines);
    for (const auto& original : file.model.originals) {
        const auto here = ofPoFile.TranslationOf(original);
        const auto there = ofDescription.TranslationOf(original);
        // An entry that is missing and one that is empty compare as different, as they are
        // different lines in the dictionary.
        if (here != there) {
            differences.push_back(
                catalog.path + ": " +
                TrFormat("%s is %s here, %s in %s",
                         {PoString(ToUtf8(original)), shown(here), shown(there), file.path}));
        }
    }
    // The lines differ but no original's first entry does: the cause is their order, a repeated
    // entry or a line that is no entry.
    if (differences.size() == before) {
        differences.push_back(
            catalog.path + ": " +
            TrFormat("the entry lines of %s differ from %s in their order or in entries that "
                     "no message stands for",
                     {catalog.language, file.path}));
    }
}

}  // namespace

// An empty result means that import would change nothing. `linguas` and `pot` are not opened here;
// they are the names that the messages begin with.
std::vector<std::string> Differences(const TDescriptionFile& file,
                                     const std::vector<TPoCatalog>& catalogs,
                                     const std::vector<std::u16string>& originals,
                                     const std::string& linguas, const std::string& pot) {
    std::vector<std::string> differences;
    AddOriginalsDifferences(file, originals, pot, differences);
    for (const auto& code : UnnamedLanguages(file.model, catalogs)) {
        differences.push_back(
            linguas + ": " +
            TrFormat("does not name %s, which %s holds", {PoLanguageOf(code), file.path}));
    }
    // The merge import would make, with the same checks: a message that is no original, or is
    // given twice, throws FileError here instead of becoming a difference.
    const TDictionaryLines merged = Merge(file, catalogs, originals);
    for (const auto& catalog : catalogs) {
        AddCatalogDifferences(file, merged, catalog, differences);
    }
    return differences;
}

}  // namespace dict
