// Compiled window descriptions. The build loads each JSON description with the real loader, and
// a failure there fails the build; what it read is written as an image that the program reads in
// place: no text to parse, no base64 to decode, and the dictionary's texts and lookup indexes
// used where they lie.
//
// The image holds the description's values as a tree of nodes, with the line and column each
// had in the JSON text. Every number is a little-endian uint32, every node at an offset that is
// a multiple of four, every text UTF-16LE at an even offset:
//
//   header   magic "LSWIMAGE", version, size of the image, offset of the root node, offset and
//            length of the source's name (UTF-8), 0
//   node     kind, line, column, then by kind: Null nothing; Bool 0 or 1; Number 1 and the
//            int64 (low word first), or 0 for a number with a fraction; String offset and
//            length (code units); Array count and the offset of as many node offsets; Object
//            count and the offset of as many members (key offset, key length in bytes, key line,
//            key column, node offset); Bytes offset and length; Dictionary offset and length of
//            a compiled dictionary (i18n/Dictionary.h)
//
// What the stored properties read as binary data or as a dictionary (TReadLog) is written that
// way (FormImageWriter.h); every other value as the JSON text had it. So the image knows no kind
// and no property: the kinds declare their properties once, and both readers go through them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/StoredKind.h"

// The fields of an image, as byte offsets, named where the reader and the writer use them: from
// the start of the image (the header), of a node, and of an Object's member.
namespace ImageField {
inline constexpr size_t kMagic = 0;  // 8 bytes
inline constexpr size_t kVersion = 8;
inline constexpr size_t kSize = 12;
inline constexpr size_t kRoot = 16;
inline constexpr size_t kSourceOffset = 20;
inline constexpr size_t kSourceLength = 24;
inline constexpr size_t kHeaderSize = 32;

// A node: its kind, line and column, then the payload, whose words each kind names.
inline constexpr size_t kKind = 0;
inline constexpr size_t kLine = 4;
inline constexpr size_t kColumn = 8;
inline constexpr size_t kNodeHeader = 12;
inline constexpr size_t kBool = 12;
inline constexpr size_t kIsInteger = 12;  // of a Number: 1 when the low and high words hold it
inline constexpr size_t kIntegerLow = 16;
inline constexpr size_t kIntegerHigh = 20;
inline constexpr size_t kDataOffset = 12;  // of a String, Bytes and Dictionary
inline constexpr size_t kDataLength = 16;
inline constexpr size_t kCount = 12;  // of an Array and an Object
inline constexpr size_t kItemsOffset = 16;

// An Object's member; an Array's item is the node's offset alone.
inline constexpr size_t kKeyOffset = 0;
inline constexpr size_t kKeyLength = 4;
inline constexpr size_t kKeyLine = 8;
inline constexpr size_t kKeyColumn = 12;
inline constexpr size_t kMemberNode = 16;
inline constexpr size_t kMemberSize = 20;
inline constexpr size_t kItemSize = 4;
}  // namespace ImageField

class TFormImage {
public:
    static constexpr std::uint32_t kVersion = 1;

    // Checks the header; the rest is checked as it is read, and a damage stops the reading with
    // a DescriptionError that names the byte offset. `name` names the image in messages until
    // its header is read. The bytes are copied when they are not aligned to 8; otherwise they
    // are used where they lie and must outlive the image and every form made of it, unless
    // `keepAlive` owns them.
    TFormImage(std::span<const std::byte> bytes, std::string_view name,
               std::shared_ptr<const void> keepAlive = {});
    TFormImage(const TFormImage&) = delete;
    TFormImage& operator=(const TFormImage&) = delete;

