#include "forms/FormImage.h"

#include "forms/DescriptionError.h"

namespace {

constexpr char kMagic[8] = {'L', 'S', 'W', 'I', 'M', 'A', 'G', 'E'};

}  // namespace

TFormImage::TFormImage(std::span<const std::byte> bytes, std::string_view name,
                       std::shared_ptr<const void> keepAlive)
    : m_bytes(bytes), m_keepAlive(std::move(keepAlive)), m_source(name) {
    if (reinterpret_cast<std::uintptr_t>(bytes.data()) % 8 != 0) {
        m_copy.assign(bytes.begin(), bytes.end());
        m_bytes = m_copy;
        m_keepAlive.reset();
    }
    if (m_bytes.size() < ImageField::kHeaderSize ||
        std::memcmp(m_bytes.data() + ImageField::kMagic, kMagic, sizeof kMagic) != 0) {
        Fail(ImageField::kMagic, "not a compiled window description");
    }
    if (const std::uint32_t version = Word(ImageField::kVersion); version != kVersion) {
        Fail(ImageField::kVersion, "format version " + std::to_string(version) +
                                       ", where this program reads " + std::to_string(kVersion));
    }
    if (const std::uint32_t size = Word(ImageField::kSize); size != m_bytes.size()) {
        Fail(ImageField::kSize, "the image says it has " + std::to_string(size) +
                                    " bytes, but it has " + std::to_string(m_bytes.size()));
    }
    static_assert(ImageField::kSourceLength == ImageField::kSourceOffset + 4);
    m_source = Utf8At(ImageField::kSourceOffset);
    m_root = NodeAt(ImageField::kRoot);
}

void TFormImage::Fail(size_t at, const std::string& what) const {
    throw DescriptionError(m_source, TStoredPlace{{0, 0}, at}, what);
}

void TFormImage::FailOutside(size_t at) const { Fail(at, "the image ends inside a number"); }

void TFormImage::FailRegion(size_t at, std::uint64_t count, size_t size) const {
    Fail(at, std::to_string(count) + " of " + std::to_string(size) + " bytes at byte " +
                 std::to_string(Word(at)) + " do not lie within the image");
}

void TFormImage::FailNode(size_t at, std::uint32_t node) const {
    Fail(at, "no node can start at byte " + std::to_string(node));
}

void TFormImage::FailKind(std::uint32_t node, std::uint32_t kind) const {
    if (kind >= std::size(kPayloadWords)) {
        Fail(node, "unknown kind of node " + std::to_string(kind));
    }
    Fail(node, "the image ends inside the node");
}

TStoredPlace TFormImage::PlaceOf(std::uint32_t node) const {
    return {{static_cast<int>(Word(node + ImageField::kLine)),
             static_cast<int>(Word(node + ImageField::kColumn))},
            node};
}

std::u16string_view TFormImage::TextAt(size_t at) const {
    const std::uint32_t units = Word(at + 4);
    const size_t begin = Region(at, units, 2, 2);
    if constexpr (std::endian::native == std::endian::little) {
        // The bytes are aligned UTF-16LE code units: used where they lie.
        return {reinterpret_cast<const char16_t*>(m_bytes.data() + begin), units};
    } else {
        std::u16string& text = m_decoded.emplace_back(units, u'\0');
        for (size_t i = 0; i < units; ++i) {
            text[i] =
                static_cast<char16_t>(std::to_integer<unsigned>(m_bytes[begin + 2 * i]) |
                                      std::to_integer<unsigned>(m_bytes[begin + 2 * i + 1]) << 8);
        }
        return text;
    }
}

std::span<const std::uint8_t> TFormImage::BytesAt(size_t at) const {
    const std::uint32_t length = Word(at + 4);
    const size_t begin = Region(at, length, 1, 1);
    return {reinterpret_cast<const std::uint8_t*>(m_bytes.data() + begin), length};
}
