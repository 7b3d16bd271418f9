// The plural forms of a message catalog's header ("nplurals=3; plural=n==1 ? 0 : ...;"), read as
// gettext reads them, so that a catalog is taken only when gettext can choose a form with it for
// every number without dividing by zero, running out of stack or naming a form the catalog lacks.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::i18n {

// The deepest expression taken: gettext's own table of plural forms needs some 15 levels, and
// gettext evaluates (and frees) an expression by recursion, one frame per level.
inline constexpr size_t kMaxPluralDepth = 64;

// An expression of "plural=", as gettext's grammar reads it: C's operators ?: || && == != < > <=
// >= + - * / % and !, the variable n, whole numbers and parentheses, with C's precedence; the
// arithmetic is gettext's (unsigned long, wrapping).
class TPluralExpression {
public:
    // The expression at the start of `text`, up to a ";", a line's end or the text's end; nullopt
    // where gettext's grammar does not read it, it is deeper than kMaxPluralDepth, or a "/" or "%"
    // divides by anything but a number other than 0 (so that no n can divide by zero).
    static std::optional<TPluralExpression> Parse(std::string_view text);
    // The form the expression chooses for `n`.
    unsigned long Evaluate(unsigned long n) const;

private:
    enum class TOp {
        kNumber,
        kN,
        kNot,
        kMultiply,
        kDivide,
        kModulo,
        kPlus,
        kMinus,
        kLess,
        kGreater,
        kLessOrEqual,
        kGreaterOrEqual,
        kEqual,
        kNotEqual,
        kAnd,
        kOr,
        kChoice
    };
    struct TNode {
        TOp op;
        unsigned long number{0};
        // Indexes of the operands in m_nodes, each below the node's own.
        size_t operands[3]{0, 0, 0};
    };
    class TParser;
    unsigned long EvaluateAt(size_t node, unsigned long n) const;
    std::vector<TNode> m_nodes;  // the root last
};

// Whether gettext reads `header` (a catalog's translation of the empty message, up to its first
// NUL) with plural forms it can use safely: without "plural=" or "nplurals=" gettext takes the
// English rule, which is safe; with both, nplurals a whole number, the expression one that
// TPluralExpression::Parse takes, and each form it chooses for n = 0 ... 1000 and for large n
// below nplurals.
bool HasSafePluralForms(std::string_view header);

}  // namespace platform::i18n
