#include "compiler/DictionaryBlock.h"

#include "bytes/LittleEndian.h"

namespace platform::compiler {

namespace {

// Reads the block from its start to its end, each count checked against what is left.
class TBlockReader {
public:
    explicit TBlockReader(std::span<const std::uint8_t> bytes)
        : m_in(std::as_bytes(bytes), kBlockSubject, 0, "block") {}

    size_t Offset() const { return m_pos; }
    size_t Left() const { return m_in.Size() - m_pos; }

    std::int32_t Int(const char* what) {
        if (Left() < 4) {
            m_in.Fail(m_pos, std::string("block ends inside ") + what);
        }
        const std::int32_t value = m_in.I32(m_pos);
        m_pos += 4;
        return value;
    }

    // A count that must not be negative and must not promise more than `unitSize` bytes per
    // item beyond what is left of the block.
    size_t Count(const char* what, size_t unitSize) {
        const size_t at = m_pos;
        const std::int32_t n = Int(what);
        if (n < 0) {
            m_in.Fail(at, std::string(what) + " " + std::to_string(n) + " is negative");
        }
        if (static_cast<size_t>(n) > Left() / unitSize) {
            m_in.Fail(at, std::string(what) + " " + std::to_string(n) + " is larger than the " +
                              std::to_string(Left()) + " bytes left could hold");
        }
        return static_cast<size_t>(n);
    }

    std::u16string String(const char* what) {
        const size_t units = Count(what, 2);
        std::u16string text = m_in.UnitsAt(m_pos, units, what);
        m_pos += 2 * units;
        return text;
    }

    [[noreturn]] void Fail(const std::string& what) const { m_in.Fail(m_pos, what); }

private:
    bytes::TByteReader m_in;
    size_t m_pos{0};
};

}  // namespace

TBlockTexts ReadDictionaryBlock(std::span<const std::uint8_t> bytes) {
    TBlockReader in(bytes);
    TBlockTexts block;
    block.originals = in.String("length of the originals");
    // Each language takes at least two counts (8 bytes), which bounds what a count may promise.
    const size_t languages = in.Count("number of languages", 8);
    block.languages.reserve(languages);
    for (size_t i = 0; i < languages; ++i) {
        TBlockLanguage language;
        language.code = in.String("length of a language code");
        language.entries = in.String("length of a language's entries");
        block.languages.push_back(std::move(language));
    }
    if (in.Left() != 0) {
        in.Fail(std::to_string(in.Left()) + " unexpected bytes after the last language");
    }
    return block;
}

std::vector<std::uint8_t> WriteDictionaryBlock(const TBlockTexts& block) {
    bytes::TByteWriter out;
    const auto counted = [&out](const std::u16string& text) {
        out.Append32(static_cast<std::uint32_t>(text.size()), 1);
        out.Append16(text);
    };
    counted(block.originals);
    out.Append32(static_cast<std::uint32_t>(block.languages.size()), 1);
    for (const auto& language : block.languages) {
        counted(language.code);
        counted(language.entries);
    }
    const std::vector<std::byte> written = out.Take();
    const auto* first = reinterpret_cast<const std::uint8_t*>(written.data());
    return {first, first + written.size()};
}

}  // namespace platform::compiler
