// Compiled window descriptions. The build's compiler reads each JSON description, resolves every
// name in it (kinds, properties, fields, handlers) and writes an image of fixed-layout records
// that the program follows by index: no text to parse, no name to look up, no base64 to decode,
// and the dictionary's texts and lookup indexes used where they lie.
//
// Every number is a little-endian uint32 (a signed one for Int and Pair values), every record at
// a multiple of four, every text UTF-16LE at an even offset, every name UTF-8:
//
//   header     magic "LSWIMAGE", version, size of the image, the fingerprints of the kinds and
//              of the form's class it was compiled for (64 bits each, low word first), the
//              source's name, the form's class and name (offset and length each), the form's
//              line and column, its properties (count, offset) and its components (count, offset)
//   component  kind (index in the registry), name (offset, length), field (index in the form
//              class's table, or kNoField), the name's line and column, properties (count, offset)
//   property   setter (index in the kind's declaration), line, column, then by the setter's type:
//              Int, Positive and Bool one word; String offset and length (code units); Pair two
//              words; Handler the index in the form class's table (kAnyHandler for a form that
//              takes any); FormFactor width, height and the offset of its devices (a count, then
//              offset and length of each name); Dictionary offset and length of the dictionary
//              compiled (i18n/Dictionary.h)
//
// An image whose fingerprints are not the program's (a kind, property, field or handler added,
// removed or reordered since it was compiled) is refused as a whole, never misread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/LittleEndian.h"
#include "forms/FormSource.h"
#include "text/TextPosition.h"

namespace platform::forms {

// The fields of an image, as byte offsets, named where the reader and the writer use them: from
// the start of the image (the header), of a component record, of a property record and of a
// form factor's devices.
namespace ImageField {
inline constexpr size_t kMagic = 0;  // 8 bytes
inline constexpr size_t kVersion = 8;
inline constexpr size_t kSize = 12;
inline constexpr size_t kKindsFingerprint = 16;  // 8 bytes
inline constexpr size_t kFormFingerprint = 24;   // 8 bytes
inline constexpr size_t kSourceOffset = 32;
inline constexpr size_t kSourceLength = 36;
inline constexpr size_t kFormClassOffset = 40;
inline constexpr size_t kFormClassLength = 44;
inline constexpr size_t kFormNameOffset = 48;
inline constexpr size_t kFormNameLength = 52;
inline constexpr size_t kFormLine = 56;
inline constexpr size_t kFormColumn = 60;
inline constexpr size_t kFormPropertyCount = 64;
inline constexpr size_t kFormPropertiesOffset = 68;
inline constexpr size_t kComponentCount = 72;
inline constexpr size_t kComponentsOffset = 76;
inline constexpr size_t kHeaderSize = 80;

// A component record.
inline constexpr size_t kKind = 0;
inline constexpr size_t kNameOffset = 4;
inline constexpr size_t kNameLength = 8;
inline constexpr size_t kField = 12;
inline constexpr size_t kNameLine = 16;
inline constexpr size_t kNameColumn = 20;
inline constexpr size_t kPropertyCount = 24;
inline constexpr size_t kPropertiesOffset = 28;
inline constexpr size_t kComponentSize = 32;

// A property record: the setter, its place, then three words of payload named by type.
inline constexpr size_t kSetter = 0;
inline constexpr size_t kLine = 4;
inline constexpr size_t kColumn = 8;
inline constexpr size_t kNumber = 12;  // Int, Positive, Bool; a Pair's first, then its second
inline constexpr size_t kSecondNumber = 16;
inline constexpr size_t kTextOffset = 12;  // String
inline constexpr size_t kTextLength = 16;
inline constexpr size_t kHandler = 12;
inline constexpr size_t kFactorWidth = 12;  // FormFactor
inline constexpr size_t kFactorHeight = 16;
inline constexpr size_t kDevicesOffset = 20;
inline constexpr size_t kDictionaryOffset = 12;  // Dictionary
inline constexpr size_t kDictionaryLength = 16;
inline constexpr size_t kPropertySize = 24;

// A form factor's devices: their count, then each name's offset and length.
inline constexpr size_t kDeviceCount = 0;
inline constexpr size_t kDevices = 4;
inline constexpr size_t kDeviceSize = 8;

inline constexpr std::uint32_t kNoField = 0xFFFFFFFFU;
inline constexpr std::uint32_t kAnyHandler = 0xFFFFFFFFU;
}  // namespace ImageField

// A form made of an image is loaded by forms::LoadForm (FormLoader.h).
class TFormImage final : public IFormSource {
public:
    static constexpr std::uint32_t kVersion = 2;

    // How long the bytes live: as long as the image, or as long as every form made of it and
    // every widget that shows one (the program's own image, in its read-only data), so that the
    // controls and the presentation may keep its texts where they lie.
    enum class TLife { Borrowed, Permanent };

    // Checks the header; the records are checked as they are read. What is wrong with the bytes
    // is a bytes::OffsetError that names `name` and the byte offset. The bytes are copied when
    // they are not aligned to 8; otherwise they are used where they lie and must outlive the
    // image and every form made of it, unless `keepAlive` owns them.
    TFormImage(std::span<const std::byte> bytes, std::string_view name,
               std::shared_ptr<const void> keepAlive = {}, TLife life = TLife::Borrowed);
    TFormImage(const TFormImage&) = delete;
    TFormImage& operator=(const TFormImage&) = delete;

    void LoadInto(TForm& form) const override;

    // What messages call the image ("Form9 image").
    const std::string& Name() const { return m_name; }
    // The description the image was made of, as messages name it ("Form9.json").
    std::string_view Source() const { return m_source; }
    std::string_view FormClass() const { return m_formClass; }
    std::string_view FormName() const { return m_formName; }
    text::TTextPosition FormPlace() const { return m_formPlace; }
    std::uint64_t KindsFingerprint() const { return Fingerprint(ImageField::kKindsFingerprint); }
    std::uint64_t FormFingerprint() const { return Fingerprint(ImageField::kFormFingerprint); }

    // The reader of the image's bytes: every offset checked before it is used.
    const bytes::TByteReader& In() const { return m_in; }
    // The String whose offset and length are held at `at` and after it.
    std::u16string_view TextAt(size_t at) const;
    // Whether TextAt's texts live as long as the process.
    bool TextsArePermanent() const { return m_permanentTexts; }
    const std::shared_ptr<const void>& KeepAlive() const { return m_keepAlive; }

private:
    std::uint64_t Fingerprint(size_t at) const {
        return std::uint64_t{m_in.U32(at + 4)} << 32 | m_in.U32(at);
    }

    std::vector<std::byte> m_copy;  // the bytes, when they had to be copied to be aligned
    std::shared_ptr<const void> m_keepAlive;
    std::string m_name;
    bytes::TByteReader m_in;
    bool m_permanentTexts{false};
    std::string_view m_source;
    std::string_view m_formClass;
    std::string_view m_formName;
    text::TTextPosition m_formPlace;
    // Texts decoded, on a machine whose own order is not little-endian.
    mutable std::deque<std::u16string> m_decoded;
};

}  // namespace platform::forms