    // The description the image was made of, as messages name it ("Form9.json").
    const std::string& Source() const { return m_source; }
    // What TStoredNode reads: each offset is checked before it is used. A window of thousands
    // of components reads these for each, so the checks that pass are inline.
    struct TNodeHead {
        std::uint32_t offset;
        TStoredKind kind;
        std::uint32_t count;  // an Array's items, an Object's members
        std::uint32_t items;  // where they are
    };
    // The root node (TStoredNode(image, Root())).
    const TNodeHead& Root() const { return m_root; }
    // The node whose offset is held at `at`, checked to be one: aligned, of a known kind, whole
    // within the image, and an Array's or an Object's items too.
    TNodeHead NodeAt(size_t at) const {
        const std::uint32_t node = Word(at);
        if (node % 4 != 0 || node < ImageField::kHeaderSize || node > m_bytes.size() ||
            m_bytes.size() - node < ImageField::kNodeHeader) [[unlikely]] {
            FailNode(at, node);
        }
        const std::uint32_t kind = Word(node + ImageField::kKind);
        if (kind >= std::size(kPayloadWords) ||
            (m_bytes.size() - node - ImageField::kNodeHeader) / 4 < kPayloadWords[kind])
            [[unlikely]] {
            FailKind(node, kind);
        }
        const auto stored = static_cast<TStoredKind>(kind);
        if (stored != TStoredKind::Array && stored != TStoredKind::Object) {
            return {node, stored, 0, 0};
        }
        const std::uint32_t count = Word(node + ImageField::kCount);
        const size_t items = Region(
            node + ImageField::kItemsOffset, count,
            stored == TStoredKind::Array ? ImageField::kItemSize : ImageField::kMemberSize, 4);
        return {node, stored, count, static_cast<std::uint32_t>(items)};
    }
    TStoredPlace PlaceOf(std::uint32_t node) const;
    std::uint32_t Word(size_t at) const {
        if (at > m_bytes.size() || m_bytes.size() - at < 4) [[unlikely]] {
            FailOutside(at);
        }
        std::uint32_t value = 0;
        std::memcpy(&value, m_bytes.data() + at, 4);
        if constexpr (std::endian::native == std::endian::big) {
            value = __builtin_bswap32(value);
        }
        return value;
    }
    // `count` items of `size` bytes at the offset held at `at`; that offset.
    size_t Region(size_t at, std::uint64_t count, size_t size, size_t align) const {
        const std::uint64_t begin = Word(at);
        if (begin % align != 0 || begin > m_bytes.size() || count > (m_bytes.size() - begin) / size)
            [[unlikely]] {
            FailRegion(at, count, size);
        }
        return static_cast<size_t>(begin);
    }
    // The text whose offset and length are held at `at` and after it.
    std::u16string_view TextAt(size_t at) const;
    std::string_view Utf8At(size_t at) const {
        const std::uint32_t length = Word(at + 4);
        const size_t begin = Region(at, length, 1, 1);
        return {reinterpret_cast<const char*>(m_bytes.data() + begin), length};
    }
    std::span<const std::uint8_t> BytesAt(size_t at) const;
    std::span<const std::byte> Bytes() const { return m_bytes; }
    const std::shared_ptr<const void>& KeepAlive() const { return m_keepAlive; }
    [[noreturn]] void Fail(size_t at, const std::string& what) const;

private:
    // The payload words of a node of each kind, in the order of TStoredKind.
    static constexpr std::uint32_t kPayloadWords[] = {0, 1, 3, 2, 2, 2, 2, 2};

    [[noreturn]] void FailOutside(size_t at) const;
    [[noreturn]] void FailNode(size_t at, std::uint32_t node) const;
    [[noreturn]] void FailKind(std::uint32_t node, std::uint32_t kind) const;
    [[noreturn]] void FailRegion(size_t at, std::uint64_t count, size_t size) const;

    std::vector<std::byte> m_copy;  // the bytes, when they had to be copied to be aligned
    std::span<const std::byte> m_bytes;
    std::shared_ptr<const void> m_keepAlive;
    std::string m_source;
    TNodeHead m_root{};
    // Texts decoded, on a machine whose own order is not little-endian.
    mutable std::deque<std::u16string> m_decoded;
};
