// A small strict JSON reader (RFC 8259) that keeps the line and column of every value and key,
// so that errors in a window description can point at the place in the file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextPosition.h"

// Malformed JSON: what was wrong and where.
class JsonError : public std::runtime_error {
public:
    JsonError(TTextPosition where, const std::string& what);
    TTextPosition Where() const { return m_where; }

private:
    TTextPosition m_where;
};

struct TJsonMember;

struct TJsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind{Kind::Null};
    TTextPosition position;
    // Where the value's text lies in the document, in bytes: [textBegin, textEnd).
    size_t textBegin{0};
    size_t textEnd{0};
    bool boolean{false};
    bool isInteger{false};    // a number written without fraction or exponent that fits
    std::int64_t integer{0};  // valid when isInteger
    std::string string;       // UTF-8, escapes decoded
    std::vector<TJsonValue> items;
    std::vector<TJsonMember> members;  // in written order; keys are unique

    static const char* KindName(Kind kind);
};

struct TJsonMember {
    std::string key;
    TTextPosition keyPosition;
    TJsonValue value;
};

// Throws JsonError for malformed text, a repeated key in one object, or nesting deeper than 64.
TJsonValue ParseJson(std::string_view text);
