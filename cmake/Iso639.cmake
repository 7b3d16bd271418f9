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
# Three characters a name, two-letter names padded with a space, in one string of lines of 32
# names: the table holds no pointers, so the program needs no relocation for it at start and
# leaves its pages alone but for the few that a lookup reads.
set(padded "")
set(inLine 0)
foreach(code IN LISTS codes)
  string(LENGTH "${code}" length)
  if(length EQUAL 2)
    string(APPEND padded "${code} ")
  elseif(length EQUAL 3)
    string(APPEND padded "${code}")
  else()
    message(FATAL_ERROR "the ISO 639 name \"${code}\" has neither two nor three letters")
  endif()
  math(EXPR inLine "${inLine} + 1")
  if(inLine EQUAL 32)
    string(APPEND padded "\"\n    \"")
    set(inLine 0)
  endif()
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUTS}; do not edit.
#include \"i18n/Iso639.h\"

#include <cstring>

namespace platform::i18n {

namespace {
// Sorted, three characters a name (two-letter names end in a space), for a binary search.
constexpr char kNames[] =
    \"${padded}\";
constexpr size_t kCount = ${count};
static_assert(sizeof kNames == 3 * kCount + 1);
}  // namespace

bool IsIso639Name(std::string_view code) {
    if (code.size() < 2 || code.size() > 3 || code.find(' ') != std::string_view::npos) {
        return false;
    }
    const char key[3] = {code[0], code[1], code.size() == 3 ? code[2] : ' '};
    size_t low = 0;
    size_t high = kCount;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const int order = std::memcmp(kNames + 3 * middle, key, 3);
        if (order == 0) {
            return true;
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return false;
}

}  // namespace platform::i18n
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
