#include "i18n/TranslationState.h"

#include <algorithm>

#include "text/Strings.h"

namespace platform::i18n {

using text::SameText;

TTranslatable::TTranslatable() { TTranslationState::Current().Register(*this); }

TTranslatable::~TTranslatable() { TTranslationState::Current().Unregister(*this); }

void TTranslatable::TranslateByDictionaryInForce() {
    TTranslationState::Current().Translate(*this);
}

TTranslationState& TTranslationState::Current() {
    // Never destroyed: controls unregister from it while the process exits, whatever the order
    // in which other statics go.
    static auto* state = new TTranslationState;
    return *state;
}

void TTranslationState::AddObserver(ISwitchObserver& observer) { m_observers.push_back(&observer); }

void TTranslationState::RemoveObserver(ISwitchObserver& observer) {
    std::erase(m_observers, &observer);
}

void TTranslationState::Register(TTranslatable& control) {
    control.m_slot = m_slots.size();
    m_slots.push_back(&control);
    ++m_live;
}

void TTranslationState::Unregister(TTranslatable& control) {
    m_slots[control.m_slot] = nullptr;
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

void TTranslationState::Translate(TTranslatable& control) const {
    if (m_index == nullptr || !control.AutoTranslate() || control.Text().empty()) {
        return;
    }
    if (const auto translation = m_index->Translate(control.Text())) {
        control.SetTranslatedText(*translation);
    }
}

namespace {

bool Follows(const TTranslatable& control) {
    return control.AutoTranslate() && !control.Text().empty();
}

}  // namespace

const TTranslatable::TMemo* TTranslationState::FindMemo(TTranslatable& control, std::uint64_t from,
                                                        std::uint64_t to) {
    if (!control.m_memos) {
        return nullptr;
    }
    for (size_t m = 0; m < TTranslatable::kMemos; ++m) {
        const TTranslatable::TMemo& memo = (*control.m_memos)[m];
        if (memo.from == from && memo.to == to && SameText(memo.Text(), control.Text())) {
            control.m_usedMemo = static_cast<std::uint8_t>(m);
            return &memo;
        }
    }
    return nullptr;
}

std::u16string_view TTranslationState::WorkOut(std::u16string_view text,
                                               const TLanguageIndex* previous,
                                               const TLanguageIndex* next) {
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
    return text;
}

void TTranslationState::Switch(std::shared_ptr<const TLanguageIndex> index,
                               std::u16string language) {
    const TLanguageIndex* previous = m_index.get();
    const TLanguageIndex* next = index.get();
    const std::uint64_t from = previous == nullptr ? 0 : previous->Serial();
    const std::uint64_t to = next == nullptr ? 0 : next->Serial();
    // By index, so that a control registered meanwhile cannot invalidate the walk.
    size_t i = 0;
    try {
        for (; i < m_slots.size(); ++i) {
            TTranslatable* control = m_slots[i];
            if (control == nullptr || !Follows(*control)) {
                continue;
            }
            const TTranslatable::TMemo* memo = FindMemo(*control, from, to);
            if (memo == nullptr) {
                memo = &Remember(*control, from, to, WorkOut(control->Text(), previous, next));
            }
            control->SetTranslatedText(memo->Result());
        }
    } catch (...) {
        // A compiled dictionary turned out damaged, or memory ran out: every text set so far
        // goes back, and nothing has changed.
        Rollback(i);
        throw;
    }
    // The index that was in force stayed alive until every text was restored through it,
    // even if its component is already going.
    m_index = std::move(index);
    m_language = std::move(language);
    // By index: an observer may add another.
    for (size_t k = 0; k < m_observers.size(); ++k) {
        m_observers[k]->SwitchEnded();
    }
}

void TTranslationState::Rollback(size_t count) {
    for (size_t j = 0; j < count; ++j) {
        TTranslatable* control = m_slots[j];
        if (control != nullptr && Follows(*control)) {
            control->SetTranslatedText((*control->m_memos)[control->m_usedMemo].Text());
        }
    }
}

const TTranslatable::TMemo& TTranslationState::Remember(TTranslatable& control, std::uint64_t from,
                                                        std::uint64_t to,
                                                        std::u16string_view result) {
    if (!control.m_memos) {
        control.m_memos =
            std::make_unique<std::array<TTranslatable::TMemo, TTranslatable::kMemos>>();
    }
    control.m_usedMemo = control.m_nextMemo;
    TTranslatable::TMemo& memo = (*control.m_memos)[control.m_nextMemo];
    control.m_nextMemo =
        static_cast<std::uint8_t>((control.m_nextMemo + 1) % TTranslatable::kMemos);
    const std::u16string_view text = control.Text();
    // In the room the memo it replaces had: `result` lies in a dictionary or in the control's
    // text, never in a memo, which the switch would have found instead.
    memo.texts.reserve(text.size() + result.size());
    memo.texts.assign(text).append(result);
    memo.from = from;
    memo.to = to;
    memo.textLength = text.size();
    return memo;
}

}  // namespace platform::i18n
