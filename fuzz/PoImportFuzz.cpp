// Any text as a translator's folder: the text is de.po, and LINGUAS names "de", or what the
// text's first line names after "#LINGUAS " (a comment to gettext). Either the dictionary tool
// refuses the folder with FileError, or every language code of the dictionary it makes is a
// language tag (so none can name a path) and the dictionary exports to PO files that import back
// to the same dictionary.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dict/core/PoFiles.h"
#include "dict/po/PoReader.h"
#include "i18n/LanguageTag.h"
#include "res/Form9Description.h"

namespace {

// A folder of this run's own for the PO file, removed when the fuzzer ends.
const std::string& Folder() {
    static const struct TemporaryFolder {
        std::string path;
        TemporaryFolder() {
            char name[] = "/tmp/langswitch-po-fuzz.XXXXXX";
            path = mkdtemp(name);
        }
        ~TemporaryFolder() { std::filesystem::remove_all(path); }
    } folder;
    return folder.path;
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

// gettext's reader leaves its state behind when it gives up on a file, and a fuzzer feeds it
// broken files all the time: leaks are not looked for in this target.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name AddressSanitizer looks for
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const TDescriptionFile shipped =
        TDescriptionFile::Parse("Form9.json", std::string(Form9Description()));
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = Folder() + "/de.po";
    Write(path, text);
    constexpr std::string_view kLinguas = "#LINGUAS ";
    Write(Folder() + "/LINGUAS",
          text.starts_with(kLinguas)
              ? text.substr(kLinguas.size(), text.find('\n') - kLinguas.size())
              : "de\n");
    TDictionaryModel merged;
    try {
        merged = Merge(shipped, ReadPoDirectory(Folder()));
    } catch (const FileError&) {
        return 0;
    }
    for (const auto& language : merged.languages) {
        if (!IsLanguageTag(language.code)) {
            std::abort();
        }
    }
    // What the tool made of the file, exported and imported again, is the same dictionary.
    TDescriptionFile made = shipped;
    made.model = merged;
    for (const auto& po : ExportPo(made)) {
        if (po.name == "de.po") {
            Write(path, po.text);
        }
    }
    Write(Folder() + "/LINGUAS", "de\n");
    if (Merge(made, {ReadPoCatalog(path, "de")}) != merged) {
        std::abort();
    }
    return 0;
}
