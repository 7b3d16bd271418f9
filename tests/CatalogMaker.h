// Message catalogs (gettext's MO format, little-endian, revision 0) made by the tests, so that a
// case can hold exactly the header, messages and hash table it is about.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using TCatalogMessages = std::map<std::string, std::string>;  // original to translation

enum class THashTable {
    kNone,   // size 0: gettext searches the sorted originals
    kSound,  // a prime size with room to spare, as msgfmt makes it
    kFull,   // every slot names the first message: a search for a missing one never ends
};

namespace catalog_maker {

inline std::uint32_t Get(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}
inline void Append(std::string& bytes, std::uint32_t value) {
    char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.append(raw, 4);
}
// gettext's hash of a message (hashpjw), which places it in the table.
inline std::uint32_t Hash(const std::string& text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        value = (value << 4) + static_cast<unsigned char>(c);
        if (const std::uint32_t high = value & 0xf0000000u; high != 0) {
            value ^= high >> 24;
            value ^= high;
        }
    }
    return value;
}
inline std::uint32_t PrimeFrom(std::uint32_t n) {
    for (;; ++n) {
        bool prime = n >= 2;
        for (std::uint32_t d = 2; prime && d <= n / d; ++d) {
            prime = n % d != 0;
        }
        if (prime) {
            return n;
        }
    }
}

}  // namespace catalog_maker

// The messages of `bytes`, a little-endian catalog (as msgfmt writes on this machine).
inline TCatalogMessages CatalogMessages(const std::string& bytes) {
    using catalog_maker::Get;
    TCatalogMessages messages;
    const std::uint32_t count = Get(bytes, 8);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto string = [&](std::uint32_t table) {
            return bytes.substr(Get(bytes, table + 8 * i + 4), Get(bytes, table + 8 * i));
        };
        messages[string(Get(bytes, 12))] = string(Get(bytes, 16));
    }
    return messages;
}

// A catalog of `messages` with the hash table `hash`.
inline std::string MakeCatalog(const TCatalogMessages& messages,
                               THashTable hash = THashTable::kSound) {
    using catalog_maker::Append;
    const auto count = static_cast<std::uint32_t>(messages.size());
    const std::uint32_t hashSize =
        hash == THashTable::kNone ? 0 : catalog_maker::PrimeFrom(count * 4 / 3 + 3);
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    const std::uint32_t hashTable = translations + 8 * count;
    std::uint32_t at = hashTable + 4 * hashSize;
    std::string tables[2];
    std::string strings;
    std::vector<std::uint32_t> slots(hashSize, 0);
    std::uint32_t index = 0;
    for (const auto& [original, translation] : messages) {
        for (int side = 0; side < 2; ++side) {
            const std::string& text = side == 0 ? original : translation;
            Append(tables[side], static_cast<std::uint32_t>(text.size()));
            Append(tables[side], at);
            strings += text;
            strings += '\0';
            at += static_cast<std::uint32_t>(text.size()) + 1;
        }
        if (hash == THashTable::kSound) {
            const std::uint32_t h = catalog_maker::Hash(original);
            std::uint32_t slot = h % hashSize;
            while (slots[slot] != 0) {
                slot = (slot + 1 + h % (hashSize - 2)) % hashSize;
            }
            slots[slot] = index + 1;
        }
        ++index;
    }
    if (hash == THashTable::kFull) {
        slots.assign(hashSize, 1);
    }
    std::string bytes;
    for (const std::uint32_t value :
         {0x950412deu, 0u, count, originals, translations, hashSize, hashTable}) {
        Append(bytes, value);
    }
    bytes += tables[0] + tables[1];
    for (const std::uint32_t slot : slots) {
        Append(bytes, slot);
    }
    return bytes + strings;
}
