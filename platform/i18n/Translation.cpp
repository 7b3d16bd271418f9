/*
 * Turns a list of original=translation lines into two hash tables, or views those of a compiled
 * image, and uses them to move the texts of registered controls between languages. A lookup hashes
 * the text, probes a table for an entry number and cuts the other part out of one shared text.
 * Controls join and leave a process-wide registry through their Registration. A switch first works
 * out the results, restoring through the old dictionary and translating through the new, then puts
 * the new one in force and sets the texts. Results are remembered per control under both
 * dictionaries' serials.
 */
#include "i18n/Translation.h"

#include <algorithm>
#include <atomic>

#include "text/StringList.h"
#include "text/Strings.h"

namespace {

std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    // Incremented before it is returned, so the first serial is 1 and 0 stays free for "no
    // dictionary" in Switch.
    return ++last;
}

}  // namespace

DictionaryImageError::DictionaryImageError(size_t offset, const std::string& what)
    : std::runtime_error("compiled dictionary: " + what + " at byte " + std::to_string(offset)),
      m_offset(offset) {}

size_t TTranslationDictionary::TableSize(size_t entries) {
    size_t size = 8;
    // At most half the slots get used, so a probe soon meets a free one: 4 entries fit in 8 slots,
    // 5 need 16, and none still get 8.
    while (size < 2 * entries) {
        size *= 2;
    }
    return size;
}

std::uint32_t TTranslationDictionary::Hash(std::u16string_view text) {
    std::uint32_t hash = 2166136261U;
    for (const char16_t unit : text) {
        // Unsigned arithmetic wraps by design. Compiled images store these hashes and the slots
        // they lead to, so a change here makes their entries unfindable.
        hash = (hash ^ unit) * 16777619U;
    }
    return hash;
}

TTranslationDictionary::TTranslationDictionary(std::u16string entries)
    : m_ownText(std::move(entries)), m_text(m_ownText), m_serial(NextSerial()) {
    const char16_t* const begin = m_ownText.data();
    ForEachLine(m_ownText, [&](std::u16string_view line) {
        const auto parts = SplitEntry(line);
        if (!parts || parts->name.empty()) {
            return;
        }
        Entry entry{};
        // Positions count from the start of the whole text, not of the line: in "Yes=Ja", a
        // newline, "No=Nein", the second entry has its original at 7 (length 2) and its
        // translation at 10 (length 4).
        entry.original = static_cast<std::uint32_t>(parts->name.data() - begin);
        entry.originalLength = static_cast<std::uint32_t>(parts->name.size());
        entry.translation = static_cast<std::uint32_t>(parts->value.data() - begin);
        entry.translationLength = static_cast<std::uint32_t>(parts->value.size());
        m_ownEntries.push_back(entry);
    });
    // Viewed once the vector has stopped growing, and before the first Insert, which reads the
    // entries through this view.
    m_entries = m_ownEntries;
    m_ownByOriginal.resize(TableSize(m_ownEntries.size()));
    m_ownByTranslation.resize(m_ownByOriginal.size());
    // In list order, so that the first entry for a part is the one found, as FindFirstEntry
    // finds it for the manual lookup.
    for (std::uint32_t i = 0; i < m_ownEntries.size(); ++i) {
        Insert(m_ownByOriginal, i, Part::Original);
        // An unfinished entry is left out of this table alone; under its original it still takes a
        // slot, so a later duplicate cannot answer for it.
        if (m_ownEntries[i].translationLength > 0) {
            Insert(m_ownByTranslation, i, Part::Translation);
        }
    }
    m_byOriginal = m_ownByOriginal;
    m_byTranslation = m_ownByTranslation;
}

// Copies no text or table and checks nothing, so damage in an image shows at the first lookup that
// touches it. An empty table is allowed: Find then makes no probe.
TTranslationDictionary::TTranslationDictionary(TCompiled compiled)
    : m_keepAlive(std::move(compiled.keepAlive)),
      m_text(compiled.text),
      m_entries(compiled.entries),
      m_byOriginal(compiled.byOriginal),
      m_byTranslation(compiled.byTranslation),
      m_entriesOffset(compiled.entriesOffset),
      m_byOriginalOffset(compiled.byOriginalOffset),
      m_byTranslationOffset(compiled.byTranslationOffset),
      m_serial(NextSerial()) {}

