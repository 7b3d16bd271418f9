/*
 * Compiles a JSON description into one byte buffer. The description is first parsed and read into
 * a throwaway form, which leaves a log of the dictionaries and byte blocks found in it; the writer
 * then walks the same JSON tree and emits a node for each value, taking the logged form where
 * there is one. Records refer to each other by offset from the start of the buffer, so room is
 * reserved first and filled in once the offsets of what follows are known.
 */
#include "forms/FormImageWriter.h"

#include <map>

#include "forms/Form.h"
#include "forms/FormImage.h"
#include "forms/FormLoader.h"
#include "text/Json.h"
#include "text/Strings.h"

namespace {

namespace Field = ImageField;

// Serves a single Write, which moves the buffer out at the end. It keeps only a reference to the
// log, which must outlive it.
class TImageWriter {
public:
    explicit TImageWriter(const TReadLog& log) : m_log(log) {}

    std::vector<std::byte> Write(const TJsonValue& root, std::string_view source) {
        for (const char c : std::string_view("LSWIMAGE")) {
            m_bytes.push_back(static_cast<std::byte>(c));
        }
        // Zero-filled room for the whole header, so that everything appended later lands behind
        // it.
        m_bytes.resize(Field::kHeaderSize);
        Put(Field::kVersion, TFormImage::kVersion);
        Put(Field::kSourceLength, static_cast<std::uint32_t>(source.size()));
        Put(Field::kSourceOffset, AppendBytes(source.data(), source.size(), 1));
        Put(Field::kRoot, Node(root));
        // The padding comes before the size is stored, because the size must count it; nothing may
        // be appended after this.
        Align(8);
        Put(Field::kSize, static_cast<std::uint32_t>(m_bytes.size()));
        return std::move(m_bytes);
    }

private:
    // Rounds the length up to a multiple of `to`, padding with zeros: 13 bytes aligned to 4 become
    // (13 + 3) / 4 * 4 = 16, while 16 stay 16.
    void Align(size_t to) { m_bytes.resize((m_bytes.size() + to - 1) / to * to); }
    // Overwrites four bytes that must already exist, lowest first whatever the machine's own
    // order: 0x0102 is stored as 02 01 00 00.
    void Put(size_t at, std::uint32_t value) {
        for (size_t i = 0; i < 4; ++i) {
            m_bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
        }
    }
    std::uint32_t Append(std::uint32_t value) {
        Align(4);
        const size_t at = m_bytes.size();
        m_bytes.resize(at + 4);
        Put(at, value);
        return static_cast<std::uint32_t>(at);
    }
    std::uint32_t AppendBytes(const void* data, size_t size, size_t align) {
        Align(align);
        const auto at = static_cast<std::uint32_t>(m_bytes.size());
        const auto* bytes = static_cast<const std::byte*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
        return at;
    }
    // Each text and each key is written once, however often it occurs ("TLabel", "Position").
    std::uint32_t AppendText(const std::u16string& text) {
        // The 0 is a placeholder: the real offset is known only after the alignment, which is done
        // just for a text not yet written.
        const auto [known, fresh] = m_texts.try_emplace(text, 0);
        if (fresh) {
            Align(2);
            known->second = static_cast<std::uint32_t>(m_bytes.size());
            for (const char16_t unit : text) {
                m_bytes.push_back(static_cast<std::byte>(unit & 0xFF));
                m_bytes.push_back(static_cast<std::byte>(unit >> 8));
            }
        }
        return known->second;
    }
    std::uint32_t AppendKey(const std::string& key) {
        const auto [known, fresh] = m_keys.try_emplace(key, 0);
        if (fresh) {
            known->second = AppendBytes(key.data(), key.size(), 1);
        }
        return known->second;
    }
    // Room for `words` numbers, filled in later with Put; where it starts.
    std::uint32_t Reserve(size_t words) {
        Align(4);
        const auto at = static_cast<std::uint32_t>(m_bytes.size());
        // The new room is all zeros. Callers hold its offset rather than a pointer, since later
        // appends may reallocate the buffer.
        m_bytes.resize(at + 4 * words);
        return at;
    }
    // A node's kind, line and column, and room for its payload; the node's offset.
    std::uint32_t Begin(TStoredKind kind, TTextPosition where, size_t payloadWords) {
        // The header's size is in bytes and Reserve counts words of four bytes, hence the
        // division.
        const std::uint32_t node = Reserve(Field::kNodeHeader / 4 + payloadWords);
        Put(node + Field::kKind, static_cast<std::uint32_t>(kind));
        Put(node + Field::kLine, static_cast<std::uint32_t>(where.line));
        Put(node + Field::kColumn, static_cast<std::uint32_t>(where.column));
        return node;
    }

