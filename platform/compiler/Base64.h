// Base64 (RFC 4648, standard alphabet, "=" padding), as window descriptions store binary values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::compiler {

// Appends the bytes of `text` to `out`. Returns the index of the first character that makes
// `text` invalid (text.size() when it ends inside a group), or std::string_view::npos when all
// of it is valid. Only canonical text is valid: the last digit before "=" must leave the bits
// that padding drops at zero, so "///=" is refused at its last "/" ("//8=" is its value).
size_t DecodeBase64(std::string_view text, std::vector<std::uint8_t>& out);
// The same for text that is already UTF-16, as a description's strings are.
size_t DecodeBase64(std::u16string_view text, std::vector<std::uint8_t>& out);

// The base64 text of `bytes`, padded with "=" to whole groups of four.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

}  // namespace platform::compiler
