// A fingerprint tells declarations apart whenever a name, its length or an order differs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string_view>

#include "forms/Fingerprint.h"

using platform::forms::TFingerprint;

namespace {

constexpr std::uint64_t Of(std::initializer_list<std::string_view> texts) {
    TFingerprint fingerprint;
    for (const auto text : texts) {
        fingerprint.Add(text);
    }
    return fingerprint.Value();
}

TEST(FingerprintTest, DiffersWithEveryNameLengthAndOrder) {
    const std::uint64_t values[] = {
        Of({}),           Of({""}),          Of({"", ""}),          Of({"ab", "c"}),
        Of({"a", "bc"}),  Of({"c", "ab"}),   Of({"Label1"}),        Of({"Label2"}),
        Of({"12345678"}), Of({"123456789"}), Of({"12345678", "9"}),
    };
    const std::set<std::uint64_t> distinct(std::begin(values), std::end(values));
    EXPECT_EQ(distinct.size(), std::size(values));
    static_assert(Of({"TForm9"}) == Of({"TForm9"}), "worked out at compile time");
}

}  // namespace
