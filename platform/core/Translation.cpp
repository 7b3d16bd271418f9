#include "core/Translation.h"

#include <algorithm>

#include "core/StringList.h"

TTranslationDictionary::TTranslationDictionary(const TStringList& entries) {
    for (const auto& line : entries.Lines()) {
        const auto eq = line.find(u'=');
        if (eq == std::u16string::npos || eq == 0) {
            continue;
        }
        std::u16string original = line.substr(0, eq);
        std::u16string translation = line.substr(eq + 1);
        // try_emplace keeps the first entry, so a later one for the same part never wins.
        m_byOriginal.try_emplace(original, translation);
        if (!translation.empty()) {
            m_byTranslation.try_emplace(std::move(translation), std::move(original));
        }
    }
}

const std::u16string* TTranslationDictionary::Translate(std::u16string_view original) const {
    const auto it = m_byOriginal.find(original);
    // An unfinished first entry still decides: the text stays as it is.
    return it == m_byOriginal.end() || it->second.empty() ? nullptr : &it->second;
}

const std::u16string* TTranslationDictionary::Restore(std::u16string_view translation) const {
    const auto it = m_byTranslation.find(translation);
    return it == m_byTranslation.end() ? nullptr : &it->second;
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
    if (const auto* translation = m_dictionary->Translate(control.Text())) {
        control.SetText(*translation);
    }
}

void TTranslationState::Switch(std::shared_ptr<const TTranslationDictionary> dictionary) {
    // Kept until every text is restored through it, even if its TLang is already going.
    const std::shared_ptr<const TTranslationDictionary> previous = std::move(m_dictionary);
    m_dictionary = std::move(dictionary);
    const TTranslationDictionary* next = m_dictionary.get();
    // By index, so that a control registered meanwhile cannot invalidate the walk.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i] == nullptr) {
            continue;
        }
        ITranslatable* control = &m_slots[i]->m_control;
        if (!control->AutoTranslate() || control->Text().empty()) {
            continue;
        }
        std::u16string_view text = control->Text();
        if (previous != nullptr) {
            if (const auto* original = previous->Restore(text)) {
                text = *original;
            }
        }
        if (next != nullptr) {
            if (const auto* translation = next->Translate(text)) {
                text = *translation;
            }
        }
        if (text != control->Text()) {
            control->SetText(std::u16string(text));
        }
    }
}
