/*
 * Parses a "plural=" expression into a flat vector of nodes and tries it on sample numbers to
 * judge a catalog's header. The parser descends from Choice through Binary's levels to Unary, and
 * Add appends a node after its operands, which leaves the root last, where Evaluate starts. A
 * nullopt at any step ends the whole parse. Depth and divisors are checked while parsing, so
 * EvaluateAt relies on those checks and makes none itself.
 */
#include "i18n/PluralForms.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace platform::i18n {

// A recursive-descent reading of gettext's grammar, one function per level of precedence, lowest
// first: ?: (right to left), ||, &&, == !=, < > <= >=, + -, * / % (each left to right), then !,
// n, numbers and parentheses. Tokens are gettext's: spaces and tabs between them, ";", a line's
// end or the text's end ending the expression, "||" "&&" "==" "!=" "<=" ">=" two characters.
class TPluralExpression::TParser {
public:
    explicit TParser(std::string_view text) : m_text(text) {}

    // Works once per parser, as the expression is moved out. What follows the root must be an end:
    // "n 1" is refused, while "n; x" is read as "n".
    std::optional<TPluralExpression> Read() {
        const std::optional<size_t> root = Choice();
        SkipBlanks();
        if (!root || !AtEnd()) {
            return std::nullopt;
        }
        return std::move(m_expression);
    }

private:
    // The operators of one level of precedence and what each makes.
    struct TLevel {
        struct TOperator {
            const char* token;
            TOp op;
        };
        std::initializer_list<TOperator> operators;
    };
    static constexpr size_t kLevels = 6;
    // Loosest level first, as Binary descends. A longer token must come before its own beginning:
    // with "<" tried before "<=", "n<=1" would leave "=" where an operand is due.
    static const TLevel& Level(size_t level) {
        static const TLevel levels[kLevels] = {
            {{{"||", TOp::kOr}}},
            {{{"&&", TOp::kAnd}}},
            {{{"==", TOp::kEqual}, {"!=", TOp::kNotEqual}}},
            {{{"<=", TOp::kLessOrEqual},
              {">=", TOp::kGreaterOrEqual},
              {"<", TOp::kLess},
              {">", TOp::kGreater}}},
            {{{"+", TOp::kPlus}, {"-", TOp::kMinus}}},
            {{{"*", TOp::kMultiply}, {"/", TOp::kDivide}, {"%", TOp::kModulo}}},
        };
        return levels[level];
    }

    void SkipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t')) {
            ++m_at;
        }
    }
    bool AtEnd() const {
        return m_at == m_text.size() || m_text[m_at] == ';' || m_text[m_at] == '\n' ||
               m_text[m_at] == '\0';
    }
    bool Take(std::string_view token) {
        SkipBlanks();
        if (m_text.substr(m_at, token.size()) != token) {
            return false;
        }
        m_at += token.size();
        return true;
    }

    // A node of `op` over `operands`, or nullopt where it would be deeper than the bound.
    std::optional<size_t> Add(TOp op, std::initializer_list<size_t> operands, unsigned long n = 0) {
        TNode node{op, n};
        size_t depth = 1;
        size_t i = 0;
        for (const size_t operand : operands) {
            node.operands[i++] = operand;
            // A leaf has depth 1, so "n==1" has 2 and "n==1 ? 0 : 1" has 3. The bound below limits
            // EvaluateAt's recursion.
            depth = std::max(depth, m_depths[operand] + 1);
        }
        if (depth > kMaxPluralDepth) {
            return std::nullopt;
        }
        m_expression.m_nodes.push_back(node);
        m_depths.push_back(depth);
        return m_expression.m_nodes.size() - 1;
    }

    std::optional<size_t> Choice() {
        // Parentheses make no node, so the depth bound in Add would not stop a long run of "("
        // from using up the stack; this count does. The early return leaves it raised, which does
        // not matter once the parse has failed.
        if (++m_nesting > kMaxPluralDepth) {
            return std::nullopt;
        }
        std::optional<size_t> result = Binary(0);
        if (result && Take("?")) {
            const std::optional<size_t> then = Choice();
            // Reading the last branch with Choice groups to the right: in "n==1 ? 0 : n==2 ? 1 :
            // 2" the second choice is the first one's third operand.
            const std::optional<size_t> otherwise = then && Take(":") ? Choice() : std::nullopt;
            result = otherwise ? Add(TOp::kChoice, {*result, *then, *otherwise}) : std::nullopt;
        }
        --m_nesting;
        return result;
    }

    std::optional<size_t> Binary(size_t level) {
        if (level == kLevels) {
            return Unary();
        }
        std::optional<size_t> left = Binary(level + 1);
        while (left) {
            const auto& operators = Level(level).operators;
            const auto taken = std::find_if(operators.begin(), operators.end(),
                                            [this](const auto& o) { return Take(o.token); });
            if (taken == operators.end()) {
                break;
            }
            const std::optional<size_t> right = Binary(level + 1);
            // A divisor must be a plain number once parsed: "n%10" and "n%(10)" pass, while
            // "n%(5+5)" is refused although it could never divide by zero.
            if (!right || ((taken->op == TOp::kDivide || taken->op == TOp::kModulo) &&
                           !IsNonZeroNumber(*right))) {
                return std::nullopt;
            }
            left = Add(taken->op, {*left, *right});
        }
        return left;
    }

    std::optional<size_t> Unary() {
        SkipBlanks();
        if (m_at == m_text.size()) {
            return std::nullopt;
        }
        const char c = m_text[m_at];
        // A "!=" where an operand is due is one token, not a negation, and falls through to the
        // refusal at the end.
        if (c == '!' && m_text.substr(m_at, 2) != "!=") {
            ++m_at;
            // "!!n" recurses here without passing through Choice, so each "!" counts towards the
            // same bound.
            if (++m_nesting > kMaxPluralDepth) {
                return std::nullopt;
            }
            const std::optional<size_t> operand = Unary();
            --m_nesting;
            return operand ? Add(TOp::kNot, {*operand}) : std::nullopt;
        }
        if (c == 'n') {
            ++m_at;
            return Add(TOp::kN, {});
        }
        if (c >= '0' && c <= '9') {
            // As gettext reads a number: in an unsigned long, wrapping.
            unsigned long value = 0;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
                value = value * 10 + static_cast<unsigned long>(m_text[m_at++] - '0');
            }
            return Add(TOp::kNumber, {}, value);
        }
        if (c == '(') {
            ++m_at;
            const std::optional<size_t> inner = Choice();
            return inner && Take(")") ? inner : std::nullopt;
        }
        return std::nullopt;
    }

    bool IsNonZeroNumber(size_t node) const {
        // Tests the value as stored, so a long literal that wrapped to 0 is refused as a divisor
        // too.
        const TNode& n = m_expression.m_nodes[node];
        return n.op == TOp::kNumber && n.number != 0;
    }

    std::string_view m_text;
    size_t m_at{0};
    size_t m_nesting{0};
    TPluralExpression m_expression;
    std::vector<size_t> m_depths;  // each node's depth, by its index
};

