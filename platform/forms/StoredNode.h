// A value of a window description as its readers see it, wherever it is stored: in the JSON text
// that people edit, or in the compiled image that the build makes of it (FormImage.h). The
// reader of descriptions and the stored properties of every kind read values only through this,
// so each is written once for both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "forms/FormImage.h"
#include "forms/StoredKind.h"

struct TJsonValue;
class TDictionary;

class TStoredNode {
public:
    explicit TStoredNode(const TJsonValue& json);
    // A node of `image`, as its NodeAt() found and checked it.
    TStoredNode(const TFormImage& image, const TFormImage::TNodeHead& head)
        : m_image(&image),
          m_offset(head.offset),
          m_kind(head.kind),
          m_count(head.count),
          m_items(head.items) {}

    TStoredKind Kind() const { return m_kind; }
    TStoredPlace Place() const;

    bool Boolean() const;                         // of a Bool
    std::optional<std::int64_t> Integer() const;  // a Number written without fraction or exponent
    std::u16string_view Text() const;             // of a String
    std::string Utf8() const;                     // of a String
    std::span<const std::uint8_t> Bytes() const;  // of Bytes
    // Of a Dictionary, used where it lies in the image. Throws DictionaryImageError when it is
    // damaged.
    TDictionary Dictionary() const;

    size_t Count() const;  // an Array's items, an Object's members
    TStoredNode Item(size_t index) const;
    // An Object's members, in written order.
    std::string_view Key(size_t index) const;
    TStoredPlace KeyPlace(size_t index) const;
    TStoredNode Value(size_t index) const;
    // An Object's member `key`; nullopt when it has none.
    std::optional<TStoredNode> Find(std::string_view key) const;

    // The JSON value, for what only a JSON text has (base64 lines, byte ranges); nullptr for a
    // node of an image.
    const TJsonValue* Json() const { return m_json; }
    // The image, for what only an image has; nullptr for a node of a JSON text.
    const TFormImage* Image() const { return m_image; }
    std::uint32_t Offset() const { return m_offset; }  // in the image

private:
    const TJsonValue* m_json{nullptr};
    const TFormImage* m_image{nullptr};
    std::uint32_t m_offset{0};
    TStoredKind m_kind{TStoredKind::Null};
    // An image node's Array items or Object members, and where they are: read and checked once.
    std::uint32_t m_count{0};
    std::uint32_t m_items{0};
};
