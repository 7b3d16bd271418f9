#include "i18n/LanguageIndex.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "bytes/OffsetError.h"
#include "text/StringList.h"
#include "text/Strings.h"

namespace platform::i18n {

using text::ForEachLine;
using text::SameText;
using text::SplitEntry;

namespace {

std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

size_t TLanguageIndex::TableSize(size_t entries) {
    size_t size = 8;
    while (size < 2 * entries) {
        size *= 2;
    }
    return size;
}

std::uint32_t TLanguageIndex::Hash(std::u16string_view text) {
    // Four code units at a time, multiplied in, then mixed so that the low bits the tables use
    // depend on every unit (the finish of MurmurHash3's 64-bit hash). The units are taken by
    // value, so the hash is the same on every machine.
    std::uint64_t hash = 0xCBF29CE484222325ULL ^ text.size();
    constexpr std::uint64_t kPrime = 0x100000001B3ULL;
    size_t i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t word = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, text.data() + i, sizeof word);  // the same four units, at once
        } else {
            word = text[i] | static_cast<std::uint64_t>(text[i + 1]) << 16 |
                   static_cast<std::uint64_t>(text[i + 2]) << 32 |
                   static_cast<std::uint64_t>(text[i + 3]) << 48;
        }
        hash = (hash ^ word) * kPrime;
    }
    std::uint64_t rest = 0;
    for (size_t shift = 0; i < text.size(); ++i, shift += 16) {
        rest |= static_cast<std::uint64_t>(text[i]) << shift;
    }
    hash = (hash ^ rest) * kPrime;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    return static_cast<std::uint32_t>(hash ^ (hash >> 33));
}

TLanguageIndex::TLanguageIndex(std::u16string entries)
    : m_ownText(std::move(entries)), m_text(m_ownText), m_serial(NextSerial()) {
    const char16_t* const begin = m_ownText.data();
    ForEachLine(m_ownText, [&](std::u16string_view line) {
        const auto parts = SplitEntry(line);
        if (!parts || parts->name.empty()) {
            return;
        }
        TEntry entry{};
        entry.original = static_cast<std::uint32_t>(parts->name.data() - begin);
        entry.originalLength = static_cast<std::uint32_t>(parts->name.size());
        entry.translation = static_cast<std::uint32_t>(parts->value.data() - begin);
        entry.translationLength = static_cast<std::uint32_t>(parts->value.size());
        m_ownEntries.push_back(entry);
    });
    m_entries = m_ownEntries;
    m_ownByOriginal.resize(TableSize(m_ownEntries.size()));
    m_ownByTranslation.resize(m_ownByOriginal.size());
    // In list order, so that the first entry for a part is the one found, as FindFirstEntry
    // finds it for the manual lookup.
    for (std::uint32_t i = 0; i < m_ownEntries.size(); ++i) {
        Insert(m_ownByOriginal, i, TPart::Original);
        if (m_ownEntries[i].translationLength > 0) {
            Insert(m_ownByTranslation, i, TPart::Translation);
        }
    }
    m_byOriginal = m_ownByOriginal;
    m_byTranslation = m_ownByTranslation;
}

TLanguageIndex::TLanguageIndex(TCompiled compiled)
    : m_keepAlive(std::move(compiled.keepAlive)),
      m_text(compiled.text),
      m_entries(compiled.entries),
      m_byOriginal(compiled.byOriginal),
      m_byTranslation(compiled.byTranslation),
      m_entriesOffset(compiled.entriesOffset),
      m_byOriginalOffset(compiled.byOriginalOffset),
      m_byTranslationOffset(compiled.byTranslationOffset),
      m_serial(NextSerial()) {}

void TLanguageIndex::FailOutsideText(std::uint32_t index) const {
    throw bytes::OffsetError(kSubject, m_entriesOffset + sizeof(TEntry) * index,
                             "entry " + std::to_string(index) + " reaches past the " +
                                 std::to_string(m_text.size()) + " code units of its text");
}

void TLanguageIndex::Insert(std::vector<TSlot>& table, std::uint32_t index, TPart part) {
    const std::u16string_view key = PartOf(index, part);
    const std::uint32_t hash = Hash(key);
    const size_t mask = table.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        TSlot& slot = table[at];
        if (slot.entry == 0) {
            slot = {hash, index + 1};
            return;
        }
        if (slot.hash == hash && SameText(PartOf(slot.entry - 1, part), key)) {
            return;  // an earlier entry has this part and keeps it
        }
    }
}

std::optional<std::uint32_t> TLanguageIndex::Find(std::span<const TSlot> table, size_t tableOffset,
                                                  std::u16string_view key, TPart part) const {
    const std::uint32_t hash = Hash(key);
    const size_t mask = table.size() - 1;
    // At most once round: a table made here always has a free slot, and one read from an image
    // that has none must still end.
    size_t at = hash & mask;
    for (size_t probe = 0; probe < table.size(); ++probe, at = (at + 1) & mask) {
        const TSlot& slot = table[at];
        if (slot.entry == 0) {
            return std::nullopt;
        }
        if (slot.hash != hash) {
            continue;
        }
        if (slot.entry > m_entries.size()) {
            throw bytes::OffsetError(kSubject, tableOffset + sizeof(TSlot) * at,
                                     "slot " + std::to_string(at) + " names entry " +
                                         std::to_string(slot.entry - 1) + " of " +
                                         std::to_string(m_entries.size()));
        }
        if (SameText(PartOf(slot.entry - 1, part), key)) {
            return slot.entry - 1;
        }
    }
    return std::nullopt;
}

std::optional<std::u16string_view> TLanguageIndex::Translate(std::u16string_view original) const {
    const auto index = Find(m_byOriginal, m_byOriginalOffset, original, TPart::Original);
    // An unfinished first entry still decides: the text stays as it is.
    if (!index || m_entries[*index].translationLength == 0) {
        return std::nullopt;
    }
    return PartOf(*index, TPart::Translation);
}

std::optional<std::u16string_view> TLanguageIndex::Restore(std::u16string_view translation) const {
    const auto index =
        Find(m_byTranslation, m_byTranslationOffset, translation, TPart::Translation);
    if (!index) {
        return std::nullopt;
    }
    return PartOf(*index, TPart::Original);
}

}  // namespace platform::i18n
