# Writes a C++ source that defines `std::string_view ${FUNCTION}()` returning the bytes of INPUT.
# Run as: cmake -DINPUT=... -DOUTPUT=... -DFUNCTION=... -DHEADER=... -P Embed.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.
#include \"${HEADER}\"

namespace {
const unsigned char kData[] = {
    ${bytes}
};
}  // namespace

std::string_view ${FUNCTION}() { return { reinterpret_cast<const char*>(kData), ${size} }; }
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
