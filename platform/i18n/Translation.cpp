#include "i18n/Translation.h"

#include <algorithm>
#include <atomic>

#include "text/StringList.h"
#include "text/Strings.h"

namespace {

std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

size_t TTranslationDictionary::TableSize(size_t entries) {
    size_t size = 8;
    while (size < 2 * entries) {
        size *= 2;
    }
    return size;
}

std::uint32_t TTranslationDictionary::Hash(std::u16string_view text) {
    return static_cast<std::uint32_t>(std::hash<std::u16string_view>{}(text));
}

TTranslationDictionary::TTranslationDictionary(std::u16string entries)
    : m_store(std::move(entries)), m_serial(NextSerial()) {
    const char16_t* const begin = m_store.data();
    ForEachLine(m_store, [&](std::u16string_view line) {
        const auto parts = SplitEntry(line);
        if (!parts || parts->name.empty()) {
            return;
        }
        Entry entry{};
        entry.original = static_cast<std::uint32_t>(parts->name.data() - begin);
        entry.originalLength = static_cast<std::uint32_t>(parts->name.size());
        entry.translation = static_cast<std::uint32_t>(parts->value.data() - begin);
        entry.translationLength = static_cast<std::uint32_t>(parts->value.size());
        m_entries.push_back(entry);
    });
    m_byOriginal.resize(TableSize(m_entries.size()));
    m_byTranslation.resize(m_byOriginal.size());
    // In list order, so that the first entry for a part is the one found, as FindFirstEntry
    // finds it for the manual lookup.
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
        Insert(m_byOriginal, i, &TTranslationDictionary::OriginalOf);
        if (m_entries[i].translationLength > 0) {
            Insert(m_byTranslation, i, &TTranslationDictionary::TranslationOf);
        }
    }
}

void TTranslationDictionary::Insert(std::vector<Slot>& table, std::uint32_t index, Part part) {
    const std::u16string_view key = (this->*part)(m_entries[index]);
    const std::uint32_t hash = Hash(key);
    const size_t mask = table.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = table[at];
        if (slot.entry == 0) {
            slot = {hash, index + 1};
            return;
        }
        if (slot.hash == hash && SameText((this->*part)(m_entries[slot.entry - 1]), key)) {
            return;  // an earlier entry has this part and keeps it
        }
    }
}

const TTranslationDictionary::Entry* TTranslationDictionary::Find(const std::vector<Slot>& table,
                                                                  std::u16string_view key,
                                                                  Part part) const {
    const std::uint32_t hash = Hash(key);
    const size_t mask = table.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = table[at];
        if (slot.entry == 0) {
            return nullptr;
        }
        if (slot.hash == hash && SameText((this->*part)(m_entries[slot.entry - 1]), key)) {
            return &m_entries[slot.entry - 1];
        }
    }
}

std::optional<std::u16string_view> TTranslationDictionary::Translate(
    std::u16string_view original) const {
    const Entry* entry = Find(m_byOriginal, original, &TTranslationDictionary::OriginalOf);
    // An unfinished first entry still decides: the text stays as it is.
    if (entry == nullptr || entry->translationLength == 0) {
        return std::nullopt;
    }
    return TranslationOf(*entry);
}

std::optional<std::u16string_view> TTranslationDictionary::Restore(
    std::u16string_view translation) const {
    const Entry* entry = Find(m_byTranslation, translation, &TTranslationDictionary::TranslationOf);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return OriginalOf(*entry);
}

TTranslationState& TTranslationState::Current() {
    // Never destroyed: controls unregister from it while the process exits, whatever the order
    // in which other statics go.
    static auto* state = new TTranslationState;
    return *state;
}

TTranslationState::Registration::Registration(ITranslatable& control, Key /*key*/)
    : m_control(control) {
    Current().Register(*this);
}

TTranslationState::Registration::~Registration() { Current().Unregister(*this); }

void TTranslationState::Register(Registration& registration) {
    registration.m_slot = m_slots.size();
    m_slots.push_back(&registration);
    ++m_live;
}

void TTranslationState::Unregister(Registration& registration) {
    m_slots[registration.m_slot] = nullptr;
    --m_live;
    // Controls usually go in reverse order of creation, a form's components last first.
    while (!m_slots.empty() && m_slots.back() == nullptr) {
        m_slots.pop_back();
    }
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

void TTranslationState::Switch(std::shared_ptr<const TTranslationDictionary> dictionary) {
    // Kept until every text is restored through it, even if its TLang is already going.
    const std::shared_ptr<const TTranslationDictionary> previous = std::move(m_dictionary);
    m_dictionary = std::move(dictionary);
    const TTranslationDictionary* next = m_dictionary.get();
    const std::uint64_t from = previous == nullptr ? 0 : previous->Serial();
    const std::uint64_t to = next == nullptr ? 0 : next->Serial();
    // By index, so that a control registered meanwhile cannot invalidate the walk.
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
            result = &Remember(*registration, from, to, std::u16string(text));
        }
        control.SetTranslatedText(*result);
    }
}

const std::u16string& TTranslationState::Remember(Registration& registration, std::uint64_t from,
                                                  std::uint64_t to, std::u16string result) {
    auto& memos = registration.m_memos;
    Registration::Memo memo{from, to, registration.m_control.Text(), std::move(result)};
    if (memos.size() < Registration::kMemos) {
        memos.reserve(Registration::kMemos);
        memos.push_back(std::move(memo));
        return memos.back().result;
    }
    Registration::Memo& oldest = memos[registration.m_nextMemo];
    registration.m_nextMemo = (registration.m_nextMemo + 1) % Registration::kMemos;
    oldest = std::move(memo);
    return oldest.result;
}
