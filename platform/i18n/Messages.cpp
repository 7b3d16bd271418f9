#include "i18n/Messages.h"

#include <fcntl.h>
#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "bytes/LittleEndian.h"
#include "i18n/LanguageTag.h"
#include "i18n/LocaleService.h"
#include "i18n/PluralForms.h"

namespace platform::i18n {

namespace {

// The text domain in use; empty while the messages are the sources' English.
std::string& Domain() {
    static auto* domain = new std::string;  // never destroyed: messages may be asked for at exit
    return *domain;
}

// The fields of a catalog's header (GNU gettext's MO format), as offsets in bytes.
namespace CatalogField {
constexpr size_t kMagic = 0;
constexpr size_t kRevision = 4;
constexpr size_t kCount = 8;
constexpr size_t kOriginals = 12;
constexpr size_t kTranslations = 16;
constexpr size_t kHashSize = 20;
constexpr size_t kHashTable = 24;
constexpr size_t kHeaderBytes = 28;
// Revision 1's counts of system-dependent segments and strings.
constexpr size_t kSegmentCount = 28;
constexpr size_t kSystemStringCount = 36;
constexpr size_t kRevision1HeaderBytes = 48;
}  // namespace CatalogField

constexpr std::uint32_t kCatalogMagic = 0x950412de;

// A catalog's numbers in the byte order it was written in, through the reader that checks each
// read to lie within the bytes.
class TCatalogBytes {
public:
    TCatalogBytes(const bytes::TByteReader& reader, bool swapped)
        : m_reader(reader), m_swapped(swapped) {}
    bool Holds(std::uint64_t at, std::uint64_t size) const {
        return at <= m_reader.Size() && m_reader.Holds(static_cast<size_t>(at), size);
    }
    // The number at `at`, which the caller has checked to lie within the bytes.
    std::uint32_t U32(size_t at) const {
        const std::uint32_t value = m_reader.U32(at);
        return m_swapped ? __builtin_bswap32(value) : value;
    }
    // Whether the table of `count` (length, offset) pairs at `at` lies within the bytes, and
    // each string it names with the NUL after it.
    bool HoldsStrings(std::uint32_t at, std::uint32_t count) const {
        if (!Holds(at, std::uint64_t{count} * 8)) {
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t length = U32(at + 8 * size_t{i});
            const std::uint64_t offset = U32(at + 8 * size_t{i} + 4);
            if (!Holds(offset, length + 1) ||
                m_reader.Bytes()[static_cast<size_t>(offset + length)] != std::byte{0}) {
                return false;
            }
        }
        return true;
    }

private:
    const bytes::TByteReader& m_reader;
    bool m_swapped;
};

// The bytes of the regular file at `path`, at most kMaxCatalogBytes; empty when there is none.
std::string ReadCatalog(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return {};
    }
    std::string bytes;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        static_cast<std::uint64_t>(status.st_size) <= kMaxCatalogBytes) {
        bytes.resize(static_cast<size_t>(status.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            done += static_cast<size_t>(got);
        }
        bytes.resize(done);
    }
    close(fd);
    return bytes;
}

bool IsPrime(std::uint32_t n) {
    if (n < 2) {
        return false;
    }
    for (std::uint32_t d = 2; d <= n / d; ++d) {
        if (n % d == 0) {
            return false;
        }
    }
    return true;
}

bool IsCLocale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// gettext takes no LANGUAGE while the message locale is "C": where the user's locale is not
// installed (setlocale refuses it), the language is the user's all the same, as for the window.
void LeaveCMessageLocale() {
    if (IsCLocale(std::setlocale(LC_MESSAGES, nullptr)) &&
        IsCLocale(std::setlocale(LC_MESSAGES, ""))) {
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
}

// gettext's LANGUAGE for the language chosen: it first, then the user's own languages by their
// full names, so that the system's catalogs, which are named so (glibc's texts of its errors in
// zh_CN, pt_BR), are found for the texts of the system that a message embeds.
std::string LanguageList(const std::string& chosen) {
    std::vector<std::string> entries{chosen};
    for (const std::string_view name : PreferredLocaleNames(ProcessEnvironment())) {
        // A locale's name without its codeset: "zh_CN.UTF-8" is looked for as "zh_CN".
        const size_t dot = name.find('.');
        std::string entry(name.substr(0, dot));
        if (dot != std::string_view::npos && name.find('@', dot) != std::string_view::npos) {
            entry += name.substr(name.find('@', dot));
        }
        if (IsLanguageTag(entry) &&
            std::find(entries.begin(), entries.end(), entry) == entries.end()) {
            entries.push_back(std::move(entry));
        }
    }
    std::string list;
    for (const auto& entry : entries) {
        list += (list.empty() ? "" : ":") + entry;
    }
    return list;
}

}  // namespace

bool IsSoundCatalog(std::string_view bytes) {
    using namespace CatalogField;
    if (bytes.size() < kHeaderBytes) {
        return false;
    }
    const bytes::TByteReader reader(std::as_bytes(std::span(bytes.data(), bytes.size())),
                                    "message catalog");
    const std::uint32_t magic = reader.U32(kMagic);
    if (magic != kCatalogMagic && __builtin_bswap32(magic) != kCatalogMagic) {
        return false;
    }
    const TCatalogBytes catalog(reader, magic != kCatalogMagic);
    const std::uint32_t revision = catalog.U32(kRevision);
    if (revision == 1) {
        if (!catalog.Holds(0, kRevision1HeaderBytes) || catalog.U32(kSegmentCount) != 0 ||
            catalog.U32(kSystemStringCount) != 0) {
            return false;
        }
    } else if (revision != 0) {
        return false;
    }
    const std::uint32_t count = catalog.U32(kCount);
    if (!catalog.HoldsStrings(catalog.U32(kOriginals), count) ||
        !catalog.HoldsStrings(catalog.U32(kTranslations), count)) {
        return false;
    }
    // gettext chooses plural forms by the header, the translation of the empty original.
    const std::uint32_t originals = catalog.U32(kOriginals);
    const std::uint32_t translations = catalog.U32(kTranslations);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (catalog.U32(originals + 8 * size_t{i}) == 0) {
            const std::uint32_t length = catalog.U32(translations + 8 * size_t{i});
            const std::uint32_t offset = catalog.U32(translations + 8 * size_t{i} + 4);
            if (!HasSafePluralForms(bytes.substr(offset, length))) {
                return false;
            }
        }
    }
    // gettext looks a message up in the hash table where there is one: each entry is 0 (none)
    // or one more than a message's index. It steps through the table from a message's slot by
    // 1 + hash % (size - 2) until it finds the message or an empty slot: only with a prime size
    // does each step reach every slot, and only with an empty slot does a message the catalog
    // lacks end the search (a size of 2 would divide by zero).
    const std::uint32_t hashSize = catalog.U32(kHashSize);
    const std::uint32_t hashTable = catalog.U32(kHashTable);
    if (hashSize == 0) {
        return true;
    }
    if (hashSize < 3 || !IsPrime(hashSize) ||
        !catalog.Holds(hashTable, std::uint64_t{hashSize} * 4)) {
        return false;
    }
    bool empty = false;
    for (std::uint32_t i = 0; i < hashSize; ++i) {
        const std::uint32_t entry = catalog.U32(hashTable + 4 * size_t{i});
        if (entry > count) {
            return false;
        }
        empty = empty || entry == 0;
    }
    return empty;
}

