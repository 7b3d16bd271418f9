// Stored bytes as every format here holds them: little-endian 32-bit numbers and UTF-16LE texts.
// TByteReader checks each read to lie within its bytes and throws OffsetError where it does
// not; TByteWriter appends and fills in, aligned as the readers want.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/OffsetError.h"

namespace platform::bytes {

class TByteReader {
public:
    // `bytes` are named `subject` in errors ("compiled dictionary"), their offsets counted from
    // `base` (where they lie in what holds them); `whole` is what the reasons call them ("the form
    // ends inside a number").
    TByteReader(std::span<const std::byte> bytes, std::string_view subject, size_t base = 0,
                std::string_view whole = "data")
        : m_bytes(bytes), m_subject(subject), m_base(base), m_whole(whole) {}

    size_t Size() const { return m_bytes.size(); }
    std::span<const std::byte> Bytes() const { return m_bytes; }
    // Whether `size` bytes at `at` lie within the bytes.
    bool Holds(size_t at, size_t size) const {
        return at <= m_bytes.size() && m_bytes.size() - at >= size;
    }

    // The number at `at`. Inline: a window of thousands of components reads thousands.
    std::uint32_t U32(size_t at) const {
        if (!Holds(at, 4)) [[unlikely]] {
            FailInsideNumber(at);
        }
        std::uint32_t value = 0;
        std::memcpy(&value, m_bytes.data() + at, 4);
        if constexpr (std::endian::native == std::endian::big) {
            value = __builtin_bswap32(value);
        }
        return value;
    }
    std::int32_t I32(size_t at) const { return static_cast<std::int32_t>(U32(at)); }

    // The numbers of a record of fixed size, checked once to lie within the bytes: a window of
    // thousands of components reads thousands of records, several numbers each.
    class TRecord {
    public:
        std::uint32_t U32(size_t field) const {
            std::uint32_t value = 0;
            std::memcpy(&value, m_data + field, 4);
            if constexpr (std::endian::native == std::endian::big) {
                value = __builtin_bswap32(value);
            }
            return value;
        }
        std::int32_t I32(size_t field) const { return static_cast<std::int32_t>(U32(field)); }

    private:
        friend class TByteReader;
        explicit TRecord(const std::byte* data) : m_data(data) {}
        const std::byte* m_data;
    };
    // The record of `size` bytes at `at`, whose numbers its fields name (each within `size`).
    TRecord Record(size_t at, size_t size) const {
        if (!Holds(at, size)) [[unlikely]] {
            FailInsideNumber(at);
        }
        return TRecord(m_bytes.data() + at);
    }

    // `count` items of `size` bytes at the offset held at `at`, which must be a multiple of
    // `align`; that offset. Bounded by whole items: the last one must lie within the bytes.
    size_t Region(size_t at, std::uint64_t count, size_t size, size_t align,
                  std::string_view what) const {
        const std::uint64_t begin = U32(at);
        if (begin % align != 0 || begin > m_bytes.size() || count > (m_bytes.size() - begin) / size)
            [[unlikely]] {
            FailRegion(at, begin, count, size, align, what);
        }
        return static_cast<size_t>(begin);
    }
    // The UTF-16LE text whose offset is held at `at` and its length (code units) after it, used
    // where it lies: the bytes must be this machine's order (little-endian) and aligned.
    std::u16string_view TextInPlace(size_t at, std::string_view what) const {
        const std::uint32_t units = U32(at + 4);
        const size_t begin = Region(at, units, 2, 2, what);
        return {reinterpret_cast<const char16_t*>(m_bytes.data() + begin), units};
    }
    // The same text decoded, for a machine or memory where it cannot be used in place.
    std::u16string TextCopy(size_t at, std::string_view what) const;
    // `units` UTF-16LE code units from the byte `begin` on, decoded; they must lie within the
    // bytes.
    std::u16string UnitsAt(size_t begin, size_t units, std::string_view what) const;
    // The bytes whose offset is held at `at` and their length after it.
    std::span<const std::byte> BytesAt(size_t at, size_t align, std::string_view what) const {
        const std::uint32_t length = U32(at + 4);
        return m_bytes.subspan(Region(at, length, 1, align, what), length);
    }
    std::string_view Utf8At(size_t at, std::string_view what) const {
        const std::span<const std::byte> bytes = BytesAt(at, 1, what);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    // The offset `at` as its whole holds it, for messages.
    size_t Absolute(size_t at) const { return m_base + at; }

    [[noreturn]] void Fail(size_t at, const std::string& what) const;

private:
    [[noreturn, gnu::cold]] void FailInsideNumber(size_t at) const;
    [[noreturn, gnu::cold]] void FailRegion(size_t at, std::uint64_t begin, std::uint64_t count,
                                            size_t size, size_t align, std::string_view what) const;

    std::span<const std::byte> m_bytes;
    std::string_view m_subject;  // must outlive the reader
    size_t m_base;
    std::string_view m_whole;
};

class TByteWriter {
public:
    size_t Size() const { return m_bytes.size(); }
    void Align(size_t to) { m_bytes.resize((m_bytes.size() + to - 1) / to * to); }
    // Room for `size` bytes, zeros until filled in; where it starts.
    size_t Reserve(size_t size, size_t align = 4) {
        Align(align);
        const size_t at = m_bytes.size();
        m_bytes.resize(at + size);
        return at;
    }
    void Put8(size_t at, std::uint8_t value) { m_bytes[at] = static_cast<std::byte>(value); }
    void Put32(size_t at, std::uint32_t value) { Put32(m_bytes, at, value); }
    // Low word first, as the readers take two words.
    void Put64(size_t at, std::uint64_t value) {
        Put32(at, static_cast<std::uint32_t>(value));
        Put32(at + 4, static_cast<std::uint32_t>(value >> 32));
    }
    // Adds `delta` to the number at `at`: for offsets that move when what they point into does.
    void Add32(size_t at, std::uint32_t delta) { Add32(m_bytes, at, delta); }
    static void Put32(std::vector<std::byte>& bytes, size_t at, std::uint32_t value) {
        for (size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
        }
    }
    static void Add32(std::vector<std::byte>& bytes, size_t at, std::uint32_t delta) {
        std::uint32_t value = 0;
        for (size_t i = 4; i-- > 0;) {
            value = value << 8 | std::to_integer<std::uint32_t>(bytes[at + i]);
        }
        Put32(bytes, at, value + delta);
    }
    // A number at a multiple of `align`; its offset.
    std::uint32_t Append32(std::uint32_t value, size_t align = 4) {
        const size_t at = Reserve(4, align);
        Put32(at, value);
        return static_cast<std::uint32_t>(at);
    }
    // A UTF-16LE text at an even offset; its offset.
    std::uint32_t Append16(std::u16string_view text) {
        Align(2);
        const auto at = static_cast<std::uint32_t>(m_bytes.size());
        for (const char16_t unit : text) {
            m_bytes.push_back(static_cast<std::byte>(unit & 0xFF));
            m_bytes.push_back(static_cast<std::byte>(unit >> 8));
        }
        return at;
    }
    std::uint32_t AppendBytes(std::span<const std::byte> bytes, size_t align) {
        Align(align);
        const auto at = static_cast<std::uint32_t>(m_bytes.size());
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return at;
    }
    std::uint32_t AppendUtf8(std::string_view text) {
        return AppendBytes(std::as_bytes(std::span(text.data(), text.size())), 1);
    }
    std::vector<std::byte> Take() { return std::move(m_bytes); }

private:
    std::vector<std::byte> m_bytes;
};

}  // namespace platform::bytes