    // Writes `value` and everything under it; the node's offset.
    std::uint32_t Node(const TJsonValue& value) {
        // The log is keyed by the address of the JSON value, so the tree must be the very one that
        // was read, not a copy. Both lookups come before the switch because a logged value is
        // written in its converted form instead of by its JSON kind.
        if (const auto found = m_log.dictionaries.find(&value); found != m_log.dictionaries.end()) {
            const std::vector<std::byte> compiled = found->second.Compile();
            const std::uint32_t node = Begin(TStoredKind::Dictionary, value.position, 2);
            // The data is appended after the node's own record, aligned to 4 for a dictionary; the
            // byte blocks below need no alignment.
            Put(node + Field::kDataOffset, AppendBytes(compiled.data(), compiled.size(), 4));
            Put(node + Field::kDataLength, static_cast<std::uint32_t>(compiled.size()));
            return node;
        }
        if (const auto found = m_log.bytes.find(&value); found != m_log.bytes.end()) {
            const std::uint32_t node = Begin(TStoredKind::Bytes, value.position, 2);
            Put(node + Field::kDataOffset,
                AppendBytes(found->second.data(), found->second.size(), 1));
            Put(node + Field::kDataLength, static_cast<std::uint32_t>(found->second.size()));
            return node;
        }
        switch (value.kind) {
            case TJsonKind::Null:
                return Begin(TStoredKind::Null, value.position, 0);
            case TJsonKind::Bool: {
                const std::uint32_t node = Begin(TStoredKind::Bool, value.position, 1);
                Put(node + Field::kBool, value.boolean ? 1 : 0);
                return node;
            }
            case TJsonKind::Number: {
                const std::uint32_t node = Begin(TStoredKind::Number, value.position, 3);
                // Going through unsigned keeps the two's complement bits of a negative number: -2
                // gives a low word of 0xFFFFFFFE and a high word of 0xFFFFFFFF.
                const auto bits = static_cast<std::uint64_t>(value.integer);
                Put(node + Field::kIsInteger, value.isInteger ? 1 : 0);
                Put(node + Field::kIntegerLow, static_cast<std::uint32_t>(bits));
                Put(node + Field::kIntegerHigh, static_cast<std::uint32_t>(bits >> 32));
                return node;
            }
            case TJsonKind::String: {
                const std::uint32_t node = Begin(TStoredKind::String, value.position, 2);
                Put(node + Field::kDataOffset, AppendText(value.text));
                // The length counts UTF-16 code units, not bytes: a text of 5 units takes 10
                // bytes.
                Put(node + Field::kDataLength, static_cast<std::uint32_t>(value.text.size()));
                return node;
            }
            // An array's items and an object's members follow the node, before what they hold:
            // a reader that walks the tree reads them together.
            case TJsonKind::Array: {
                const std::uint32_t node = Begin(TStoredKind::Array, value.position, 2);
                // The whole table of items is reserved before any child is written, so it stays
                // contiguous although each child appends a subtree of its own size.
                const std::uint32_t items = Reserve(value.items.size() * Field::kItemSize / 4);
                Put(node + Field::kCount, static_cast<std::uint32_t>(value.items.size()));
                Put(node + Field::kItemsOffset, items);
                for (size_t i = 0; i < value.items.size(); ++i) {
                    // Node may grow the buffer, but it returns before Put indexes into it, so the
                    // write goes to the current storage.
                    Put(items + Field::kItemSize * i, Node(value.items[i]));
                }
                return node;
            }
            case TJsonKind::Object: {
                const std::uint32_t node = Begin(TStoredKind::Object, value.position, 2);
                const std::uint32_t members =
                    Reserve(value.members.size() * Field::kMemberSize / 4);
                Put(node + Field::kCount, static_cast<std::uint32_t>(value.members.size()));
                Put(node + Field::kItemsOffset, members);
                // Keys and their places go in first and the values in a second pass, so that newly
                // written keys are not scattered among the subtrees.
                for (size_t i = 0; i < value.members.size(); ++i) {
                    const TJsonMember& member = value.members[i];
                    const size_t at = members + Field::kMemberSize * i;
                    Put(at + Field::kKeyOffset, AppendKey(member.key));
                    Put(at + Field::kKeyLength, static_cast<std::uint32_t>(member.key.size()));
                    Put(at + Field::kKeyLine, static_cast<std::uint32_t>(member.keyPosition.line));
                    Put(at + Field::kKeyColumn,
                        static_cast<std::uint32_t>(member.keyPosition.column));
                }
                for (size_t i = 0; i < value.members.size(); ++i) {
                    Put(members + Field::kMemberSize * i + Field::kMemberNode,
                        Node(value.members[i].value));
                }
                return node;
            }
        }
        // Each case above returns; this line answers only a kind outside them, with an offset that
        // lies in the header and so is never a node's.
        return 0;
    }

    const TReadLog& m_log;
    std::vector<std::byte> m_bytes;
    std::map<std::u16string, std::uint32_t> m_texts;
    std::map<std::string, std::uint32_t> m_keys;
};

}  // namespace

std::vector<std::byte> WriteFormImage(const TJsonValue& root, const TReadLog& log,
                                      std::string_view source) {
    return TImageWriter(log).Write(root, source);
}

// The form is filled only to obtain the log and is then dropped. `root` must stay in place until
// the image is written, because the log refers to its values by address.
std::vector<std::byte> CompileDescription(std::string_view description, std::string_view source) {
    const TJsonValue root = ParseDescription(description, source);
    TReadLog log;
    TAnyForm form;
    ReadDescription(form, root, source, {}, &log);
    // Reading uses the full `source`, but the image keeps just the part after the last slash:
    // "forms/Main.json" is stored as "Main.json", and a name without a slash is stored whole.
    const size_t slash = source.find_last_of('/');
    return WriteFormImage(root, log,
                          slash == std::string_view::npos ? source : source.substr(slash + 1));
}
