#include "i18n/MessageCatalog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "bytes/LittleEndian.h"
#include "i18n/PluralForms.h"

namespace platform::i18n {

namespace {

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

}  // namespace platform::i18n
