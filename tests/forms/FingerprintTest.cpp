// A fingerprint tells declarations apart whenever a name, its length or an order differs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string_view>

#include "forms/ComponentClasses.h"
#include "forms/Fingerprint.h"
#include "forms/Value.h"

using platform::forms::TFingerprint;

namespace {

// Adds the texts in the order given to a fresh fingerprint. It is constexpr so that the
// static_assert below can call it.
constexpr std::uint64_t Of(std::initializer_list<std::string_view> texts) {
    TFingerprint fingerprint;
    for (const auto text : texts) {
        fingerprint.Add(text);
    }
    return fingerprint.Value();
}

TEST(FingerprintTest, DiffersWithEveryNameLengthAndOrder) {
    // No text, one empty text and two empty texts must all differ, so the number of texts counts.
    // "ab", "c" and "a", "bc" join to the same "abc" and differ only in where the first text ends;
    // "c", "ab" changes only the order.
    const std::uint64_t values[] = {
        Of({}),           Of({""}),          Of({"", ""}),          Of({"ab", "c"}),
        Of({"a", "bc"}),  Of({"c", "ab"}),   Of({"Label1"}),        Of({"Label2"}),
        Of({"12345678"}), Of({"123456789"}), Of({"12345678", "9"}),
    };
    const std::set<std::uint64_t> distinct(std::begin(values), std::end(values));
    // The set drops equal values, so a single collision makes it smaller than the array.
    EXPECT_EQ(distinct.size(), std::size(values));
    static_assert(Of({"TForm9"}) == Of({"TForm9"}), "worked out at compile time");
}

// The kinds' fingerprint, which an image records, changes with each property's name, type and
// members: an image compiled under other declarations is refused, never read with the new ones.
TEST(KindsFingerprintTest, ChangesWithEachPropertysNameTypeAndMembers) {
    using namespace platform::forms;
    TComponentClasses& kinds = TComponentClasses::Current();
    // Declares TProbe anew in the same registry on each call and returns the fingerprint of all
    // kinds together, so only the probe's declaration can make two results differ.
    const auto with = [&](auto declare) {
        TComponentClass probe("TProbe", nullptr);
        declare(probe);
        kinds.Add(std::move(probe));
        return kinds.Fingerprint();
    };
    const auto set = [](TComponent& /*component*/, const TValue& /*value*/) {};
    // A braced list is evaluated from left to right, so the probes are added in this order.
    // Against the first entry, the second changes only the type and the third only the name; the
    // two pairs differ only in the order of their members.
    const std::uint64_t values[] = {
        with([&](TComponentClass& c) { c.Property<TComponent>("Size", TValueType::Int, set); }),
        with(
            [&](TComponentClass& c) { c.Property<TComponent>("Size", TValueType::Positive, set); }),
        with([&](TComponentClass& c) { c.Property<TComponent>("Width", TValueType::Int, set); }),
        with([&](TComponentClass& c) { c.Pair<TComponent>("Size", "Width", "Height", set); }),
        with([&](TComponentClass& c) { c.Pair<TComponent>("Size", "Height", "Width", set); }),
        with([&](TComponentClass& c) {
            c.Property<TComponent>("Size", TValueType::Int, set)
                .Property<TComponent>("Text", TValueType::String, set);
        }),
    };
    const std::set<std::uint64_t> distinct(std::begin(values), std::end(values));
    EXPECT_EQ(distinct.size(), std::size(values));
    // Declaring the first probe again after the five others must bring its value back: the
    // fingerprint depends on the declarations now in force, not on those that came before.
    EXPECT_EQ(
        with([&](TComponentClass& c) { c.Property<TComponent>("Size", TValueType::Int, set); }),
        values[0]);
}

}  // namespace
