// The build's side of the dictionary: the dictionary a stored block holds, the block that stores
// one, and its compiled form, which the program reads in place (i18n/Dictionary.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "compiler/DictionaryBlock.h"
#include "i18n/Dictionary.h"

namespace platform::compiler {

// The dictionary `block` stores, each language indexed. Throws bytes::OffsetError for a damaged
// block ("dictionary block: ... at byte N").
i18n::TDictionary DictionaryOfBlock(std::span<const std::uint8_t> block);
// The block that stores `dictionary`, byte for byte as it was read.
std::vector<std::uint8_t> BlockOf(const i18n::TDictionary& dictionary);
// The compiled form of `dictionary`, with every index as it is.
std::vector<std::byte> CompileDictionary(const i18n::TDictionary& dictionary);

}  // namespace platform::compiler
