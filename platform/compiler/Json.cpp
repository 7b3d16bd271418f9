/*
 * Parses UTF-8 JSON text into a tree of TJsonValue, keeping for each value its line and column and
 * its byte range in the text. ParseJson runs a TParser, whose Value looks at the first character
 * and hands over to Object, Array, String, Number or Keyword; Object and Array call Value again
 * one level deeper. All of them share the cursor m_pos and its place m_where, which must move
 * together or errors would name the wrong place. The first error throws JsonError and ends the
 * parse, so no partial tree is returned.
 */
#include "compiler/Json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/Strings.h"

namespace platform::compiler {

using text::IsHighSurrogate;
using text::IsLowSurrogate;
using text::PlaceText;
using text::ToUtf8;
using text::TTextPosition;
using text::Utf8ToUtf16;

// The base class comes first and copies `reason` into the message; only then is it moved into
// m_reason. Place and reason are thus also kept apart from the joined message.
JsonError::JsonError(TTextPosition where, std::string reason)
    : std::runtime_error(PlaceText("", where) + ": " + reason),
      m_where(where),
      m_reason(std::move(reason)) {}

// The names carry their article so that they fit into a sentence such as "expected a string".
const char* JsonKindName(TJsonKind kind) {
    switch (kind) {
        case TJsonKind::Null:
            return "null";
        case TJsonKind::Bool:
            return "a boolean";
        case TJsonKind::Number:
            return "a number";
        case TJsonKind::String:
            return "a string";
        case TJsonKind::Array:
            return "an array";
        case TJsonKind::Object:
            return "an object";
    }
    return "?";
}

std::string TJsonValue::Utf8() const { return ToUtf8(text); }

// Scans the members in document order and returns null when the key is absent. The pointer leads
// into `members`, so it lasts only while that vector is neither changed nor destroyed.
const TJsonMember* TJsonValue::Find(std::string_view key) const {
    for (const auto& member : members) {
        if (member.key == key) {
            return &member;
        }
    }
    return nullptr;
}

namespace {

// Bounds the recursion, and with it the stack a document can use. The outermost value has depth 0,
// so 64 is still accepted: 65 arrays inside each other parse if the innermost is empty, and a
// value inside that one fails.
constexpr int kMaxDepth = 64;

// The bytes that stand for themselves in a string: ASCII but controls, '"' and '\\'.
constexpr auto kPlainInString = [] {
    // Indexed by the byte as unsigned. Entries from 0x80 up stay false because those bytes belong
    // to multi-byte characters and need decoding.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

// The length of the run of bytes from `first` that stand for themselves in a string. Sixteen at
// a time where SSE2 is there: descriptions hold long runs of base64.
size_t PlainRun(const char* first, const char* end) {
    const char* at = first;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i belowSpace = _mm_set1_epi8(0x1F);
    // A block is loaded only while sixteen bytes remain, so nothing past `end` is read; the table
    // loop below takes the shorter rest.
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Signed: bytes from 0x80 up are negative, so they stop the run as controls do.
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
            _mm_cmpgt_epi8(belowSpace, bytes));
        // Bit i of the mask stands for byte i, so the count of trailing zeros is the index of the
        // first stop. For a block that begins abc" the lowest set bit is 3, and three bytes are
        // added to the run.
        if (const int mask = _mm_movemask_epi8(stops); mask != 0) {
            return static_cast<size_t>(at - first) +
                   static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
        at += 16;
    }
#endif
    // The cast matters: where char is signed, a byte from 0x80 up would otherwise become a huge
    // index.
    while (at != end && kPlainInString[static_cast<unsigned char>(*at)]) {
        ++at;
    }
    return static_cast<size_t>(at - first);
}

// Widens `count` ASCII bytes to UTF-16 code units.
void WidenAscii(const char* from, size_t count, char16_t* to) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        // Interleaving with zero bytes makes little-endian units: 0x41 followed by 0x00 is u'A'.
        // The low and high halves give eight units each, so `to` needs room for `count` units.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < count; ++i) {
        to[i] = static_cast<char16_t>(from[i]);
    }
}

