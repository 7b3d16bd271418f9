// A small strict JSON reader (RFC 8259) that keeps the line and column of every value and key,
// so that errors in a window description can point at the place in the file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextPosition.h"

namespace platform::compiler {

// Malformed JSON: what was wrong and where. what() is "line:column: reason".
class JsonError : public std::runtime_error {
public:
    JsonError(text::TTextPosition where, std::string reason);
    text::TTextPosition Where() const { return m_where; }
    // What was wrong, without the place.
    const std::string& Reason() const { return m_reason; }

private:
    text::TTextPosition m_where;
    std::string m_reason;
};

struct TJsonMember;

enum class TJsonKind : unsigned char { Null, Bool, Number, String, Array, Object };

// "null", "a string", "an array", ...: for messages.
const char* JsonKindName(TJsonKind kind);

struct TJsonValue {
    using Kind = TJsonKind;

    Kind kind{Kind::Null};
    text::TTextPosition position;
    // Where the value's text lies in the document, in bytes: [textBegin, textEnd).
    size_t textBegin{0};
    size_t textEnd{0};
    bool boolean{false};
    bool isInteger{false};    // a number written without fraction or exponent that fits
    std::int64_t integer{0};  // valid when isInteger
    // A string's text, escapes decoded, in UTF-16 as the components keep their texts.
    std::u16string text;
    std::vector<TJsonValue> items;
    std::vector<TJsonMember> members;  // in written order; keys are unique

    // The string's text in UTF-8, for names and messages.
    std::string Utf8() const;
    // An object's member `key`; nullptr when it has none.
    const TJsonMember* Find(std::string_view key) const;
};

struct TJsonMember {
    std::string key;  // UTF-8, escapes decoded
    text::TTextPosition keyPosition;
    TJsonValue value;
};

// Throws JsonError for malformed text, a repeated key in one object, or nesting deeper than 64.
TJsonValue ParseJson(std::string_view text);

}  // namespace platform::compiler
