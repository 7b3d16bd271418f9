// C++ sources that put bytes into a program's read-only data (a compiled window description,
// the description's own text, the icon's pixels), and the one way the build's tools write them:
// whole or not at all.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace platform::compiler {

// `const unsigned char NAME[] = {...};` holding `bytes`, aligned to `alignment` bytes (a power
// of two), sixteen to a line.
std::string ByteArrayDefinition(std::string_view name, std::span<const std::byte> bytes,
                                size_t alignment = 1);

// What the function an embedding source defines returns.
enum class TEmbeddedAs {
    Bytes,  // std::span<const std::byte>, aligned to 8 as the image's reader uses it in place
    Text,   // std::string_view
};

// A whole source: a line that it was made of `from`, the include of `header`, which declares
// `function`, and `function` returning `bytes`.
std::string EmbeddingSource(std::string_view from, std::string_view header,
                            std::string_view function, std::span<const std::byte> bytes,
                            TEmbeddedAs as);

// Writes `text` to a file beside `path` and renames it over `path` once it is whole, so that a
// build stopped halfway never leaves half a file that looks made. Throws std::runtime_error
// ("PATH: cannot be written").
void WriteWhole(const std::string& path, std::string_view text);

}  // namespace platform::compiler
