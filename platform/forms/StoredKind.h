// What kinds of value a window description holds, and where a value is, for messages.
#pragma once

#include <cstddef>

#include "text/TextPosition.h"

// Where a value is, for messages: its line and column in the JSON text (an image keeps those of
// the description it was made from), or, where they are not known, its byte offset in an image.
struct TStoredPlace {
    TTextPosition text{0, 0};  // line 0: not known
    size_t byte{0};

    bool HasText() const { return text.line > 0; }
};

// Bytes and Dictionary values are an image's own: what a JSON text holds as base64 lines, an
// image holds as the bytes, or as the dictionary compiled (i18n/Dictionary.h).
enum class TStoredKind : unsigned char {
    Null,
    Bool,
    Number,
    String,
    Array,
    Object,
    Bytes,
    Dictionary
};

// "a string", "an array", ...: for messages.
const char* StoredKindName(TStoredKind kind);
