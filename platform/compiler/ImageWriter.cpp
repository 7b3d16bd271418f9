/*
 * Builds the image in two buffers: fixed-size records in m_records, and the texts, device lists
 * and dictionaries they refer to in m_data. Until the records are complete nobody knows where the
 * data will start, so data offsets are written relative to m_data and their positions remembered;
 * Finish adds the real start and joins the buffers. Calls follow the layout: constructor, the
 * form's properties, Components, then each Component with its properties, then Finish.
 * m_nextProperty and m_propertiesEnd bound the run of property records announced last.
 */
#include "compiler/ImageWriter.h"

#include <stdexcept>

#include "forms/FormImage.h"

namespace platform::compiler {

namespace Field = forms::ImageField;

namespace {

constexpr std::string_view kMagic = "LSWIMAGE";

// Keeps the bit pattern of a signed value: -1 is stored as 0xFFFFFFFF, and a reader gets it back
// by converting to a signed 32-bit integer.
std::uint32_t Word(std::int32_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace

TImageWriter::TImageWriter(const THeader& header, std::uint32_t formProperties) {
    m_records.Reserve(Field::kHeaderSize, 8);
    for (size_t i = 0; i < kMagic.size(); ++i) {
        m_records.Put8(Field::kMagic + i, static_cast<std::uint8_t>(kMagic[i]));
    }
    m_records.Put32(Field::kVersion, forms::TFormImage::kVersion);
    m_records.Put64(Field::kKindsFingerprint, header.kindsFingerprint);
    m_records.Put64(Field::kFormFingerprint, header.formFingerprint);
    // Each of these fields is a pair: the offset, and four bytes further on the length in UTF-8
    // bytes. Only the offset is registered for moving; a length must stay as it is.
    for (const auto& [at, text] : {std::pair{Field::kSourceOffset, header.source},
                                   std::pair{Field::kFormClassOffset, header.formClass},
                                   std::pair{Field::kFormNameOffset, header.formName}}) {
        RecordReference(at, DataUtf8(text));
        m_records.Put32(at + 4, static_cast<std::uint32_t>(text.size()));
    }
    m_records.Put32(Field::kFormLine, Word(header.formPlace.line));
    m_records.Put32(Field::kFormColumn, Word(header.formPlace.column));
    m_records.Put32(Field::kFormPropertyCount, formProperties);
    // Room for all the form's properties is taken at once. With formProperties 0 the run is empty,
    // next equals end, and a component may begin without any property call.
    m_nextProperty = m_records.Reserve(Field::kPropertySize * formProperties);
    m_propertiesEnd = m_records.Size();
    m_records.Put32(Field::kFormPropertiesOffset, static_cast<std::uint32_t>(m_nextProperty));
}

void TImageWriter::Components(std::uint32_t count) {
    m_componentCount = count;
    // The component records form one run ahead of their property records, so component k is found
    // by multiplication, while its properties are reached through an offset.
    m_components = m_records.Reserve(Field::kComponentSize * count);
    m_records.Put32(Field::kComponentCount, count);
    m_records.Put32(Field::kComponentsOffset, static_cast<std::uint32_t>(m_components));
}

void TImageWriter::Component(std::uint32_t kind, std::string_view name, std::uint32_t field,
                             text::TTextPosition namePlace, std::uint32_t properties) {
    // Refuses a component while the form or the previous component still lacks announced
    // properties, or when all announced components have begun. With three properties announced and
    // two written, next is one record short of the end and this throws.
    if (m_nextProperty != m_propertiesEnd || m_componentsWritten == m_componentCount) {
        throw std::logic_error("image writer: a component out of turn");
    }
    const size_t record = m_components + Field::kComponentSize * m_componentsWritten++;
    m_records.Put32(record + Field::kKind, kind);
    RecordReference(record + Field::kNameOffset, DataUtf8(name));
    m_records.Put32(record + Field::kNameLength, static_cast<std::uint32_t>(name.size()));
    m_records.Put32(record + Field::kField, field);
    m_records.Put32(record + Field::kNameLine, Word(namePlace.line));
    m_records.Put32(record + Field::kNameColumn, Word(namePlace.column));
    m_records.Put32(record + Field::kPropertyCount, properties);
    m_nextProperty = m_records.Reserve(Field::kPropertySize * properties);
    m_propertiesEnd = m_records.Size();
    m_records.Put32(record + Field::kPropertiesOffset, static_cast<std::uint32_t>(m_nextProperty));
}

// Claims the next record of the announced run and fills what all property kinds share: setter and
// place. It returns the record's offset, and the caller adds the fields of its own kind.
size_t TImageWriter::Property(std::uint32_t setter, text::TTextPosition where) {
    if (m_nextProperty == m_propertiesEnd) {
        throw std::logic_error("image writer: a property out of turn");
    }
    const size_t record = m_nextProperty;
    m_nextProperty += Field::kPropertySize;
    m_records.Put32(record + Field::kSetter, setter);
    m_records.Put32(record + Field::kLine, Word(where.line));
    m_records.Put32(record + Field::kColumn, Word(where.column));
    return record;
}

void TImageWriter::Number(std::uint32_t setter, text::TTextPosition where, std::int32_t value) {
    m_records.Put32(Property(setter, where) + Field::kNumber, Word(value));
}

void TImageWriter::Pair(std::uint32_t setter, text::TTextPosition where, std::int32_t first,
                        std::int32_t second) {
    const size_t record = Property(setter, where);
    m_records.Put32(record + Field::kNumber, Word(first));
    m_records.Put32(record + Field::kSecondNumber, Word(second));
}

// The length counts UTF-16 units. Equal texts point at one copy in the data, so a reader must not
// take an offset as belonging to one property.
void TImageWriter::Text(std::uint32_t setter, text::TTextPosition where, std::u16string_view text) {
    const size_t record = Property(setter, where);
    RecordReference(record + Field::kTextOffset, DataText(text));
    m_records.Put32(record + Field::kTextLength, static_cast<std::uint32_t>(text.size()));
}

void TImageWriter::Handler(std::uint32_t setter, text::TTextPosition where, std::uint32_t handler) {
    m_records.Put32(Property(setter, where) + Field::kHandler, handler);
}

void TImageWriter::FormFactor(std::uint32_t setter, text::TTextPosition where, std::int32_t width,
                              std::int32_t height, const std::vector<std::string>& devices) {
    const size_t record = Property(setter, where);
    m_records.Put32(record + Field::kFactorWidth, Word(width));
    m_records.Put32(record + Field::kFactorHeight, Word(height));
    // The names go into the data before the list, so their offsets are known when the list is
    // filled. The list itself is a count followed by one offset and length per device.
    std::vector<std::uint32_t> names;
    names.reserve(devices.size());
    for (const std::string& device : devices) {
        names.push_back(DataUtf8(device));
    }
    const size_t list = m_data.Reserve(Field::kDevices + Field::kDeviceSize * devices.size());
    m_data.Put32(list + Field::kDeviceCount, static_cast<std::uint32_t>(devices.size()));
    for (size_t i = 0; i < devices.size(); ++i) {
        const size_t entry = list + Field::kDevices + Field::kDeviceSize * i;
        DataReference(entry, names[i]);
        m_data.Put32(entry + 4, static_cast<std::uint32_t>(devices[i].size()));
    }
    // Two levels of reference: the record points at the list and the list at the names. Both count
    // from the start of the data, so both are registered, each with the buffer that holds it.
    RecordReference(record + Field::kDevicesOffset, static_cast<std::uint32_t>(list));
}

void TImageWriter::Dictionary(std::uint32_t setter, text::TTextPosition where,
                              std::span<const std::byte> compiled) {
    const size_t record = Property(setter, where);
    // The bytes are embedded unchanged. Offsets that CompileDictionary writes count from the start
    // of its own output, so they need no moving here; only the record's offset does.
    RecordReference(record + Field::kDictionaryOffset, m_data.AppendBytes(compiled, 4));
    m_records.Put32(record + Field::kDictionaryLength, static_cast<std::uint32_t>(compiled.size()));
}

std::uint32_t TImageWriter::DataText(std::u16string_view text) {
    // The map compares with std::less<>, so a lookup takes the view directly and a string is made
    // only for a text not met before.
    const auto known = m_texts.find(text);
    if (known != m_texts.end()) {
        return known->second;
    }
    const std::uint32_t at = m_data.Append16(text);
    m_texts.emplace(std::u16string(text), at);
    return at;
}

// No map is kept for UTF-8 texts, so names are not looked up for reuse as UTF-16 texts are.
std::uint32_t TImageWriter::DataUtf8(std::string_view text) { return m_data.AppendUtf8(text); }

void TImageWriter::RecordReference(size_t at, std::uint32_t offset) {
    m_records.Put32(at, offset);
    // A position may be registered only once: Finish adds the base for each entry in the list, so
    // a second entry would move the offset twice.
    m_recordReferences.push_back(at);
}

void TImageWriter::DataReference(size_t at, std::uint32_t offset) {
    m_data.Put32(at, offset);
    m_dataReferences.push_back(at);
}

std::vector<std::byte> TImageWriter::Finish() {
    if (m_nextProperty != m_propertiesEnd || m_componentsWritten != m_componentCount) {
        throw std::logic_error("image writer: finished before every record was written");
    }
    // The data goes after the records, at a multiple of 8, so that it keeps its alignments.
    m_records.Align(8);
    // The start of the data in the finished image. If the records end at 1236, aligning gives
    // 1240, and a text at data offset 12 ends up at 1252. No record may be added after this point,
    // or every moved offset would be wrong.
    const auto base = static_cast<std::uint32_t>(m_records.Size());
    std::vector<std::byte> data = m_data.Take();
    for (const size_t at : m_dataReferences) {
        bytes::TByteWriter::Add32(data, at, base);
    }
    for (const size_t at : m_recordReferences) {
        m_records.Add32(at, base);
    }
    // The size is already a multiple of 8, so no padding comes in between and the data begins
    // exactly at `base`.
    m_records.AppendBytes(data, 8);
    m_records.Align(8);
    // The total size, closing padding included, is known only now, so this header field is written
    // last.
    m_records.Put32(Field::kSize, static_cast<std::uint32_t>(m_records.Size()));
    return m_records.Take();
}

}  // namespace platform::compiler
