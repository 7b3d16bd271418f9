// What a screen reader is told of a text's language: a BCP 47 tag, as AT-SPI passes it to
// speech engines, which choose a voice by it.
#include <gtest/gtest.h>

#include "qt/Accessible.h"

using platform::qt::AsTag;

namespace {

TEST(AccessibleTagTest, IsTheTagOfTheDictionarysCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"},
        {"pt_BR", "pt-br"},  // a region: "-", never gettext's "_"
        {"zh_Hant_TW", "zh-hant-tw"},
        {"sr@latin", "sr"},  // a modifier is no part of a tag
        {"zn", "zh-cn"},     // the window's code for Chinese
        {"zh_CN", "zh-cn"},
        {"znx", "znx"},
    };
    for (const auto& [code, tag] : cases) {
        EXPECT_EQ(AsTag(code).toStdString(), tag) << code;
    }
}

}  // namespace
