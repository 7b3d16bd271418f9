// Writes a compiled window description (forms/FormImage.h): the header, the form's property
// records, the component records and each component's property records, in that order, then the
// texts, names and dictionaries they point at, so that a load reads the records from first to
// last and the texts only where it needs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/LittleEndian.h"
#include "text/TextPosition.h"

namespace platform::compiler {

class TImageWriter {
public:
    struct THeader {
        std::string_view source;
        std::string_view formClass;
        std::string_view formName;
        text::TTextPosition formPlace;
        std::uint64_t kindsFingerprint{0};
        std::uint64_t formFingerprint{0};
    };
    // Then `formProperties` property records follow (the form's), then Components(), then each
    // component in turn with its property records.
    TImageWriter(const THeader& header, std::uint32_t formProperties);

    // The form's properties are written; `count` components follow.
    void Components(std::uint32_t count);
    // The next component, whose `properties` property records follow.
    void Component(std::uint32_t kind, std::string_view name, std::uint32_t field,
                   text::TTextPosition namePlace, std::uint32_t properties);

    // The next property record of the form or of the component last begun.
    void Number(std::uint32_t setter, text::TTextPosition where, std::int32_t value);
    void Pair(std::uint32_t setter, text::TTextPosition where, std::int32_t first,
              std::int32_t second);
    void Text(std::uint32_t setter, text::TTextPosition where, std::u16string_view text);
    void Handler(std::uint32_t setter, text::TTextPosition where, std::uint32_t handler);
    void FormFactor(std::uint32_t setter, text::TTextPosition where, std::int32_t width,
                    std::int32_t height, const std::vector<std::string>& devices);
    void Dictionary(std::uint32_t setter, text::TTextPosition where,
                    std::span<const std::byte> compiled);

    // The image, once every record that was announced is written.
    std::vector<std::byte> Finish();

private:
    // Room for a property record and its place; where it starts.
    size_t Property(std::uint32_t setter, text::TTextPosition where);
    // The offset (in the data, to be moved past the records) of `text` written there once.
    std::uint32_t DataText(std::u16string_view text);
    std::uint32_t DataUtf8(std::string_view text);
    // Puts the data offset `offset` at `at` in the records (or in the data), to be moved.
    void RecordReference(size_t at, std::uint32_t offset);
    void DataReference(size_t at, std::uint32_t offset);

    bytes::TByteWriter m_records;
    bytes::TByteWriter m_data;
    std::vector<size_t> m_recordReferences;  // where the records hold offsets in the data
    std::vector<size_t> m_dataReferences;    // where the data does
    std::map<std::u16string, std::uint32_t, std::less<>> m_texts;  // each written once
    size_t m_nextProperty{0};   // where the next property record goes
    size_t m_propertiesEnd{0};  // where the announced ones end
    size_t m_components{0};
    std::uint32_t m_componentCount{0};
    std::uint32_t m_componentsWritten{0};
};

}  // namespace platform::compiler
