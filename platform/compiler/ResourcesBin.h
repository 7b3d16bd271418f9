// A translation component's dictionary as its stored block ("ResourcesBin"), for the tools and
// tests that read or replace it as bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "forms/Lang.h"

namespace platform::compiler {

// Replaces the dictionary of `lang` with the one stored in `block` (TLang::SetDictionary). Throws
// bytes::OffsetError and keeps the dictionary it had when the block is damaged.
void SetResourcesBin(forms::TLang& lang, std::span<const std::uint8_t> block);
// The dictionary block of `lang` as it was stored, byte for byte.
std::vector<std::uint8_t> ResourcesBin(const forms::TLang& lang);

}  // namespace platform::compiler
