// Base64 is a bijection between byte strings and canonical texts: any bytes encode and decode
// back, and any text that decodes is the encoding of what it decodes to.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/Base64.h"

using namespace platform::compiler;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string text = EncodeBase64(bytes);
    std::vector<std::uint8_t> decoded;
    if (DecodeBase64(text, decoded) != std::string_view::npos ||
        !std::equal(decoded.begin(), decoded.end(), bytes.begin(), bytes.end())) {
        std::abort();
    }

    const std::string_view asText(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> read;
    const size_t invalid = DecodeBase64(asText, read);
    if (invalid == std::string_view::npos) {
        if (EncodeBase64(read) != asText) {
            std::abort();
        }
    } else if (invalid > size) {
        std::abort();
    }
    return 0;
}
