/*
 * The out-of-line part of the reader: decoding texts by copy, and composing the errors. The
 * failure functions all end in Fail, which adds the base so that the reported offset counts from
 * the start of the enclosing data.
 */
#include "bytes/LittleEndian.h"

namespace platform::bytes {

std::u16string TByteReader::TextCopy(size_t at, std::string_view what) const {
    const std::uint32_t units = U32(at + 4);
    return UnitsAt(Region(at, units, 2, 2, what), units, what);
}

std::u16string TByteReader::UnitsAt(size_t begin, size_t units, std::string_view what) const {
    // Testing `begin` first keeps the subtraction from wrapping, and halving the remainder avoids
    // overflow in 2 * units: 7 bytes left hold at most 3 units.
    if (begin > m_bytes.size() || units > (m_bytes.size() - begin) / 2) {
        Fail(begin, std::string(what) + " reaches past the " + std::to_string(m_bytes.size()) +
                        " bytes of the " + std::string(m_whole));
    }
    std::u16string text(units, u'\0');
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(text.data(), m_bytes.data() + begin, 2 * units);
        return text;
    }
    for (size_t i = 0; i < units; ++i) {
        // The low byte comes first: 0x41, 0x04 give 0x0441.
        text[i] = static_cast<char16_t>(std::to_integer<unsigned>(m_bytes[begin + 2 * i]) |
                                        std::to_integer<unsigned>(m_bytes[begin + 2 * i + 1]) << 8);
    }
    return text;
}

void TByteReader::Fail(size_t at, const std::string& what) const {
    throw OffsetError(std::string(m_subject), m_base + at, what);
}

void TByteReader::FailInsideNumber(size_t at) const {
    Fail(at, "the " + std::string(m_whole) + " ends inside a number");
}

void TByteReader::FailRegion(size_t at, std::uint64_t begin, std::uint64_t count, size_t size,
                             size_t align, std::string_view what) const {
    // Region fails for either reason, so alignment is tested again to pick the message; an aligned
    // offset must be out of range.
    if (begin % align != 0) {
        Fail(at, std::string(what) + " at " + std::to_string(begin) + " is not aligned to " +
                     std::to_string(align));
    }
    Fail(at, std::string(what) + " at " + std::to_string(begin) + " (" + std::to_string(count) +
                 " of " + std::to_string(size) + " bytes) reaches past the " +
                 std::to_string(m_bytes.size()) + " bytes of the " + std::string(m_whole));
}

}  // namespace platform::bytes
