/*
 * Gathers the texts to translate from description files, which the caller hands over already
 * loaded, and from the code named in POTFILES.in, which xgettext scans. Both paths share one
 * parser of that list, which checks each entry before a file is opened or a command line built.
 * Entries ending in ".json" are descriptions: ListedDescriptions returns them, and SourceTexts
 * drops them from what xgettext gets. Names count from the parent of the PO folder, the top of the
 * tree.
 */
#include "dict/po/Sources.h"

#include <filesystem>
#include <sstream>

#include "dict/core/Files.h"
#include "dict/core/GettextTools.h"
#include "dict/po/PoReader.h"
#include "i18n/Messages.h"

namespace dict {

using platform::i18n::TrFormat;

namespace {

// Works on the text of the path alone, without resolving symbolic links: "/tree/x/../po" gives
// "/tree".
std::filesystem::path Top(const std::string& dir) {
    return std::filesystem::absolute(dir).lexically_normal().parent_path();
}

// What is wrong with `name`, a POTFILES.in entry, as a file of the source tree that gettext's
// tools may be handed; empty when nothing is.
std::string ProblemOf(const std::string& name) {
    for (const char c : name) {
        // Where char is signed, the bytes of a UTF-8 name from 0x80 up are negative; without the
        // cast they would count as below 0x20 and be refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return TrFormat(
                "\"%s\" holds a control character, which no name of a source file "
                "may hold",
                {name});
        }
    }
    if (name.starts_with('-')) {
        return TrFormat(
            "\"%s\" starts with \"-\", which gettext's tools would take for an "
            "option: name the file from the top of the tree, as src/Form9.cpp",
            {name});
    }
    const std::filesystem::path source(name);
    bool inside = source.is_relative();
    for (const auto& part : source) {
        // Only a whole part counts, so "src/a..b.cpp" passes, while "src/../a.cpp" is refused even
        // though it would stay in the tree.
        inside = inside && part != "..";
    }
    if (!inside) {
        return TrFormat(
            "\"%s\" is no file of the source tree: name one from its top, as "
            "src/Form9.cpp",
            {name});
    }
    return {};
}

// The entries of POTFILES.in, whose bytes are `list` and whose path is `path`, each with its
// place ("po/POTFILES.in:3").
std::vector<std::pair<std::string, std::string>> Entries(const std::string& list,
                                                         const std::string& path) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::istringstream in(list);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so that the place in an error is the
        // line an editor shows.
        ++number;
        line = line.substr(0, line.find('#'));
        line.erase(0, line.find_first_not_of(" \t\r"));
        // On a blank line the erase above has already removed everything; the search here then
        // gives npos, and npos + 1 wraps to 0, which leaves the line empty.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty()) {
            continue;
        }
        const std::string place = path + ":" + std::to_string(number);
        if (const std::string problem = ProblemOf(line); !problem.empty()) {
            throw FileError(place, problem);
        }
        entries.emplace_back(line, place);
    }
    return entries;
}

// The entries of the folder's POTFILES.in, none without one.
std::vector<std::pair<std::string, std::string>> ListEntries(const TFolder& folder) {
    if (!folder.Has(kSourceListName)) {
        return {};
    }
    return Entries(folder.Read(kSourceListName, kLinguasFile), folder.PathOf(kSourceListName));
}

}  // namespace

// With `dir` "/tree/po", "/tree/src/a.json" becomes "src/a.json", the form the entries of
// POTFILES.in have.
std::string FromTop(const std::string& path, const std::string& dir) {
    return std::filesystem::absolute(path)
        .lexically_normal()
        .lexically_relative(Top(dir.empty() ? "." : dir))
        .string();
}

bool IsDescriptionEntry(const std::string& name) { return name.ends_with(".json"); }

std::vector<std::string> ListedDescriptions(const TFolder& folder) {
    std::vector<std::string> names;
    for (auto& [name, place] : ListEntries(folder)) {
        if (IsDescriptionEntry(name)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<TSourceText> SourceTexts(const TFolder& folder,
                                     std::span<const TDescriptionFile> files) {
    std::vector<TSourceText> texts;
    for (const TDescriptionFile& file : files) {
        texts = Joined(std::move(texts), MarkedTexts(file, FromTop(file.path, folder.Path())));
    }
    auto entries = ListEntries(folder);
    // Descriptions come in through `files`, so xgettext is not to see them; when nothing else is
    // listed, it is not run at all.
    std::erase_if(entries, [](const auto& entry) { return IsDescriptionEntry(entry.first); });
    if (entries.empty()) {
        return texts;
    }
    const std::string list = folder.PathOf(kSourceListName);
    // The sources are read here, beneath the top of the tree, and xgettext reads the copies.
    const TFolder top(folder, "..", Top(folder.Path()).string());
    const TScratchFolder scratch;
    const std::string found = scratch.PathOf("code.pot");
    // "--force-po" makes xgettext write its output even when it finds no text, so there is a file
    // to read afterwards. "--" ends the options, and the file names are appended behind it.
    std::vector<std::string> arguments{"xgettext",
                                       "--language=C++",
                                       "--from-code=UTF-8",
                                       std::string("--keyword=") + kManualLookup,
                                       "--add-comments=TRANSLATORS:",
                                       "--no-wrap",
                                       "--force-po",
                                       "--output=" + found,
                                       "--"};
    for (const auto& [name, place] : entries) {
        try {
            // The copy keeps its path below "tree", so the name passed to xgettext is the entry as
            // listed.
            scratch.Write("tree/" + name, top.Read(name, kSourceFile));
        } catch (const UnreadableFileError& e) {
            // Reported at the entry's line in POTFILES.in, where the name can be corrected.
            throw UnreadableFileError(place, name + ": " + e.Reason());
        }
        arguments.push_back(name);
    }
    RunGettextTool(arguments, scratch, list, "tree");
    try {
        return Joined(std::move(texts), ReadSourceTexts(found));
    } catch (const FileError& e) {
        // The file at fault is xgettext's output in the scratch folder, so the error names the
        // list instead and keeps only the reason.
        throw ToolError(
            list,
            TrFormat("cannot be worked on: what xgettext wrote is no template: %s", {e.Reason()}));
    }
}

}  // namespace dict
