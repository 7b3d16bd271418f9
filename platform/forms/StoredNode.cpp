/*
 * Answers each question about a node from one of two sources: the JSON value behind m_json when
 * that is set, otherwise the image's words at m_offset. A caller looks at Kind() first and then
 * uses the accessor that fits it, as TStoredValue does through Expect(). Item(), Value() and
 * Find() hand out new nodes that point into the same JSON tree or image, so that source must
 * outlive them all.
 */
#include "forms/StoredNode.h"

#include "forms/FormImage.h"
#include "i18n/Dictionary.h"
#include "text/Json.h"
#include "text/Strings.h"

// A node of an image is its kind, line and column, then its payload words (FormImage.h).
namespace {

namespace Field = ImageField;

// A JSON value's kind is the stored kind of the same number.
static_assert(static_cast<int>(TJsonKind::Null) == static_cast<int>(TStoredKind::Null));
// The constructor casts a JSON kind straight to a stored kind, so the kinds between these two ends
// must also stay in the same order in both enums.
static_assert(static_cast<int>(TJsonKind::Object) == static_cast<int>(TStoredKind::Object));

}  // namespace

// The wording carries its article because Expect() puts it into a sentence: "Size of Label1 must
// be an object, not a string".
const char* StoredKindName(TStoredKind kind) {
    switch (kind) {
        case TStoredKind::Null:
            return "null";
        case TStoredKind::Bool:
            return "a boolean";
        case TStoredKind::Number:
            return "a number";
        case TStoredKind::String:
            return "a string";
        case TStoredKind::Array:
            return "an array";
        case TStoredKind::Object:
            return "an object";
        case TStoredKind::Bytes:
            return "binary data";
        case TStoredKind::Dictionary:
            return "a compiled dictionary";
    }
    // Reached only by a number outside the enum; with no default case, a compiler can warn when a
    // new kind is not named here.
    return "?";
}

// Keeps the address of `json`, not a copy, so the value must stay where it is while the node is in
// use. A non-null m_json is what the accessors test to choose their source.
TStoredNode::TStoredNode(const TJsonValue& json)
    : m_json(&json), m_kind(static_cast<TStoredKind>(json.kind)) {}

TStoredPlace TStoredNode::Place() const {
    if (m_json != nullptr) {
        return {m_json->position, 0};
    }
    return m_image->PlaceOf(m_offset);
}

bool TStoredNode::Boolean() const {
    return m_json != nullptr ? m_json->boolean : m_image->Word(m_offset + Field::kBool) != 0;
}

std::optional<std::int64_t> TStoredNode::Integer() const {
    if (m_json != nullptr) {
        return m_json->isInteger ? std::optional(m_json->integer) : std::nullopt;
    }
    if (m_image->Word(m_offset + Field::kIsInteger) == 0) {
        return std::nullopt;
    }
    // Both halves are held in 64 bits before the shift, so the high one is not lost. Low
    // 0xFFFFFFFE with high 0xFFFFFFFF gives 0xFFFFFFFFFFFFFFFE, which is -2.
    const std::uint64_t low = m_image->Word(m_offset + Field::kIntegerLow);
    const std::uint64_t high = m_image->Word(m_offset + Field::kIntegerHigh);
    return static_cast<std::int64_t>(high << 32 | low);
}

std::u16string_view TStoredNode::Text() const {
    return m_json != nullptr ? std::u16string_view(m_json->text)
                             : m_image->TextAt(m_offset + Field::kDataOffset);
}

std::string TStoredNode::Utf8() const { return ToUtf8(Text()); }

std::span<const std::uint8_t> TStoredNode::Bytes() const {
    return m_json != nullptr ? std::span<const std::uint8_t>()
                             : m_image->BytesAt(m_offset + Field::kDataOffset);
}

// For image nodes only: it reads m_image without testing m_json, and TStoredValue::Dictionary()
// checks Image() and the kind before calling it.
TDictionary TStoredNode::Dictionary() const {
    const std::uint32_t length = m_image->Word(m_offset + Field::kDataLength);
    const size_t at = m_image->Region(m_offset + Field::kDataOffset, length, 1, 4);
    // Its own bytes only: its offsets are checked against its length, not the image's.
    return TDictionary::FromCompiled(m_image->Bytes().subspan(at, length), at,
                                     m_image->KeepAlive());
}

size_t TStoredNode::Count() const {
    if (m_json != nullptr) {
        return m_json->kind == TJsonValue::Kind::Array ? m_json->items.size()
                                                       : m_json->members.size();
    }
    return m_count;
}

TStoredNode TStoredNode::Item(size_t index) const {
    if (m_json != nullptr) {
        return TStoredNode(m_json->items[index]);
    }
    // `index` must be below Count(). The entry only leads to the item's node; NodeAt() resolves it
    // into the head that the new node keeps.
    return {*m_image, m_image->NodeAt(m_items + Field::kItemSize * index)};
}

std::string_view TStoredNode::Key(size_t index) const {
    if (m_json != nullptr) {
        return m_json->members[index].key;
    }
    return m_image->Utf8At(m_items + Field::kMemberSize * index + Field::kKeyOffset);
}

TStoredPlace TStoredNode::KeyPlace(size_t index) const {
    if (m_json != nullptr) {
        return {m_json->members[index].keyPosition, 0};
    }
    // The member's offset goes along as the byte place, for messages about a key whose line is 0,
    // not known.
    const size_t member = m_items + Field::kMemberSize * index;
    return {{static_cast<int>(m_image->Word(member + Field::kKeyLine)),
             static_cast<int>(m_image->Word(member + Field::kKeyColumn))},
            member};
}

TStoredNode TStoredNode::Value(size_t index) const {
    if (m_json != nullptr) {
        return TStoredNode(m_json->members[index].value);
    }
    return {*m_image, m_image->NodeAt(m_items + Field::kMemberSize * index + Field::kMemberNode)};
}

// In an image this is a linear search in written order, so the first of two equal keys wins. A
// missing key is no error here; TStoredValue::Member() turns it into a failed load.
std::optional<TStoredNode> TStoredNode::Find(std::string_view key) const {
    if (m_json != nullptr) {
        const TJsonMember* member = m_json->Find(key);
        return member == nullptr ? std::nullopt : std::optional(TStoredNode(member->value));
    }
    for (size_t i = 0; i < m_count; ++i) {
        // The key's length first: most keys differ in it, and it needs no check of the text.
        const size_t member = m_items + Field::kMemberSize * i;
        if (m_image->Word(member + Field::kKeyLength) == key.size() &&
            m_image->Utf8At(member + Field::kKeyOffset) == key) {
            return Value(i);
        }
    }
    return std::nullopt;
}
