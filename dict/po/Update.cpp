/*
 * Rebuilds a gettext template and the language files that follow it, in memory, and separately
 * reports how a template differs from the sources. Both paths start from SourceTexts, whose order
 * counts as part of the result. For an update, the new template is copied into a scratch folder,
 * each language file is merged with it there, and each tool's output is checked before its header
 * is replaced. The results are returned to the caller, so an exception for one language yields no
 * files at all.
 */
#include "dict/po/Update.h"

#include <algorithm>
#include <set>
#include <string>

#include "dict/core/GettextTools.h"
#include "dict/po/PoReader.h"
#include "dict/po/Sources.h"
#include "i18n/Messages.h"
#include "text/Strings.h"

namespace dict {

using platform::i18n::TrFormat;

namespace {

// `po`'s text with its header replaced by `header` (written as the tool writes headers).
std::string WithHeader(const std::string& po, const TPoHeader& header) {
    // The header is the file's first message, up to the first blank line after its msgid "".
    const size_t msgid = po.find("msgid \"\"");
    const size_t end = msgid == std::string::npos ? std::string::npos : po.find("\n\n", msgid);
    // `end` is at the first of the two newlines, so `end + 1` keeps the second one as the blank
    // line before the next message. A file that holds only its header may have no such blank line,
    // and gets a lone newline.
    return HeaderText(header) + (end == std::string::npos ? "\n" : po.substr(end + 1));
}

// What `tool` wrote to `output` in `scratch` for the PO file `path` of `language`, checked: a
// PO file of that language that holds every one of `originals`. Throws ToolError otherwise.
std::string Checked(const TScratchFolder& scratch, const std::string& output,
                    const std::string& tool, const std::string& path, const std::string& language,
                    const std::vector<std::u16string>& originals) {
    std::string bytes = scratch.Read(output);
    TPoCatalog catalog;
    try {
        catalog = ReadPoCatalog(path, bytes, language);
    } catch (const FileError& e) {
        // A FileError here would blame the translator's file, but the bytes at fault are the
        // tool's output, so it becomes a ToolError that names the tool.
        throw ToolError(path, TrFormat("cannot be worked on: what %1$s wrote is not valid PO: %2$s",
                                       {tool, e.Reason()}));
    }
    std::set<std::string> held;
    for (const auto& message : catalog.messages) {
        held.insert(message.msgid);
    }
    // Only absence counts: messages beyond `originals` are accepted.
    for (const auto& original : originals) {
        if (const std::string text = platform::text::ToUtf8(original); !held.contains(text)) {
            throw ToolError(path, TrFormat("cannot be worked on: what %1$s wrote lacks the "
                                           "template's message \"%2$s\"",
                                           {tool, text}));
        }
    }
    return bytes;
}

}  // namespace

std::vector<TPoFile> UpdatedFiles(const TFolder& folder,
                                  std::span<const TDescriptionFile> descriptions) {
    const std::vector<TSourceText> texts = SourceTexts(folder, descriptions);
    std::vector<std::u16string> originals;
    originals.reserve(texts.size());
    for (const auto& text : texts) {
        originals.push_back(text.text);
    }
    TPotTemplate old;
    if (folder.Has(kTemplateName)) {
        old = ReadPot(folder);
    }
    // The vectors are compared in order, so the same texts reordered count as changed, while a
    // text that only moved in its source does not. Without a template, `old` is empty.
    const std::string date = CreationDate(old.creationDate, old.originals == originals);
    // `descriptions` must not be empty, since its first entry is used here.
    std::vector<TPoFile> files{
        {kTemplateName,
         PotText(texts, date, descriptions.front().Place(descriptions.front().binWhere))}};
    // msgmerge works on copies of the files the tool read and checked.
    const TScratchFolder scratch;
    scratch.Write("new.pot", files.front().text);
    for (const std::string& language : ReadLinguas(folder)) {
        const std::string name = language + ".po";
        const std::string path = folder.PathOf(name);
        const std::string bytes = ReadPoFile(folder, language);
        // Parsing and the scratch copy use the same bytes, so what is merged is what was checked.
        const TPoCatalog before = ReadPoCatalog(path, bytes, language);
        scratch.Write(name, bytes);
        RunGettextTool({"msgmerge", "--quiet", "--previous", "--no-wrap",
                        "--output-file=merged-" + name, "--", name, "new.pot"},
                       scratch, path);
        std::string merged =
            Checked(scratch, "merged-" + name, "msgmerge", path, language, originals);
        // The charset is taken from the header before merging. The match is exact, so
        // "charset=utf-8" also goes through msgconv.
        if (const std::string charset = before.header.Field("Content-Type");
            charset.find("charset=UTF-8") == std::string::npos) {
            RunGettextTool({"msgconv", "--to-code=UTF-8", "--no-wrap", "--output-file=utf8-" + name,
                            "--", "merged-" + name},
                           scratch, path);
            merged = Checked(scratch, "utf8-" + name, "msgconv", path, language, originals);
        }
        files.push_back({name, WithHeader(merged, WithOwnedFields(before.header, date))});
    }
    return files;
}

std::optional<TTemplateLag> TemplateLag(const TFolder& folder,
                                        std::span<const TDescriptionFile> files,
                                        const std::vector<std::u16string>& templateOriginals) {
    std::vector<std::u16string> sources;
    for (auto& text : SourceTexts(folder, files)) {
        sources.push_back(std::move(text.text));
    }
    const std::set<std::u16string> inTemplate(templateOriginals.begin(), templateOriginals.end());
    const std::set<std::u16string> inSources(sources.begin(), sources.end());
    // Missing is looked for before Gone: with sources A, C and template A, B, the result is
    // Missing with C, and B goes unreported.
    for (const auto& text : sources) {
        if (!inTemplate.contains(text)) {
            return TTemplateLag{TTemplateLag::TKind::Missing, text};
        }
    }
    for (const auto& text : templateOriginals) {
        if (!inSources.contains(text)) {
            return TTemplateLag{TTemplateLag::TKind::Gone, text};
        }
    }
    // Both hold the same set of texts here, so a difference is one of order or repetition: a
    // template A, B, A against sources A, B is also Reordered.
    if (sources != templateOriginals) {
        return TTemplateLag{TTemplateLag::TKind::Reordered, {}};
    }
    return std::nullopt;
}

}  // namespace dict
