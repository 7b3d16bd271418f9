// Any text as a translator's folder: the text is de.po, and LINGUAS names "de", or what the
// text's first line names after "#LINGUAS " (a comment to gettext). Either the dictionary tool
// refuses the folder with FileError, or every language code of the dictionary it makes is a
// language tag (so none can name a path), no translation that gettext's own reader finds in the
// file is lost (in any of its domains), and the dictionary exports to PO files that import back
// to the same dictionary.
#include <gettext-po.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dict/core/PoFiles.h"
#include "dict/po/PoReader.h"
#include "i18n/LanguageTag.h"
#include "res/Form9Description.h"
#include "text/Strings.h"

using namespace platform::text;
using namespace platform::i18n;
using namespace dict;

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

void Ignore(int, po_message_t, const char*, size_t, size_t, int, const char*) {}
void Ignore2(int, po_message_t, const char*, size_t, size_t, int, const char*, po_message_t,
             const char*, size_t, size_t, int, const char*) {}

// Aborts when gettext's reader, on its own, finds in the file at `path` a translation of an
// original that `merged`'s language `code` does not give: a message the tool lost. Only files it
// reads in UTF-8 are compared, and only where gettext's reader gives up on nothing.
void CheckNothingLost(const std::string& path, const std::string& bytes,
                      const TDictionaryLines& merged, const std::u16string& code) {
    if (bytes.find("charset=") != std::string::npos &&
        bytes.find("charset=UTF-8") == std::string::npos) {
        return;
    }
    static const po_xerror_handler handler{&Ignore, &Ignore2};
    po_file_t file = po_file_read(path.c_str(), &handler);
    if (file == nullptr) {
        return;
    }
    const TDictionaryLines::TLanguage* language = nullptr;
    for (const auto& candidate : merged.languages) {
        language = candidate.code == code ? &candidate : language;
    }
    for (const char* const* domain = po_file_domains(file); *domain != nullptr; ++domain) {
        po_message_iterator_t messages = po_message_iterator(file, *domain);
        while (po_message_t message = po_next_message(messages)) {
            std::u16string msgid;
            std::u16string msgstr;
            if (po_message_is_obsolete(message) != 0 || po_message_is_fuzzy(message) != 0 ||
                *po_message_msgid(message) == '\0' || *po_message_msgstr(message) == '\0' ||
                !Utf8ToUtf16(po_message_msgid(message), msgid) ||
                !Utf8ToUtf16(po_message_msgstr(message), msgstr)) {
                continue;
            }
            if (std::find(merged.originals.begin(), merged.originals.end(), msgid) ==
                merged.originals.end()) {
                continue;
            }
            if (language == nullptr || language->TranslationOf(msgid) != msgstr) {
                std::abort();
            }
        }
        po_message_iterator_free(messages);
    }
    po_file_free(file);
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
    TDictionaryLines merged;
    try {
        merged = Merge(shipped, ReadPoDirectory(TFolder(Folder()), shipped.model.originals));
    } catch (const FileError&) {
        return 0;
    }
    for (const auto& language : merged.languages) {
        if (!IsLanguageTag(language.code)) {
            std::abort();
        }
    }
    const std::string named = text.starts_with(kLinguas)
                                  ? text.substr(kLinguas.size(), text.find('\n') - kLinguas.size())
                                  : "de";
    if (named == "de") {
        CheckNothingLost(path, text, merged, u"de");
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
