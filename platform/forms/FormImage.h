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

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/StoredKind.h"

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
    // The offset of the root node (TStoredNode(image, RootOffset())).
    std::uint32_t RootOffset() const { return m_root; }

    // What TStoredNode reads: each offset is checked before it is used.
    TStoredKind KindOf(std::uint32_t node) const;
    TStoredPlace PlaceOf(std::uint32_t node) const;
    std::uint32_t Word(size_t at) const;
    // The node whose offset is held at `at`, checked to be one.
    std::uint32_t NodeAt(size_t at) const;
    // `count` items of `size` bytes at the offset held at `at`; that offset.
    size_t Region(size_t at, std::uint64_t count, size_t size, size_t align) const;
    // The text whose offset and length are held at `at` and after it.
    std::u16string_view TextAt(size_t at) const;
    std::string_view Utf8At(size_t at) const;
    std::span<const std::uint8_t> BytesAt(size_t at) const;
    std::span<const std::byte> Bytes() const { return m_bytes; }
    const std::shared_ptr<const void>& KeepAlive() const { return m_keepAlive; }
    [[noreturn]] void Fail(size_t at, const std::string& what) const;

private:
    std::vector<std::byte> m_copy;  // the bytes, when they had to be copied to be aligned
    std::span<const std::byte> m_bytes;
    std::shared_ptr<const void> m_keepAlive;
    std::string m_source;
    std::uint32_t m_root{0};
    // Texts decoded, on a machine whose own order is not little-endian.
    mutable std::deque<std::u16string> m_decoded;
};
