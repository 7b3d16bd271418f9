/*
 * Opens a compiled image: makes its bytes aligned, checks magic, version and size in that order,
 * then reads the names and place that the header gives. Texts are afterwards handed out as views,
 * into the bytes themselves or into decoded copies the image keeps.
 */
#include "forms/FormImage.h"

#include <bit>
#include <cstring>

namespace platform::forms {

namespace {

namespace Field = ImageField;

constexpr char kMagic[8] = {'L', 'S', 'W', 'I', 'M', 'A', 'G', 'E'};

std::span<const std::byte> Aligned(std::span<const std::byte> bytes, std::vector<std::byte>& copy) {
    if (reinterpret_cast<std::uintptr_t>(bytes.data()) % 8 == 0) {
        return bytes;
    }
    copy.assign(bytes.begin(), bytes.end());
    return copy;
}

}  // namespace

TFormImage::TFormImage(std::span<const std::byte> bytes, std::string_view name,
                       std::shared_ptr<const void> keepAlive, TLife life)
    : m_keepAlive(std::move(keepAlive)),
      m_name(name),
      m_in(Aligned(bytes, m_copy), m_name, 0, "image") {
    // A copy was made, so the owner of the original bytes can go; texts now lie in m_copy and die
    // with the image, whatever lifetime the caller promised.
    if (!m_copy.empty()) {
        m_keepAlive.reset();
        life = TLife::Borrowed;
    }
    // The length is tested first, so that memcmp never reads past the end of a short input.
    if (!m_in.Holds(0, Field::kHeaderSize) ||
        std::memcmp(m_in.Bytes().data() + Field::kMagic, kMagic, sizeof kMagic) != 0) {
        m_in.Fail(Field::kMagic, "not a compiled window description");
    }
    if (const std::uint32_t version = m_in.U32(Field::kVersion); version != kVersion) {
        m_in.Fail(Field::kVersion, "format version " + std::to_string(version) +
                                       ", where this program reads " + std::to_string(kVersion));
    }
    if (const std::uint32_t size = m_in.U32(Field::kSize); size != m_in.Size()) {
        m_in.Fail(Field::kSize, "the image says it has " + std::to_string(size) +
                                    " bytes, but it has " + std::to_string(m_in.Size()));
    }
    // On a big-endian machine texts are decoded into m_decoded, which ends with the image, so they
    // cannot count as permanent.
    m_permanentTexts = life == TLife::Permanent && std::endian::native == std::endian::little;
    m_source = m_in.Utf8At(Field::kSourceOffset, "the source's name");
    m_formClass = m_in.Utf8At(Field::kFormClassOffset, "the form's class");
    m_formName = m_in.Utf8At(Field::kFormNameOffset, "the form's name");
    m_formPlace = {m_in.I32(Field::kFormLine), m_in.I32(Field::kFormColumn)};
}

std::u16string_view TFormImage::TextAt(size_t at) const {
    if constexpr (std::endian::native == std::endian::little) {
        // Aligned UTF-16LE code units: used where they lie.
        return m_in.TextInPlace(at, "a text");
    } else {
        // A deque does not move its elements when it grows at the end, so views returned earlier
        // stay valid.
        return m_decoded.emplace_back(m_in.TextCopy(at, "a text"));
    }
}

}  // namespace platform::forms
