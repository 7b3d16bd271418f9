// What a stored property's setter is given: a value of the type the property declares, read from
// a compiled image (the program) or made from a JSON description (the build's compiler, the
// tools), with what a message about it needs. Each kind declares a property once, with its type
// and its setter (ComponentClass.h); the readers make the value of that type.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/FormFactor.h"
#include "forms/Object.h"
#include "i18n/Dictionary.h"
#include "text/TextPosition.h"

namespace platform::forms {

// The largest whole number a stored property takes, of either sign: sizes and positions in
// pixels (X11's and Qt's coordinates end at 32767, and a window that large makes Qt paint some
// gigabytes), tab orders.
inline constexpr int kMaxStoredNumber = 16384;

enum class TValueType : std::uint8_t {
    Int,       // a whole number from -kMaxStoredNumber to kMaxStoredNumber
    Positive,  // ... greater than zero
    Bool,
    String,      // UTF-16
    Pair,        // an object of exactly two Int members, whose names the property gives
    Handler,     // the name of one of the form's handlers
    FormFactor,  // an object of Width, Height and the strings of Devices
    Dictionary,  // a dictionary block (base64 in JSON), compiled in an image
};

// What every value of one component shares, for messages.
struct TValueContext {
    std::string_view source;  // the description ("Form9.json")
    std::string_view owner;   // "the form"'s name, or the component's
};

inline constexpr bool IsStoredNumber(long long n) {
    return n >= -kMaxStoredNumber && n <= kMaxStoredNumber;
}
// Why `n`, which is not IsStoredNumber, cannot be the whole number `named` ("TabOrder of btnEn").
std::string OutOfRange(std::string_view named, long long n);

class TValue {
public:
    // A value of `type` of the property `property` at `where`; the reader sets what it holds.
    TValue(TValueType type, const TValueContext& context, std::string_view property,
           text::TTextPosition where)
        : m_type(type), m_context(context), m_property(property), m_where(where) {}

    TValueType Type() const { return m_type; }
    int Int() const { return m_ints[0]; }  // of an Int or a Positive
    bool Bool() const { return m_ints[0] != 0; }
    // Of a Pair, in the order the property names them.
    const std::array<int, 2>& Pair() const { return m_ints; }
    // Of a String. It lives as long as what it was read from; where that lives as long as the
    // process (the program's own image), TextIsPermanent() says so and a control may keep the
    // view instead of a copy.
    std::u16string_view Text() const { return m_text; }
    bool TextIsPermanent() const { return m_permanent; }
    const TNotifyEvent& Handler() const { return *m_handler; }
    const TFormFactor& FormFactor() const { return *m_formFactor; }
    const i18n::TDictionary& Dictionary() const { return *m_dictionary; }

    // Stops the load at this value with a DescriptionError; `reason` is the message after the
    // place.
    [[noreturn]] void Fail(const std::string& reason) const;
    // "Size of btnEn": the property of its component, for messages.
    std::string Named() const;
    std::string_view Owner() const { return m_context.owner; }
    std::string_view Property() const { return m_property; }
    text::TTextPosition Where() const { return m_where; }

    // What the readers set.
    void SetInts(int first, int second = 0) { m_ints = {first, second}; }
    void SetText(std::u16string_view text, bool permanent) {
        m_text = text;
        m_permanent = permanent;
    }
    void SetHandler(const TNotifyEvent& handler) { m_handler = &handler; }
    void SetFormFactor(const TFormFactor& formFactor) { m_formFactor = &formFactor; }
    void SetDictionary(const i18n::TDictionary& dictionary) { m_dictionary = &dictionary; }
    // Kept by reference: a temporary would be gone before the setter reads it.
    void SetHandler(TNotifyEvent&&) = delete;
    void SetFormFactor(TFormFactor&&) = delete;
    void SetDictionary(i18n::TDictionary&&) = delete;

private:
    TValueType m_type;
    const TValueContext& m_context;
    std::string_view m_property;
    text::TTextPosition m_where;
    std::array<int, 2> m_ints{};
    std::u16string_view m_text;
    bool m_permanent{false};
    const TNotifyEvent* m_handler{nullptr};
    const TFormFactor* m_formFactor{nullptr};
    const i18n::TDictionary* m_dictionary{nullptr};
};

}  // namespace platform::forms
