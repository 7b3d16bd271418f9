#include <gtest/gtest.h>

#include <string>

#include "i18n/PluralForms.h"

using platform::i18n::HasSafePluralForms;
using platform::i18n::kMaxPluralDepth;
using platform::i18n::TPluralExpression;

namespace {

// `unit` `times` times over, joined by `join`.
std::string Repeated(const std::string& unit, size_t times, const std::string& join = "") {
    std::string text;
    for (size_t i = 0; i < times; ++i) {
        text += (i == 0 ? "" : join) + unit;
    }
    return text;
}

// Precedence and grouping as C's (and gettext's grammar's).
TEST(PluralExpressionTest, ReadsAsGettextDoes) {
    struct Case {
        std::string expression;
        unsigned long n;
        unsigned long value;
    };
    const Case cases[] = {
        {"1+2*3", 0, 7},
        {"2-1-1", 0, 0},  // left to right
        {"12/2/3", 0, 2},
        {"n==1 ? 0 : n==2 ? 1 : 2", 2, 1},  // ?: right to left
        {"n==1 ? 0 : n==2 ? 1 : 2", 5, 2},
        {"0 ? 1 ? 2 : 3 : 4", 0, 4},
        {"1 || 0 && 0", 0, 1},  // && before ||
        {"!n==0", 0, 0},        // ! before ==
        {"n < 2 == 1", 1, 1},   // < before ==
        {"(1+2)*3", 0, 9},
        {"\tn % 10 == 1 &&n%100 != 11 ? 0 : 1;", 21, 0},
        {"n%10==1 && n%100!=11 ? 0 : 1", 11, 1},
        {"n - 1", 0, ~0ul},  // gettext's unsigned arithmetic
        {"n>1\nnot read", 2, 1},
    };
    for (const Case& c : cases) {
        const auto expression = TPluralExpression::Parse(c.expression);
        ASSERT_TRUE(expression.has_value()) << c.expression;
        EXPECT_EQ(expression->Evaluate(c.n), c.value) << c.expression << " for n=" << c.n;
    }
}

TEST(PluralExpressionTest, RefusesWhatGettextCannotReadOrEvaluate) {
    const std::string refused[] = {
        "",
        "n=1",
        "-1",
        "n ? 1",
        "n ? 1 :",
        "(n",
        "n)",
        "n | 1",
        "n & 1",
        "!=n",
        "m",
        "n 1",
        "n/0",
        "n%0",
        "n/(n-n)",
        "n%(1-1)",
        "n/n",
        // One past the deepest taken, in each way an expression nests.
        Repeated("n", kMaxPluralDepth + 1, "+"),
        Repeated("!", kMaxPluralDepth) + "n",
        Repeated("(", kMaxPluralDepth + 1) + "n" + Repeated(")", kMaxPluralDepth + 1),
        Repeated("n ? 0 : ", kMaxPluralDepth) + "1",
        // What would have gettext's evaluation recurse some million frames deep.
        Repeated("n", 1'000'000, "+"),
    };
    for (const std::string& expression : refused) {
        EXPECT_FALSE(TPluralExpression::Parse(expression).has_value()) << expression.substr(0, 60);
    }
    // The deepest taken.
    EXPECT_TRUE(TPluralExpression::Parse(Repeated("n", kMaxPluralDepth / 2, "+")).has_value());
    EXPECT_TRUE(TPluralExpression::Parse(Repeated("!", kMaxPluralDepth - 1) + "n").has_value());
}

TEST(PluralFormsTest, TakesOnlyFormsTheCatalogHas) {
    struct Case {
        const char* header;
        bool safe;
    };
    const Case cases[] = {
        // From gettext's table of plural forms.
        {"nplurals=1; plural=0;", true},
        {"nplurals=2; plural=n != 1;", true},
        {"nplurals=2; plural=n>1;", true},
        {"nplurals=3; plural=n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
         "n%100>=20) ? 1 : 2;",
         true},
        {"nplurals=3; plural=n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2;",
         true},
        {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
         "n%100>=11 ? 4 : 5;",
         true},
        {"nplurals=4; plural=n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3;", true},
        // A header among others, as msgfmt writes it.
        {"Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n",
         true},
        // Without both, gettext takes the English rule.
        {"Content-Type: text/plain; charset=UTF-8\n", true},
        {"Plural-Forms: plural=n/0;\n", true},
        // A form the catalog lacks, for a small n or only a large one.
        {"nplurals=2; plural=n;", false},
        {"nplurals=0; plural=0;", false},
        {"nplurals=2; plural=n==7 ? 2 : 0;", false},
        {"nplurals=2; plural=n==4294967296 ? 2 : 0;", false},
        {"nplurals=2; plural=n>1000 ? 2 : 0;", false},
        // What gettext would divide by zero or could not read.
        {"nplurals=2; plural=n/0;", false},
        {"nplurals=2; plural=n%(n-n);", false},
        {"nplurals=2; plural=n=1;", false},
        {"nplurals=two; plural=n!=1;", false},
        {"nplurals=99999999999999999999999; plural=0;", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasSafePluralForms(c.header), c.safe) << c.header;
    }
    // gettext reads the header up to its first NUL.
    using namespace std::string_literals;
    EXPECT_TRUE(HasSafePluralForms("nplurals=2; plural=n!=1;\0plural=n/0;"s));
}

}  // namespace
