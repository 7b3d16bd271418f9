#include "forms/StoredValue.h"

#include <algorithm>
#include <climits>

#include "forms/DescriptionError.h"
#include "text/Base64.h"
#include "text/Json.h"

void TLoadScope::Fail(TTextPosition where, std::string reason) const {
    throw DescriptionError(m_source, where, std::move(reason));
}

void TStoredValue::Fail(const std::string& what) const { m_scope.Fail(m_value.position, what); }

const TJsonValue& TStoredValue::Expect(TJsonKind kind) const {
    if (m_value.kind != kind) {
        Fail(m_property + " of " + Owner() + " must be " + TJsonValue::KindName(kind) + ", not " +
             TJsonValue::KindName(m_value.kind));
    }
    return m_value;
}

int TStoredValue::Int() const {
    const TJsonValue& v = Expect(TJsonKind::Number);
    if (!v.isInteger || v.integer < INT_MIN || v.integer > INT_MAX) {
        Fail(m_property + " of " + Owner() + " must be a whole number");
    }
    return static_cast<int>(v.integer);
}

int TStoredValue::Positive() const {
    const int n = Int();
    if (n <= 0) {
        Fail(m_property + " of " + Owner() + " must be positive");
    }
    return n;
}

bool TStoredValue::Bool() const { return Expect(TJsonKind::Bool).boolean; }

std::u16string TStoredValue::String() const { return Expect(TJsonKind::String).text; }

std::string TStoredValue::Utf8String() const { return Expect(TJsonKind::String).Utf8(); }

TStoredValue TStoredValue::Member(const char* key) const {
    if (const TJsonMember* member = Expect(TJsonKind::Object).Find(key)) {
        return {member->value, key, m_scope};
    }
    Fail(m_property + " of " + Owner() + " lacks " + key);
}

std::vector<int> TStoredValue::Ints(std::initializer_list<const char*> names,
                                    std::initializer_list<const char*> alsoAllowed) const {
    const TJsonValue& v = Expect(TJsonKind::Object);
    std::vector<int> out;
    for (const char* name : names) {
        const TJsonMember* found = v.Find(name);
        if (found == nullptr) {
            Fail(m_property + " of " + Owner() + " lacks " + name);
        }
        out.push_back(TStoredValue(found->value, m_property + "." + name, m_scope).Int());
    }
    const auto listed = [](std::initializer_list<const char*> list, const std::string& key) {
        return std::any_of(list.begin(), list.end(), [&](const char* n) { return key == n; });
    };
    for (const auto& member : v.members) {
        if (!listed(names, member.key) && !listed(alsoAllowed, member.key)) {
            m_scope.Fail(member.keyPosition, "unknown member \"" + member.key + "\" in " +
                                                 m_property + " of " + Owner());
        }
    }
    return out;
}

std::vector<TStoredValue> TStoredValue::Items() const {
    std::vector<TStoredValue> out;
    for (const auto& item : Expect(TJsonKind::Array).items) {
        out.emplace_back(item, m_property, m_scope);
    }
    return out;
}

std::vector<std::uint8_t> TStoredValue::Binary() const {
    std::vector<const TJsonValue*> parts;
    if (m_value.kind == TJsonKind::Array) {
        for (const auto& item : m_value.items) {
            parts.push_back(
                item.kind == TJsonKind::String
                    ? &item
                    : &TStoredValue(item, m_property, m_scope).Expect(TJsonKind::String));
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
    TTextPosition at = m_value.position;
    for (const TJsonValue* part : parts) {
        at = part->position;
        if (bad < part->text.size() || part == parts.back()) {
            break;  // the end of the last line when the text ends inside a group
        }
        bad -= part->text.size();
    }
    at.column += static_cast<int>(bad) + 1;  // past the opening quote
    m_scope.Fail(at, m_property + " of " + Owner() + " is not valid base64 here");
}

TNotifyEvent TStoredValue::Handler() const {
    const std::string name = Utf8String();
    const TNotifyEvent* handler = m_scope.FindHandler(name);
    if (handler == nullptr) {
        Fail("unknown handler \"" + name + "\" for " + m_property + " of " + Owner() + ": " +
             m_scope.FormClass() + " has no such handler");
    }
    return *handler;
}
