#include "compiler/EmbeddedSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace platform::compiler {

std::string ByteArrayDefinition(std::string_view name, std::span<const std::byte> bytes,
                                size_t alignment) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string out = alignment > 1 ? "alignas(" + std::to_string(alignment) + ") " : "";
    out += "const unsigned char ";
    out += name;
    out += "[] = {";
    out.reserve(out.size() + bytes.size() * 6 + 8);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = std::to_integer<unsigned>(bytes[i]);
        out += i % 16 == 0 ? "\n    0x" : " 0x";
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
        out += ',';
    }
    // An empty array is ill-formed: one byte past the bytes, never part of them.
    return out + (bytes.empty() ? "0" : "") + "\n};\n";
}

std::string EmbeddingSource(std::string_view from, std::string_view header,
                            std::string_view function, std::span<const std::byte> bytes,
                            TEmbeddedAs as) {
    std::string out = "// Made of " + std::string(from) + "; do not edit.\n#include \"" +
                      std::string(header) + "\"\n\nnamespace {\n" +
                      ByteArrayDefinition("kBytes", bytes, 8) + "}  // namespace\n\n";
    const std::string size = std::to_string(bytes.size());
    if (as == TEmbeddedAs::Bytes) {
        return out + "std::span<const std::byte> " + std::string(function) +
               "() { return std::as_bytes(std::span(kBytes).first(" + size + ")); }\n";
    }
    return out + "std::string_view " + std::string(function) +
           "() { return {reinterpret_cast<const char*>(kBytes), " + size + "}; }\n";
}

// Written in pieces: the page cache may keep a file in folios as large as the writes that made
// it (up to 2 MiB), and the kernel maps a whole folio into a program that reads one byte of it,
// so an image written at once would count megabytes in the memory of a program that maps it and
// reads a little.
void WriteWhole(const std::string& path, std::string_view text) {
    constexpr size_t kPiece = size_t{64} * 1024;
    const std::string aside = path + ".tmp";
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    for (size_t at = 0; at < text.size() && out; at += kPiece) {
        out.write(text.data() + at,
                  static_cast<std::streamsize>(std::min(kPiece, text.size() - at)));
        out.flush();
    }
    out.close();
    if (!out) {
        std::filesystem::remove(aside);
        throw std::runtime_error(path + ": cannot be written");
    }
    std::filesystem::rename(aside, path);
}

}  // namespace platform::compiler