std::optional<TPluralExpression> TPluralExpression::Parse(std::string_view text) {
    return TParser(text).Read();
}

unsigned long TPluralExpression::Evaluate(unsigned long n) const {
    return EvaluateAt(m_nodes.size() - 1, n);
}

unsigned long TPluralExpression::EvaluateAt(size_t node, unsigned long n) const {
    const TNode& at = m_nodes[node];
    // Evaluates an operand only when called, so &&, || and ?: below skip the operands they do not
    // need, as in C.
    const auto operand = [&](size_t i) { return EvaluateAt(at.operands[i], n); };
    switch (at.op) {
        case TOp::kNumber:
            return at.number;
        case TOp::kN:
            return n;
        case TOp::kNot:
            return operand(0) == 0 ? 1 : 0;
        case TOp::kMultiply:
            return operand(0) * operand(1);
        // The divisor is a number other than 0: Parse takes no other.
        case TOp::kDivide:
            return operand(0) / operand(1);
        case TOp::kModulo:
            return operand(0) % operand(1);
        case TOp::kPlus:
            return operand(0) + operand(1);
        case TOp::kMinus:
            // Wraps below zero: "n-1" for n = 0 is the largest unsigned long, which
            // HasSafePluralForms then finds to be no valid form.
            return operand(0) - operand(1);
        case TOp::kLess:
            return operand(0) < operand(1) ? 1 : 0;
        case TOp::kGreater:
            return operand(0) > operand(1) ? 1 : 0;
        case TOp::kLessOrEqual:
            return operand(0) <= operand(1) ? 1 : 0;
        case TOp::kGreaterOrEqual:
            return operand(0) >= operand(1) ? 1 : 0;
        case TOp::kEqual:
            return operand(0) == operand(1) ? 1 : 0;
        case TOp::kNotEqual:
            return operand(0) != operand(1) ? 1 : 0;
        case TOp::kAnd:
            return operand(0) != 0 && operand(1) != 0 ? 1 : 0;
        case TOp::kOr:
            return operand(0) != 0 || operand(1) != 0 ? 1 : 0;
        case TOp::kChoice:
            return operand(0) != 0 ? operand(1) : operand(2);
    }
    return 0;
}

bool HasSafePluralForms(std::string_view header) {
    header = header.substr(0, header.find('\0'));
    // This cannot match inside "nplurals=", where an "s" stands before the "=".
    const size_t plural = header.find("plural=");
    size_t count = header.find("nplurals=");
    if (plural == std::string_view::npos || count == std::string_view::npos) {
        return true;
    }
    // nplurals as gettext reads it: blanks, then a whole number.
    count += std::strlen("nplurals=");
    // strchr would also find the NUL that ends its list, but the header was cut at its first NUL,
    // so none is met here.
    while (count < header.size() && std::strchr(" \t\n\r\f\v", header[count]) != nullptr) {
        ++count;
    }
    if (count == header.size() || header[count] < '0' || header[count] > '9') {
        return false;
    }
    unsigned long forms = 0;
    for (; count < header.size() && header[count] >= '0' && header[count] <= '9'; ++count) {
        if (forms > std::numeric_limits<unsigned long>::max() / 10) {
            return false;
        }
        forms = forms * 10 + static_cast<unsigned long>(header[count] - '0');
    }
    // Parse stops at the ";" or the line's end, so the rest of the header may follow. For
    // "nplurals=2; plural=n != 1;" forms is 2, and n = 0, 1, 2 choose 1, 0, 1, all below it.
    const std::optional<TPluralExpression> expression =
        TPluralExpression::Parse(header.substr(plural + std::strlen("plural=")));
    if (!expression) {
        return false;
    }
    constexpr unsigned long kMax = std::numeric_limits<unsigned long>::max();
    for (unsigned long n = 0; n <= 1000; ++n) {
        if (expression->Evaluate(n) >= forms) {
            return false;
        }
    }
    // Larger numbers reach branches that the loop above does not: with nplurals=2, "n > 999999 ? 5
    // : 0" gives 0 up to 1000 but 5 at 1'000'000, and is refused.
    for (const unsigned long n : {10'000ul, 100'000ul, 1'000'000ul, 1'000'000'000ul,
                                  (1ul << 31) - 1, (1ul << 32) - 1, 1ul << 32, kMax / 2, kMax}) {
        if (expression->Evaluate(n) >= forms) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::i18n
