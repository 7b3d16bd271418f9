/*
 * Passes a dictionary to and from its block; decoding finishes before SetDictionary runs, so a
 * throw there changes nothing.
 */
#include "compiler/ResourcesBin.h"

#include "compiler/DictionaryCompiler.h"

namespace platform::compiler {

void SetResourcesBin(forms::TLang& lang, std::span<const std::uint8_t> block) {
    lang.SetDictionary(DictionaryOfBlock(block));
}

std::vector<std::uint8_t> ResourcesBin(const forms::TLang& lang) {
    return BlockOf(lang.Dictionary());
}

}  // namespace platform::compiler
