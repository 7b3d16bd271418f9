// What follows the language in force: a control whose text a switch of language translates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::i18n {

// Known to the translation state from construction to destruction, in construction order.
class TTranslatable {
public:
    TTranslatable(const TTranslatable&) = delete;
    TTranslatable& operator=(const TTranslatable&) = delete;

    virtual std::u16string_view Text() const = 0;
    // Shows a translated or restored text. The same text again changes nothing.
    virtual void SetTranslatedText(std::u16string_view text) = 0;
    virtual bool AutoTranslate() const = 0;

protected:
    // Registers with the translation state, in constant time.
    TTranslatable();
    ~TTranslatable();

    // Translates the text by the language in force, if any and if AutoTranslate is on.
    void TranslateByDictionaryInForce();

private:
    friend class TTranslationState;

    // What a switch from one dictionary to another made of a text. A switch depends on nothing
    // else, and dictionaries never change, so a remembered result is reused whenever the same
    // switch finds the same text: switching back and forth between languages then touches only
    // the control and its memo, however large the dictionaries are.
    struct TMemo {
        std::uint64_t from{0};  // serials; 0 for no dictionary, and for an unused memo
        std::uint64_t to{0};
        // The text, then the result: one string, so one allocation, and one kept for the next
        // memo that takes this one's place.
        std::u16string texts;
        size_t textLength{0};

        std::u16string_view Text() const { return {texts.data(), textLength}; }
        std::u16string_view Result() const {
            return {texts.data() + textLength, texts.size() - textLength};
        }
    };
    static constexpr size_t kMemos = 4;  // a cycle through three languages, and one more

    size_t m_slot{0};
    // Made at the first switch: a window of thousands of labels that never switches carries
    // none. The oldest is replaced.
    std::unique_ptr<std::array<TMemo, kMemos>> m_memos;
    std::uint8_t m_nextMemo{0};
    std::uint8_t m_usedMemo{0};  // the one the switch in progress used
};

}  // namespace platform::i18n
