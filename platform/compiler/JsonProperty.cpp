#include "compiler/JsonProperty.h"

#include <algorithm>
#include <optional>

#include "compiler/Base64.h"
#include "forms/DescriptionError.h"
#include "forms/Value.h"

namespace platform::compiler {

void TJsonScope::Fail(text::TTextPosition where, std::string reason) const {
    throw forms::DescriptionError(source, where, std::move(reason));
}

void TJsonProperty::Fail(const std::string& reason) const {
    m_scope.Fail(m_value.position, reason);
}

const TJsonValue& TJsonProperty::Expect(TJsonKind kind) const {
    if (m_value.kind != kind) {
        Fail(Named() + " must be " + JsonKindName(kind) + ", not " + JsonKindName(m_value.kind));
    }
    return m_value;
}

int TJsonProperty::Int() const {
    const TJsonValue& number = Expect(TJsonKind::Number);
    if (!number.isInteger) {
        // A fraction, an exponent, or more digits than any whole number here has.
        Fail(Named() +
             " must be a whole number from -16384 to 16384, written in digits alone (no "
             "fraction, no exponent)");
    }
    if (!forms::IsStoredNumber(number.integer)) {
        Fail(forms::OutOfRange(Named(), number.integer));
    }
    return static_cast<int>(number.integer);
}

int TJsonProperty::Positive() const {
    const int n = Int();
    if (n <= 0) {
        Fail(Named() + " must be positive");
    }
    return n;
}

bool TJsonProperty::Bool() const { return Expect(TJsonKind::Bool).boolean; }

std::u16string_view TJsonProperty::String() const { return Expect(TJsonKind::String).text; }

std::string TJsonProperty::Utf8String() const { return Expect(TJsonKind::String).Utf8(); }

TJsonProperty TJsonProperty::Member(const char* key) const {
    if (const TJsonMember* member = Expect(TJsonKind::Object).Find(key)) {
        return {member->value, key, m_scope};
    }
    Fail(Named() + " lacks " + key);
}

std::array<int, 2> TJsonProperty::Pair(const char* first, const char* second,
                                       std::initializer_list<const char*> alsoAllowed) const {
    // One pass over the members, and then, in the order of the names, what is missing or
    // wrong, as a lookup of each would find it.
    const TJsonValue& object = Expect(TJsonKind::Object);
    const std::array<const char*, 2> names{first, second};
    std::array<const TJsonMember*, 2> found{nullptr, nullptr};
    const TJsonMember* unknown = nullptr;
    for (const TJsonMember& member : object.members) {
        const auto named = std::find_if(names.begin(), names.end(),
                                        [&](const char* name) { return member.key == name; });
        if (named != names.end()) {
            found[static_cast<size_t>(named - names.begin())] = &member;
        } else if (unknown == nullptr &&
                   std::none_of(alsoAllowed.begin(), alsoAllowed.end(),
                                [&](const char* name) { return member.key == name; })) {
            unknown = &member;
        }
    }
    std::array<int, 2> out{};
    for (size_t i = 0; i < names.size(); ++i) {
        if (found[i] == nullptr) {
            Fail(Named() + " lacks " + names[i]);
        }
        const std::string property = std::string(m_property) + "." + names[i];
        out[i] = TJsonProperty(found[i]->value, property, m_scope).Int();
    }
    if (unknown != nullptr) {
        m_scope.Fail(unknown->keyPosition, "unknown member \"" + unknown->key + "\" in " + Named());
    }
    return out;
}

std::vector<TJsonProperty> TJsonProperty::Items() const {
    const TJsonValue& array = Expect(TJsonKind::Array);
    std::vector<TJsonProperty> out;
    out.reserve(array.items.size());
    for (const TJsonValue& item : array.items) {
        out.emplace_back(item, m_property, m_scope);
    }
    return out;
}

std::vector<std::uint8_t> TJsonProperty::Binary() const {
    std::vector<const TJsonValue*> parts;
    if (m_value.kind == TJsonKind::Array) {
        for (const TJsonProperty& item : Items()) {
            parts.push_back(&item.Expect(TJsonKind::String));
        }
    } else {
        parts.push_back(&Expect(TJsonKind::String));
    }
    // Part by part while the parts hold whole groups, as a description's lines do; from the
    // first that does not, the rest is joined so that its groups can run on into the next.
    size_t length = 0;
    for (const TJsonValue* part : parts) {
        length += part->text.size();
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
        const std::u16string_view text = parts[i]->text;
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
        return out;
    }
    // Point at the character in its own line of the description; base64 is ASCII, so a
    // character is a column.
    text::TTextPosition at = m_value.position;
    for (size_t i = 0; i < parts.size(); ++i) {
        at = parts[i]->position;
        const size_t size = parts[i]->text.size();
        if (bad < size || i + 1 == parts.size()) {
            break;  // the end of the last line when the text ends inside a group
        }
        bad -= size;
    }
    at.column += static_cast<int>(bad) + 1;  // past the opening quote
    m_scope.Fail(at, Named() + " is not valid base64 here");
}

}  // namespace platform::compiler
