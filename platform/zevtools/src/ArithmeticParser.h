#pragma once
// Recursive-descent evaluator for decimal arithmetic:
//   expression := term (("+" | "-") term)*
//   term       := factor (("*" | "/") factor)*
//   factor     := ("+" | "-")* (number | "(" expression ")")
//   number     := digits ["." digits] | "." digits
// Spaces and tabs between tokens are skipped. Nesting is bounded so that a
// hostile text cannot exhaust the stack.
#include <optional>
#include <string_view>

namespace TQRInterface {

class ArithmeticParser {
public:
    static constexpr int kMaxDepth = 128;

    // The value, or nothing for a malformed text, a division by zero or a
    // result that is not finite.
    static std::optional<double> Evaluate(std::string_view text);

private:
    explicit ArithmeticParser(std::string_view text) : m_text(text) {}

    using Rule = std::optional<double> (ArithmeticParser::*)();

    std::optional<double> Expression();
    std::optional<double> Term();
    std::optional<double> Factor();
    std::optional<double> Number();
    // operand ((first | second) operand)*, evaluated left to right.
    std::optional<double> Chain(Rule operand, char first, char second);
    static std::optional<double> Apply(char op, double lhs, double rhs);
    void SkipSpaces();
    bool Take(char c);

    std::string_view m_text;
    size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace TQRInterface
