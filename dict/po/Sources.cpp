#include "dict/po/Sources.h"

#include <filesystem>
#include <sstream>

#include "dict/core/Files.h"
#include "dict/core/GettextTools.h"
#include "dict/po/PoReader.h"
#include "i18n/Messages.h"

namespace dict {

namespace {

std::filesystem::path Top(const std::string& dir) {
    return std::filesystem::absolute(dir).lexically_normal().parent_path();
}

}  // namespace

std::string FromTop(const std::string& path, const std::string& dir) {
    return std::filesystem::absolute(path)
        .lexically_normal()
        .lexically_relative(Top(dir.empty() ? "." : dir))
        .string();
}

std::vector<TSourceText> SourceTexts(const std::string& dir, const TDescriptionFile& file) {
    std::vector<TSourceText> texts = MarkedTexts(file, FromTop(file.path, dir));
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(dir) / kSourceListName, error)) {
        return texts;
    }
    const TFolder folder(dir);
    const std::string list = folder.PathOf(kSourceListName);
    std::istringstream in(folder.Read(kSourceListName, kLinguasFile));
    std::vector<std::string> arguments{"xgettext",
                                       "--language=C++",
                                       "--from-code=UTF-8",
                                       std::string("--keyword=") + kManualLookup,
                                       "--add-comments=TRANSLATORS:",
                                       "--no-wrap",
                                       "--force-po"};
    size_t number = 0;
    bool any = false;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty()) {
            continue;
        }
        // Files of the source tree only: xgettext reads them from its top.
        const std::filesystem::path source(line);
        bool inside = source.is_relative();
        for (const auto& part : source) {
            inside = inside && part != "..";
        }
        if (!inside) {
            throw FileError(list + ":" + std::to_string(number),
                            platform::i18n::TrFormat("\"%s\" is no file of the source tree: name "
                                                     "one from its top, as src/Form9.cpp",
                                                     {line}));
        }
        arguments.push_back(line);
        any = true;
    }
    if (!any) {
        return texts;
    }
    const TScratchFolder scratch;
    const std::string found = scratch.PathOf("code.pot");
    arguments.insert(arguments.begin() + 1, {"--output", found});
    RunGettextTool(arguments, Top(dir).string(), list);
    return Joined(std::move(texts), ReadSourceTexts(found));
}

}  // namespace dict
