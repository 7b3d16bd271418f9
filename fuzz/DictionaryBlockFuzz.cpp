// Any byte block: either rejected with DictionaryBlockError, or read into a dictionary that
// writes back to exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "forms/Lang.h"
#include "i18n/DictionaryBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    TDictionaryBlock block;
    try {
        block = ReadDictionaryBlock(bytes);
    } catch (const DictionaryBlockError& e) {
        if (e.Offset() > size) {
            std::abort();
        }
        return 0;
    }
    const auto written = WriteDictionaryBlock(block);
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) {
        std::abort();
    }
    TLang lang;
    lang.SetResourcesBin(bytes);
    lang.SetLang(u"de");
    return 0;
}
