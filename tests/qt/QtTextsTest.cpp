#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qt/QtTexts.h"

using namespace platform::qt;

namespace {

// Each text gets a QString of exactly its own wording, however close the texts kept before are.
TEST(RecentTextsTest, GivesEachTextItsOwnWording) {
    const std::vector<std::vector<std::u16string>> sequences = {
        {u"Hallo", u"Hello", u"Hallo", u"Hello"},    // one length, first letters alike
        {u"de text 1", u"fr text 1", u"de text 1"},  // one length, first letters differ
        {u"ab1", u"ab2", u"ab1"},                    // only the last letter differs
        {u"x", u"", u"x", u""},
        {u"1", u"2", u"3", u"4", u"5", u"1", u"5"},  // more texts than are kept
    };
    for (const auto& sequence : sequences) {
        TRecentTexts texts;
        for (const std::u16string& text : sequence) {
            EXPECT_EQ(texts.Of(text), ToQString(text)) << ToQString(text).toStdString();
        }
    }
}

TEST(RecentTextsTest, GoingBackToAKeptTextSharesItInsteadOfCopying) {
    TRecentTexts texts;
    const QString german = texts.Of(u"Hallo Welt");
    texts.Of(u"Bonjour le monde");
    EXPECT_EQ(texts.Of(u"Hallo Welt").constData(), german.constData());
}

}  // namespace