std::string UseMessageCatalog(const char* domain, const std::string& localeFolder,
                              const ILocaleService* service) {
    Domain().clear();
    if (service == nullptr || localeFolder.empty()) {
        return {};
    }
    for (const std::u16string& wanted : service->GetPreferredLangIDs()) {
        if (wanted == u"en") {
            return {};
        }
        std::string language(wanted.begin(), wanted.end());  // ASCII: an ISO 639 name
        if (!IsLanguageTag(language) ||
            !IsSoundCatalog(
                ReadCatalog(localeFolder + "/" + language + "/LC_MESSAGES/" + domain + ".mo"))) {
            continue;
        }
        LeaveCMessageLocale();
        SetInProcessEnvironment("LANGUAGE", LanguageList(language));
        // The system's texts that a message embeds (strerror's, glibc's "libc" domain) in UTF-8
        // as ours are, whatever LC_CTYPE is: under the C locale gettext would write "Ger?t".
        if (bindtextdomain(domain, localeFolder.c_str()) == nullptr ||
            bind_textdomain_codeset(domain, "UTF-8") == nullptr ||
            bind_textdomain_codeset("libc", "UTF-8") == nullptr) {
            return {};
        }
        Domain() = domain;
        return language;
    }
    return {};
}

void KeepMessageLanguage() {
    if (!Domain().empty()) {
        LeaveCMessageLocale();
    }
}

std::string LocaleFolderBeside(const std::string& programPath) {
    const size_t slash = programPath.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    return programPath.substr(0, slash) + "/../share/locale";
}

std::string LocaleFolderOfThisProgram() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<size_t>(length));
    return LocaleFolderBeside(path);
}

const char* Tr(const char* message) {
    const std::string& domain = Domain();
    return domain.empty() ? message : dgettext(domain.c_str(), message);
}

const char* TrN(const char* one, const char* many, unsigned long n) {
    const std::string& domain = Domain();
    return domain.empty() ? (n == 1 ? one : many) : dngettext(domain.c_str(), one, many, n);
}

std::string TrCount(const char* one, const char* many, unsigned long n) {
    return Format(TrN(one, many, n), {std::to_string(n)});
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size());
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            text += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        size_t index = next;
        size_t end = i + 1;  // the "s" of "%s" or "%N$s"
        if (pattern[end] >= '1' && pattern[end] <= '9' && end + 1 < pattern.size() &&
            pattern[end + 1] == '$') {
            index = static_cast<size_t>(pattern[end] - '1');
            end += 2;
        }
        if (end < pattern.size() && pattern[end] == 's' && index < values.size()) {
            text += *(values.begin() + index);
            next = index + 1;
            i = end;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

std::string TrFormat(const char* pattern, std::initializer_list<std::string_view> values) {
    return Format(Tr(pattern), values);
}

}  // namespace platform::i18n
