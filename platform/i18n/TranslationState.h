// Automatic translation: the process-wide language in force (its code and the index of its
// entries) and the registry of what follows it (TTranslatable). Only a translation component (a
// TLanguageSwitcher) sets or drops the language in force.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "i18n/LanguageIndex.h"
#include "i18n/Translatable.h"

namespace platform::i18n {

// Told when a switch has set the texts, or put them back: a presentation lays its windows out
// in the direction of the language then in force.
class ISwitchObserver {
public:
    virtual void SwitchEnded() = 0;

protected:
    ~ISwitchObserver() = default;
};

class TTranslationState {
public:
    static TTranslationState& Current();

    TTranslationState(const TTranslationState&) = delete;
    TTranslationState& operator=(const TTranslationState&) = delete;

    // The index of the language in force, or nullptr when none is.
    const TLanguageIndex* IndexInForce() const { return m_index.get(); }
    // The code of the language in force, as its dictionary stores it; empty when none is.
    std::u16string_view Language() const { return m_language; }

    // How many translatable controls exist in the process.
    size_t RegisteredCount() const { return m_live; }

    // `observer` is told of every switch until it is removed.
    void AddObserver(ISwitchObserver& observer);
    void RemoveObserver(ISwitchObserver& observer);

private:
    friend class TTranslatable;
    friend class TLanguageSwitcher;
    TTranslationState() = default;

    void Register(TTranslatable& control);
    void Unregister(TTranslatable& control);
    void Translate(TTranslatable& control) const;

    // Restores every marked text through the language in force, makes `index`'s language (or
    // none) the one in force and translates every marked text by it. Each control's text is worked
    // out whole and set once, so a presenter sees only the result. When a compiled dictionary
    // turns out damaged (bytes::OffsetError) partway, every text already set goes back to what
    // it was, and nothing has changed.
    void Switch(std::shared_ptr<const TLanguageIndex> index, std::u16string language);
    // The memo of the switch `from` -> `to` for the control's text now; nullptr when it has none.
    static const TTranslatable::TMemo* FindMemo(TTranslatable& control, std::uint64_t from,
                                                std::uint64_t to);
    // What the switch from `previous` to `next` makes of `text`: restored, then translated.
    static std::u16string_view WorkOut(std::u16string_view text, const TLanguageIndex* previous,
                                       const TLanguageIndex* next);
    // Keeps what the switch `from` -> `to` makes of the control's text now; returns the memo.
    static const TTranslatable::TMemo& Remember(TTranslatable& control, std::uint64_t from,
                                                std::uint64_t to, std::u16string_view result);
    // Sets the texts of the first `count` slots back to those their memos kept.
    void Rollback(size_t count);

    // Shared with the component that made it, so the state never points at a list that is gone.
    std::shared_ptr<const TLanguageIndex> m_index;
    std::u16string m_language;
    // In registration order; a control that went leaves a gap until the gaps outnumber the
    // controls, so that neither removal nor the switch's walk costs more than the controls do.
    std::vector<TTranslatable*> m_slots;
    size_t m_live{0};
    std::vector<ISwitchObserver*> m_observers;
};

// The right to put a language in force: a translation component derives from it.
class TLanguageSwitcher {
protected:
    TLanguageSwitcher() = default;
    ~TLanguageSwitcher() = default;

    // Puts the language `language`, whose entries `index` holds, in force; nullptr for none.
    static void SwitchLanguage(std::shared_ptr<const TLanguageIndex> index,
                               std::u16string language = {}) {
        TTranslationState::Current().Switch(std::move(index), std::move(language));
    }
    // Leaves no language in force and every text as it is.
    static void DropLanguage() {
        TTranslationState& state = TTranslationState::Current();
        state.m_index.reset();
        state.m_language.clear();
    }
};

}  // namespace platform::i18n