// The keys of one object seen so far: a plain scan for the few keys objects usually have, a
// hash set once there are many, so that an object of n keys costs n, not n squared.
class TKeySet {
public:
    // False when `key` is among the keys of `object` already.
    bool Insert(const TJsonValue& object, const std::string& key) {
        constexpr size_t kScanned = 16;
        // The caller adds the member only after this returns true; added earlier, each key would
        // find itself and count as repeated.
        if (object.members.size() < kScanned) {
            return object.Find(key) == nullptr;
        }
        // Reached first with 16 members: their keys are all copied in, then the seventeenth is
        // tried. From then on each accepted key is inserted here, so the set keeps step with the
        // members.
        if (m_keys.empty()) {
            for (const auto& member : object.members) {
                m_keys.insert(member.key);
            }
        }
        return m_keys.insert(key).second;
    }

private:
    // Empty until the object outgrows the scan. It belongs to one object, since nested objects may
    // use the same keys.
    std::unordered_set<std::string> m_keys;
};

// Holds a view of the text, not a copy, so the text must outlive the parser. One instance reads
// one document from start to end.
class TParser {
public:
    explicit TParser(std::string_view text) : m_text(text) {}

    // Exactly one value is allowed, with white space around it. Empty or blank text fails inside
    // Value with "unexpected end of text".
    TJsonValue Document() {
        SkipSpace();
        TJsonValue value = Value(0);
        SkipSpace();
        if (m_pos != m_text.size()) {
            Fail("unexpected text after the end of the document");
        }
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw JsonError(m_where, what); }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Gives '\0' at the end, so comparing with an expected character simply fails there and needs
    // no bounds check. A zero byte in the text looks the same, which is why callers that must tell
    // them apart ask AtEnd.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    // Must not be called at the end of the text. Columns count characters, not bytes: UTF-8
    // continuation bytes (10xxxxxx) add nothing, so a two-byte é moves m_pos by 2 and the column
    // by 1.
    void Advance() {
        const char c = m_text[m_pos++];
        if (c == '\n') {
            ++m_where.line;
            m_where.column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++m_where.column;
        }
    }

