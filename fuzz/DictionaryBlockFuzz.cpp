// Any byte block: either rejected with OffsetError, or read into a dictionary that
// writes back to exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "bytes/OffsetError.h"
#include "compiler/DictionaryBlock.h"
#include "compiler/ResourcesBin.h"
#include "forms/Lang.h"

using namespace platform::bytes;
using namespace platform::forms;
using namespace platform::compiler;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    TBlockTexts block;
    try {
        block = ReadDictionaryBlock(bytes);
    } catch (const OffsetError& e) {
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
    SetResourcesBin(lang, bytes);
    lang.SetLang(u"de");
    return 0;
}
