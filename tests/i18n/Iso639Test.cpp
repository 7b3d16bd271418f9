#include <gtest/gtest.h>

#include "i18n/Iso639.h"

using namespace platform::i18n;

namespace {

// The table is one string of three-character records, two-letter names padded with a space:
// the first and the last record, each length, and what padding must not let through.
TEST(Iso639Test, KnowsTheNamesAndNothingThatOnlyLooksLikeOne) {
    for (const char* name : {"aa", "de", "fr", "zh", "deu", "fil", "zzj"}) {
        EXPECT_TRUE(IsIso639Name(name)) << name;
    }
    for (const char* code : {"zn", "", "d", "DE", "de ", " de", "de_", "deut", "zzz", "a\0"}) {
        EXPECT_FALSE(IsIso639Name(code)) << '"' << code << '"';
    }
}

}  // namespace