    // Does the work of Advance for the four white space characters of JSON, without its test for
    // continuation bytes.
    void SkipSpace() {
        for (; m_pos < m_text.size(); ++m_pos) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++m_where.column;
            } else if (c == '\n') {
                ++m_where.line;
                m_where.column = 1;
            } else {
                return;
            }
        }
    }

    void Expect(char c, const char* what) {
        if (Peek() != c) {
            Fail(std::string("expected ") + what);
        }
        Advance();
    }

    void Keyword(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal. What follows
        // the word is not looked at: in "truex" the x is refused by whoever called Value, which
        // wants a comma, a closing bracket or the end.
        if (m_text.substr(m_pos, word.size()) != word) {
            Fail("unexpected character");
        }
        for (size_t i = 0; i < word.size(); ++i) {
            Advance();
        }
    }

    // Expects white space to be skipped already, so that position and textBegin fall on the
    // value's first character. textEnd is one past its last byte.
    TJsonValue Value(int depth) {
        if (depth > kMaxDepth) {
            Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        TJsonValue value;
        value.position = m_where;
        value.textBegin = m_pos;
        switch (Peek()) {
            case '{':
                Object(value, depth);
                break;
            case '[':
                Array(value, depth);
                break;
            case '"':
                value.kind = TJsonValue::Kind::String;
                value.text = String();
                break;
            case 't':
                Keyword("true");
                value.kind = TJsonValue::Kind::Bool;
                value.boolean = true;
                break;
            case 'f':
                Keyword("false");
                value.kind = TJsonValue::Kind::Bool;
                break;
            case 'n':
                // Nothing is stored for null: value.kind keeps the state a new TJsonValue has.
                Keyword("null");
                break;
            default:
                if (Peek() == '-' || IsDigit(Peek())) {
                    Number(value);
                } else if (AtEnd()) {
                    Fail("unexpected end of text");
                } else {
                    Fail("unexpected character");
                }
        }
        value.textEnd = m_pos;
        return value;
    }

    void Object(TJsonValue& value, int depth) {
        value.kind = TJsonValue::Kind::Object;
        value.members.reserve(4);  // most objects are that small; growing moves every member
        TKeySet keys;
        Advance();
        SkipSpace();
        if (Peek() == '}') {
            Advance();
            return;
        }
        for (;;) {
            SkipSpace();
            TJsonMember member;
            member.keyPosition = m_where;
            if (Peek() != '"') {
                Fail("expected a key in double quotes");
            }
            member.key = Key();
            // Checked before the value is parsed, so a repeated key is reported without reading
            // what it holds.
            if (!keys.Insert(value, member.key)) {
                // Thrown directly, not through Fail, because m_where has already moved past the
                // key and the error should point at its start.
                throw JsonError(member.keyPosition, "key \"" + member.key + "\" repeated");
            }
            SkipSpace();
            Expect(':', "':' after a key");
            SkipSpace();
            member.value = Value(depth + 1);
            value.members.push_back(std::move(member));
            SkipSpace();
            if (Peek() == ',') {
                // After a comma the loop demands another key, so {"a":1,} fails at the closing
                // brace.
                Advance();
                continue;
            }
            Expect('}', "',' or '}'");
            return;
        }
    }

    void Array(TJsonValue& value, int depth) {
        value.kind = TJsonValue::Kind::Array;
        Advance();
        SkipSpace();
        if (Peek() == ']') {
            Advance();
            return;
        }
        for (;;) {
            SkipSpace();
            // The empty array was dealt with above, so here a value is required: in [1,] the
            // bracket after the comma reaches Value and fails as an unexpected character.
            value.items.push_back(Value(depth + 1));
            SkipSpace();
            if (Peek() == ',') {
                Advance();
                continue;
            }
            Expect(']', "',' or ']'");
            return;
        }
    }

    // Appends one multi-byte UTF-8 character to `out` as UTF-16, failing at its first byte if
    // malformed.
    void Utf8Sequence(std::u16string& out) {
        // Called with a lead byte of 0x80 or more. The lead only picks the length: 0xE2 is at
        // least 0xE0, so E2 82 AC is taken as three bytes and gives the one unit 0x20AC. Whether
        // the bytes are well formed is left to Utf8ToUtf16, and the cursor moves only afterwards,
        // so an error names the first byte.
        const auto lead = static_cast<unsigned char>(Peek());
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string_view sequence = m_text.substr(m_pos, length);
        if (sequence.size() != length || !Utf8ToUtf16(sequence, m_units)) {
            Fail("text is not valid UTF-8");
        }
        out += m_units;
        for (size_t i = 0; i < length; ++i) {
            Advance();
        }
    }

    // Reads the most significant digit first: 20AC goes 2, 32, 522, 8364. At the end of the text
    // Peek gives '\0', which is no digit, so a cut-off escape fails here too.
    unsigned Hex4() {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            unsigned digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                Fail("expected four hex digits after \\u");
            }
            v = v * 16 + digit;
            Advance();
        }
        return v;
    }

    // A key's text in UTF-8: keys are names, nearly always plain ASCII, taken as they are.
    std::string Key() {
        const char* first = m_text.data() + m_pos + 1;
        const size_t run = PlainRun(first, m_text.data() + m_text.size());
        // The bound is tested before first[run] is read, as the run may reach the end of the text.
        if (m_pos + 1 + run < m_text.size() && first[run] == '"') {
            // Skips the run and both quotes: for "id" the run is 2, and offset and column both
            // grow by 4. They may grow alike because each plain byte is one character.
            m_pos += run + 2;
            m_where.column += static_cast<int>(run) + 2;
            return {first, run};
        }
        // The cursor has not moved yet, so String starts over at the opening quote and handles
        // escapes, multi-byte characters and errors.
        return ToUtf8(String());
    }

    // A string's text, decoded straight to UTF-16.
    std::u16string String() {
        Advance();  // opening quote
        std::u16string out;
        for (;;) {
            // A run of plain ASCII needs no decoding; no line ends inside a string.
            const char* first = m_text.data() + m_pos;
            const size_t run = PlainRun(first, m_text.data() + m_text.size());
            const size_t have = out.size();
            // Grows the result first so that the run can be widened straight into place; with an
            // empty run both steps do nothing.
            out.resize(have + run);
            WidenAscii(first, run, out.data() + have);
            m_pos += run;
            m_where.column += static_cast<int>(run);
            if (AtEnd()) {
                Fail("unterminated string");
            }
            const char c = Peek();
            if (c == '"') {
                Advance();
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("control character in a string");
            }
            if (static_cast<unsigned char>(c) >= 0x80) {
                Utf8Sequence(out);
                continue;
            }
            // The quote, low bytes and bytes from 0x80 up were handled above, so only a backslash
            // can have stopped the run here.
            Advance();  // the backslash
            const char e = Peek();
            if (AtEnd()) {
                Fail("unterminated string");
            }
            Advance();
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out.push_back(static_cast<char16_t>(e));
                    break;
                case 'b':
                    out.push_back(u'\b');
                    break;
                case 'f':
                    out.push_back(u'\f');
                    break;
                case 'n':
                    out.push_back(u'\n');
                    break;
                case 'r':
                    out.push_back(u'\r');
                    break;
                case 't':
                    out.push_back(u'\t');
                    break;
                case 'u': {
                    const unsigned unit = Hex4();
                    if (IsHighSurrogate(unit)) {
                        if (Peek() != '\\') {
                            Fail("unpaired surrogate in \\u escape");
                        }
                        Advance();
                        Expect('u', "a low surrogate \\u escape");
                        const unsigned low = Hex4();
                        if (!IsLowSurrogate(low)) {
                            Fail("unpaired surrogate in \\u escape");
                        }
                        out.push_back(static_cast<char16_t>(unit));
                        out.push_back(static_cast<char16_t>(low));
                    } else if (IsLowSurrogate(unit)) {
                        Fail("unpaired surrogate in \\u escape");
                    } else {
                        out.push_back(static_cast<char16_t>(unit));
                    }
                    break;
                }
                default:
                    Fail("unknown escape in a string");
            }
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // One or more digits; fails with `missing` when there is none.
    void Digits(const char* missing) {
        if (!IsDigit(Peek())) {
            Fail(missing);
        }
        while (IsDigit(Peek())) {
            Advance();
        }
    }

    void Number(TJsonValue& value) {
        value.kind = TJsonValue::Kind::Number;
        const size_t start = m_pos;
        bool integral = true;
        if (Peek() == '-') {
            Advance();
        }
        if (Peek() == '0') {
            // A leading zero stands alone. For 012 the number ends after the 0, and the caller
            // then fails on the 1.
            Advance();
        } else {
            Digits("expected a digit");
        }
        if (Peek() == '.') {
            integral = false;
            Advance();
            Digits("expected a digit after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            Advance();
            if (Peek() == '+' || Peek() == '-') {
                Advance();
            }
            Digits("expected a digit in the exponent");
        }
        // Only numbers without fraction or exponent are converted, so 1.0 and 1e3 leave isInteger
        // false although they are whole. So does an integer too large for the field, where
        // from_chars reports an error and leaves value.integer untouched. In these cases the
        // digits can still be had through textBegin and textEnd.
        if (integral) {
            const char* first = m_text.data() + start;
            const char* last = m_text.data() + m_pos;
            value.isInteger = std::from_chars(first, last, value.integer).ec == std::errc();
        }
    }

    std::string_view m_text;
    size_t m_pos{0};
    // A member rather than a local, so its storage can be reused from one character to the next.
    std::u16string m_units;  // scratch for one UTF-8 sequence
    TTextPosition m_where;
};

}  // namespace

// The byte ranges in the result are offsets into `text`, so they mean something only together with
// that same text.
TJsonValue ParseJson(std::string_view text) { return TParser(text).Document(); }

}  // namespace platform::compiler
