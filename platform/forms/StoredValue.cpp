#include "forms/StoredValue.h"

#include <algorithm>
#include <climits>

#include "forms/DescriptionError.h"
#include "i18n/DictionaryBlock.h"
#include "text/Base64.h"
#include "text/Json.h"

void TLoadScope::Fail(const TStoredPlace& where, std::string reason) const {
    throw DescriptionError(m_source, where, std::move(reason));
}

void TStoredValue::Fail(const std::string& what) const { m_scope.Fail(m_value.Place(), what); }

TStoredNode TStoredValue::Expect(TStoredKind kind) const {
    if (m_value.Kind() != kind) {
        Fail(Named() + " must be " + StoredKindName(kind) + ", not " +
             StoredKindName(m_value.Kind()));
    }
    return m_value;
}

int TStoredValue::Int() const {
    const auto integer = Expect(TStoredKind::Number).Integer();
    if (!integer) {
        // A fraction, an exponent, or more digits than any whole number here has.
        Fail(Named() +
             " must be a whole number from -2147483648 to 2147483647, written in "
             "digits alone (no fraction, no exponent)");
    }
    if (*integer < INT_MIN || *integer > INT_MAX) {
        Fail(Named() + " is " + std::to_string(*integer) +
             ", outside the whole numbers it may be "
             "(-2147483648 to 2147483647)");
    }
    return static_cast<int>(*integer);
}

int TStoredValue::Positive() const {
    const int n = Int();
    if (n <= 0) {
        Fail(Named() + " must be positive");
    }
    return n;
}

bool TStoredValue::Bool() const { return Expect(TStoredKind::Bool).Boolean(); }

std::u16string TStoredValue::String() const {
    return std::u16string(Expect(TStoredKind::String).Text());
}

std::string TStoredValue::Utf8String() const { return Expect(TStoredKind::String).Utf8(); }

TStoredValue TStoredValue::Member(const char* key) const {
    if (const auto member = Expect(TStoredKind::Object).Find(key)) {
        return {*member, key, m_scope};
    }
    Fail(Named() + " lacks " + key);
}

