// Any text as a translator's PO file for "de": either the dictionary tool refuses it with
// TDictError, or the dictionary it makes of it exports to PO files that import back to the same
// dictionary.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dict/core/PoFiles.h"
#include "dict/po/PoReader.h"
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
    const std::string path = Folder() + "/de.po";
    Write(path, std::string(reinterpret_cast<const char*>(data), size));
    TDictionaryModel merged;
    try {
        merged = Merge(shipped, {ReadPoCatalog(path, "de")});
    } catch (const TDictError&) {
        return 0;
    }
    // What the tool made of the file, exported and imported again, is the same dictionary.
    TDescriptionFile made = shipped;
    made.model = merged;
    for (const auto& po : ExportPo(made)) {
        if (po.name == "de.po") {
            Write(path, po.text);
        }
    }
    if (Merge(made, {ReadPoCatalog(path, "de")}) != merged) {
        std::abort();
    }
    return 0;
}