std::u16string_view TTranslationDictionary::PartOf(std::uint32_t index, Part part) const {
    const Entry& entry = m_entries[index];
    const std::uint64_t at = part == Part::Original ? entry.original : entry.translation;
    const std::uint64_t length =
        part == Part::Original ? entry.originalLength : entry.translationLength;
    // Summed in 64 bits: two large 32-bit values from a damaged image would wrap round to a small
    // sum and pass.
    if (at + length > m_text.size()) {
        throw DictionaryImageError(m_entriesOffset + sizeof(Entry) * index,
                                   "entry " + std::to_string(index) + " reaches past the " +
                                       std::to_string(m_text.size()) + " code units of its text");
    }
    return m_text.substr(static_cast<size_t>(at), static_cast<size_t>(length));
}

void TTranslationDictionary::Insert(std::vector<Slot>& table, std::uint32_t index, Part part) {
    const std::u16string_view key = PartOf(index, part);
    const std::uint32_t hash = Hash(key);
    const size_t mask = table.size() - 1;
    // The mask replaces a modulo and needs a power of two: with 8 slots, hash 15 starts at slot 7
    // and goes on at slot 0.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = table[at];
        if (slot.entry == 0) {
            slot = {hash, index + 1};
            return;
        }
        if (slot.hash == hash && SameText(PartOf(slot.entry - 1, part), key)) {
            return;  // an earlier entry has this part and keeps it
        }
    }
}

