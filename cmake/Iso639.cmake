cmake_minimum_required(VERSION 3.25)
# Writes a C++ source defining IsIso639Name() over every two- and three-letter ISO 639 name in the
# JSON files of Debian's iso-codes package (639-2 and 639-3).
# Run as: cmake -DINPUTS="a.json;b.json" -DOUTPUT=... -P Iso639.cmake
set(codes "")
foreach(input IN LISTS INPUTS)
  file(STRINGS "${input}" lines REGEX "\"alpha_[23]\": \"[a-z]+\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ".*\"alpha_[23]\": \"([a-z]+)\".*" "\\1" code "${line}")
    list(APPEND codes "${code}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES codes)
list(SORT codes)
list(LENGTH codes count)
# A sanity check against a changed file layout: the lists hold several thousand names.
if(count LESS 7000 OR NOT "de" IN_LIST codes OR NOT "fil" IN_LIST codes)
  message(FATAL_ERROR "only ${count} ISO 639 names found in ${INPUTS}")
endif()
list(JOIN codes "\", \"" joined)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUTS}; do not edit.
#include \"core/Iso639.h\"

#include <algorithm>
#include <array>

namespace {
// Sorted, for a binary search.
constexpr std::array<std::string_view, ${count}> kNames{\"${joined}\"};
}  // namespace

bool IsIso639Name(std::string_view code) {
    return std::binary_search(kNames.begin(), kNames.end(), code);
}
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
