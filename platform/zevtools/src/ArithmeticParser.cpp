#include "ArithmeticParser.h"

#include "ZevTools.h"

#include <charconv>
#include <cmath>

namespace TQRInterface {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<double> Finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

std::optional<double> ArithmeticParser::Evaluate(std::string_view text)
{
    ArithmeticParser parser(text);
    std::optional<double> value = parser.Expression();
    parser.SkipSpaces();
    if (!value || parser.m_pos != text.size())
        return std::nullopt;
    return value;
}

void ArithmeticParser::SkipSpaces()
{
    while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
        ++m_pos;
}

bool ArithmeticParser::Take(char c)
{
    SkipSpaces();
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
        ++m_pos;
        return true;
    }
    return false;
}

std::optional<double> ArithmeticParser::Expression() { return Chain(&ArithmeticParser::Term, '+', '-'); }

std::optional<double> ArithmeticParser::Term() { return Chain(&ArithmeticParser::Factor, '*', '/'); }

std::optional<double> ArithmeticParser::Chain(Rule operand, char first, char second)
{
    std::optional<double> value = (this->*operand)();
    while (value) {
        char op = 0;
        if (Take(first))
            op = first;
        else if (Take(second))
            op = second;
        else
            break;
        const std::optional<double> rhs = (this->*operand)();
        value = rhs ? Apply(op, *value, *rhs) : std::nullopt;
    }
    return value;
}

std::optional<double> ArithmeticParser::Apply(char op, double lhs, double rhs)
{
    switch (op) {
    case '+': return Finite(lhs + rhs);
    case '-': return Finite(lhs - rhs);
    case '*': return Finite(lhs * rhs);
    case '/': return rhs != 0.0 ? Finite(lhs / rhs) : std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<double> ArithmeticParser::Factor()
{
    // Signs are counted, not recursed into, so a long run of them is cheap.
    bool negative = false;
    for (;;) {
        if (Take('-'))
            negative = !negative;
        else if (!Take('+'))
            break;
    }
    std::optional<double> value;
    if (Take('(')) {
        if (++m_depth > kMaxDepth)
            return std::nullopt;
        value = Expression();
        --m_depth;
        if (!value || !Take(')'))
            return std::nullopt;
    } else {
        value = Number();
    }
    if (value && negative)
        *value = -*value;
    return value;
}

std::optional<double> ArithmeticParser::Number()
{
    SkipSpaces();
    const size_t start = m_pos;
    size_t digits = 0;
    while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
        ++m_pos;
        ++digits;
    }
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
        ++m_pos;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
            ++m_pos;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // from_chars reads the C form whatever the process locale says.
    double value = 0;
    const char* first = m_text.data() + start;
    const char* last = m_text.data() + m_pos;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return Finite(value);
}

double Compute(const char* expression, bool* ok)
{
    const std::optional<double> value =
        expression ? ArithmeticParser::Evaluate(expression) : std::nullopt;
    if (ok)
        *ok = value.has_value();
    return value.value_or(0.0);
}

} // namespace TQRInterface