void TStoredValue::ReadInts(std::span<const char* const> names, std::span<int> out,
                            std::initializer_list<const char*> alsoAllowed) const {
    // Windows hold thousands of positions and sizes: one pass over the members, and then, in
    // the order of `names`, what is missing or wrong, as a lookup of each would find it.
    const TStoredNode object = Expect(TStoredKind::Object);
    constexpr size_t kMissing = SIZE_MAX;
    std::array<size_t, kMaxInts> found;  // the member of each name
    found.fill(kMissing);
    std::optional<size_t> unknown;
    for (size_t i = 0; i < object.Count(); ++i) {
        const std::string_view key = object.Key(i);
        const auto named =
            std::find_if(names.begin(), names.end(), [&](const char* name) { return key == name; });
        if (named != names.end()) {
            found[static_cast<size_t>(named - names.begin())] = i;
        } else if (!unknown && std::none_of(alsoAllowed.begin(), alsoAllowed.end(),
                                            [&](const char* name) { return key == name; })) {
            unknown = i;
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (found[i] == kMissing) {
            Fail(Named() + " lacks " + names[i]);
        }
        const TStoredNode value = object.Value(found[i]);
        const auto integer = value.Kind() == TStoredKind::Number ? value.Integer() : std::nullopt;
        // What is wrong with a value that is not one, Int() says.
        out[i] = integer && *integer >= INT_MIN && *integer <= INT_MAX
                     ? static_cast<int>(*integer)
                     : TStoredValue(value, std::string(m_property) + "." + names[i], m_scope).Int();
    }
    if (unknown) {
        m_scope.Fail(object.KeyPlace(*unknown),
                     "unknown member \"" + std::string(object.Key(*unknown)) + "\" in " + Named());
    }
}

std::vector<TStoredValue> TStoredValue::Items() const {
    const TStoredNode array = Expect(TStoredKind::Array);
    std::vector<TStoredValue> out;
    out.reserve(array.Count());
    for (size_t i = 0; i < array.Count(); ++i) {
        out.emplace_back(array.Item(i), m_property, m_scope);
    }
    return out;
}

std::vector<std::uint8_t> TStoredValue::Binary() const {
    if (m_value.Kind() == TStoredKind::Bytes) {
        const auto bytes = m_value.Bytes();
        return {bytes.begin(), bytes.end()};
    }
    std::vector<TStoredNode> parts;
    if (m_value.Kind() == TStoredKind::Array) {
        for (const TStoredValue& item : Items()) {
            parts.push_back(item.Expect(TStoredKind::String));
        }
    } else {
        parts.push_back(Expect(TStoredKind::String));
    }
    // Part by part while the parts hold whole groups, as a description's lines do; from the
    // first that does not, the rest is joined so that its groups can run on into the next.
    size_t length = 0;
    for (const TStoredNode& part : parts) {
        length += part.Text().size();
    }
    std::vector<std::uint8_t> out;
    out.reserve(length / 4 * 3);
    size_t bad = std::string_view::npos;
    size_t decoded = 0;  // characters of the parts read so far
    bool padded = false;
    const auto decode = [&](std::u16string_view text) {
        if (padded && !text.empty()) {
            bad = decoded;  // nothing may follow a padded group
        } else if (const size_t at = DecodeBase64(text, out); at != std::string_view::npos) {
            bad = decoded + at;
        }
        decoded += text.size();
        padded = padded || (!text.empty() && text.back() == u'=');
    };
    std::u16string rest;
    for (size_t i = 0; i < parts.size() && bad == std::string_view::npos; ++i) {
        const std::u16string_view text = parts[i].Text();
        if (rest.empty() && (text.size() % 4 == 0 || i + 1 == parts.size())) {
            decode(text);
        } else {
            rest += text;
        }
    }
    if (bad == std::string_view::npos && !rest.empty()) {
        decode(rest);
    }
    if (bad == std::string_view::npos) {
        if (TReadLog* log = m_scope.Log(); log != nullptr && m_value.Json() != nullptr) {
            log->bytes[m_value.Json()] = out;
        }
        return out;
    }
    // Point at the character in its own line of the description; base64 is ASCII, so a
    // character is a column.
    TStoredPlace at = m_value.Place();
    for (size_t i = 0; i < parts.size(); ++i) {
        at = parts[i].Place();
        const size_t size = parts[i].Text().size();
        if (bad < size || i + 1 == parts.size()) {
            break;  // the end of the last line when the text ends inside a group
        }
        bad -= size;
    }
    at.text.column += static_cast<int>(bad) + 1;  // past the opening quote
    m_scope.Fail(at, Named() + " is not valid base64 here");
}

TDictionary TStoredValue::Dictionary() const {
    if (const TFormImage* image = m_value.Image();
        image != nullptr && m_value.Kind() == TStoredKind::Dictionary) {
        try {
            return m_value.Dictionary();
        } catch (const DictionaryImageError& e) {
            Fail(Named() + ": " + e.what());
        }
    }
    const std::vector<std::uint8_t> block = Binary();
    try {
        TDictionary dictionary = TDictionary::FromBlock(block);
        if (TReadLog* log = m_scope.Log(); log != nullptr && m_value.Json() != nullptr) {
            log->dictionaries[m_value.Json()] = dictionary;
        }
        return dictionary;
    } catch (const DictionaryBlockError& e) {
        Fail(Named() + ": " + e.what());
    }
}

TNotifyEvent TStoredValue::Handler() const {
    const std::string name = Utf8String();
    const TNotifyEvent* handler = m_scope.FindHandler(name);
    if (handler == nullptr) {
        Fail("unknown handler \"" + name + "\" for " + Named() + ": " + m_scope.FormClass() +
             " has no such handler");
    }
    return *handler;
}