std::optional<std::uint32_t> TTranslationDictionary::Find(std::span<const Slot> table,
                                                          size_t tableOffset,
                                                          std::u16string_view key,
                                                          Part part) const {
    const std::uint32_t hash = Hash(key);
    const size_t mask = table.size() - 1;
    // At most once round: a table made here always has a free slot, and one read from an image
    // that has none must still end.
    size_t at = hash & mask;
    for (size_t probe = 0; probe < table.size(); ++probe, at = (at + 1) & mask) {
        const Slot& slot = table[at];
        // A free slot proves the key absent, because Insert would have used it and entries are
        // never removed.
        if (slot.entry == 0) {
            return std::nullopt;
        }
        if (slot.hash != hash) {
            continue;
        }
        // Entry numbers in slots start at 1, so with 3 entries 3 is the last valid one and 4
        // throws. This comes before PartOf, which indexes the entries unchecked.
        if (slot.entry > m_entries.size()) {
            throw DictionaryImageError(tableOffset + sizeof(Slot) * at,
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

std::optional<std::u16string_view> TTranslationDictionary::Translate(
    std::u16string_view original) const {
    const auto index = Find(m_byOriginal, m_byOriginalOffset, original, Part::Original);
    // An unfinished first entry still decides: the text stays as it is.
    if (!index || m_entries[*index].translationLength == 0) {
        return std::nullopt;
    }
    return PartOf(*index, Part::Translation);
}

std::optional<std::u16string_view> TTranslationDictionary::Restore(
    std::u16string_view translation) const {
    // Where two originals share a translation, the first listed wins: with "OK=Gut" before
    // "Fine=Gut", "Gut" goes back to "OK".
    const auto index = Find(m_byTranslation, m_byTranslationOffset, translation, Part::Translation);
    if (!index) {
        return std::nullopt;
    }
    return PartOf(*index, Part::Original);
}

TTranslationState& TTranslationState::Current() {
    // Never destroyed: controls unregister from it while the process exits, whatever the order
    // in which other statics go.
    static auto* state = new TTranslationState;
    return *state;
}

TTranslationState::Registration::Registration(ITranslatable& control, Key /*key*/)
    : m_control(control) {
    // Stores just the address and calls nothing on the control, which may still be under
    // construction.
    Current().Register(*this);
}

TTranslationState::Registration::~Registration() { Current().Unregister(*this); }

void TTranslationState::Register(Registration& registration) {
    registration.m_slot = m_slots.size();
    m_slots.push_back(&registration);
    ++m_live;
}

void TTranslationState::Unregister(Registration& registration) {
    // Leaves a gap instead of erasing, so the slot numbers held by other registrations stay right.
    m_slots[registration.m_slot] = nullptr;
    --m_live;
    // Controls usually go in reverse order of creation, a form's components last first.
    while (!m_slots.empty() && m_slots.back() == nullptr) {
        m_slots.pop_back();
    }
    // With 10 live controls the gaps are closed at 37 slots. The 16 spares small registries from
    // frequent compaction, and the order of registration survives it.
    if (m_slots.size() > 2 * m_live + 16) {
        std::erase(m_slots, nullptr);
        for (size_t i = 0; i < m_slots.size(); ++i) {
            m_slots[i]->m_slot = i;
        }
    }
}

void TTranslationState::Translate(ITranslatable& control, Key /*key*/) const {
    if (m_dictionary == nullptr || !control.AutoTranslate() || control.Text().empty()) {
        return;
    }
    if (const auto translation = m_dictionary->Translate(control.Text())) {
        control.SetTranslatedText(*translation);
    }
}

// Works in two passes. The first changes no text and leaves the dictionary in force alone, so an
// exception from a damaged image leaves both as they were.
void TTranslationState::Switch(std::shared_ptr<const TTranslationDictionary> dictionary) {
    const TTranslationDictionary* previous = m_dictionary.get();
    const TTranslationDictionary* next = dictionary.get();
    const std::uint64_t from = previous == nullptr ? 0 : previous->Serial();
    const std::uint64_t to = next == nullptr ? 0 : next->Serial();
    // By index, so that a control registered meanwhile cannot invalidate the walk.
    m_results.assign(m_slots.size(), nullptr);
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Registration* registration = m_slots[i];
        if (registration == nullptr) {
            continue;
        }
        ITranslatable& control = registration->m_control;
        if (!control.AutoTranslate() || control.Text().empty()) {
            continue;
        }
        const std::u16string* result = nullptr;
        for (const auto& memo : registration->m_memos) {
            if (memo.from == from && memo.to == to && SameText(memo.text, control.Text())) {
                result = &memo.result;
                break;
            }
        }
        if (result == nullptr) {
            std::u16string_view text = control.Text();
            // A text the old dictionary lacks is tried in the new one as an original; one the new
            // lacks stays in its restored form. "Ja" becomes "Yes", then "Oui", or stays "Yes"
            // without a new dictionary.
            if (previous != nullptr) {
                if (const auto original = previous->Restore(text)) {
                    text = *original;
                }
            }
            if (next != nullptr) {
                if (const auto translation = next->Translate(text)) {
                    text = *translation;
                }
            }
            // Remembered even when the text comes out unchanged, which spares the failed lookups
            // next time.
            result = &Remember(*registration, from, to, std::u16string(text));
        }
        m_results[i] = result;
    }
    // Kept until every text is restored through it, even if its TLang is already going.
    const std::shared_ptr<const TTranslationDictionary> kept = std::move(m_dictionary);
    // In force before the first text is set, so code that runs in response to a new text already
    // finds the new dictionary.
    m_dictionary = std::move(dictionary);
    for (size_t i = 0; i < m_results.size(); ++i) {
        if (m_results[i] != nullptr) {
            m_slots[i]->m_control.SetTranslatedText(*m_results[i]);
        }
    }
}

const std::u16string& TTranslationState::Remember(Registration& registration, std::uint64_t from,
                                                  std::uint64_t to, std::u16string result) {
    auto& memos = registration.m_memos;
    // The control still shows its old text here, as Switch sets texts later; that old text is the
    // key for finding the memo again.
    Registration::Memo memo{from, to, registration.m_control.Text(), std::move(result)};
    if (memos.size() < Registration::kMemos) {
        // Room for the full number at once, so later additions do not move the memos already held.
        memos.reserve(Registration::kMemos);
        memos.push_back(std::move(memo));
        return memos.back().result;
    }
    Registration::Memo& oldest = memos[registration.m_nextMemo];
    // The index stays 0 while the memos fill up, so the fifth result replaces the first, the sixth
    // the second, and after the last it wraps to 0.
    registration.m_nextMemo = (registration.m_nextMemo + 1) % Registration::kMemos;
    oldest = std::move(memo);
    return oldest.result;
}
