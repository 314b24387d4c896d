#include "device/CalculatorExpression.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace camsim {

namespace {

class ExpressionParser {
public:
    ExpressionParser(const std::string& text, const ReferenceResolver& resolve) : m_text(text), m_resolve(resolve) {}

    ExpressionResult run()
    {
        skipBlanks();
        if (m_pos == m_text.size())
            return fail(ExpressionError::Empty);
        const double value = sum();
        if (m_result.ok()) {
            skipBlanks();
            if (m_pos < m_text.size())
                fail(m_text[m_pos] == ')' ? ExpressionError::Unbalanced : ExpressionError::Unexpected);
        }
        if (m_result.ok() && !std::isfinite(value))
            fail(ExpressionError::NotFinite);
        if (m_result.ok())
            m_result.value = value;
        return m_result;
    }

private:
    ExpressionResult fail(ExpressionError error)
    {
        if (m_result.ok()) {
            m_result.error = error;
            m_result.position = m_pos;
        }
        return m_result;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
    }

    bool take(char c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    double sum()
    {
        double value = product();
        while (m_result.ok()) {
            if (take('+'))
                value += product();
            else if (take('-'))
                value -= product();
            else
                break;
        }
        return value;
    }

    double product()
    {
        double value = factor();
        while (m_result.ok()) {
            if (take('*')) {
                value *= factor();
            } else if (take('/')) {
                skipBlanks();
                const size_t at = m_pos;
                const double divisor = factor();
                if (m_result.ok() && divisor == 0) {
                    m_pos = at;
                    fail(ExpressionError::DivisionByZero);
                }
                value = m_result.ok() ? value / divisor : 0;
            } else {
                break;
            }
        }
        return value;
    }

    double factor()
    {
        if (++m_depth > kMaxExpressionDepth) {
            fail(ExpressionError::TooDeep);
            return 0;
        }
        const double value = unary();
        --m_depth;
        return value;
    }

    double unary()
    {
        if (take('-'))
            return -factor();
        if (take('+'))
            return factor();
        if (take('(')) {
            const double value = sum();
            if (m_result.ok() && !take(')'))
                fail(m_pos < m_text.size() ? ExpressionError::Unexpected : ExpressionError::Unbalanced);
            return value;
        }
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == '<')
            return reference();
        return number();
    }

    // Digits with at most one decimal point, read as the double nearest the
    // decimal (from_chars reads the C form whatever the locale says).
    double number()
    {
        const size_t start = m_pos;
        bool digits = false, point = false;
        for (; m_pos < m_text.size(); ++m_pos) {
            const char c = m_text[m_pos];
            if (c >= '0' && c <= '9')
                digits = true;
            else if (c == '.' && !point)
                point = true;
            else
                break;
        }
        if (!digits) {
            m_pos = start;
            fail(m_pos < m_text.size() && m_text[m_pos] == ')' ? ExpressionError::Unbalanced
                                                                : ExpressionError::Unexpected);
            return 0;
        }
        double value = 0;
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
        if (error == std::errc::result_out_of_range) {
            m_pos = start;
            fail(ExpressionError::NotFinite);
            return 0;
        }
        if (error != std::errc() || end != last) {
            m_pos = start;
            fail(ExpressionError::Unexpected);
            return 0;
        }
        return value;
    }

    // "<...>[digits]"
    double reference()
    {
        const size_t start = m_pos;
        const size_t close = m_text.find('>', start);
        size_t end = close == std::string::npos ? close : m_text.find(']', close);
        if (close == std::string::npos || end == std::string::npos || close + 1 >= m_text.size() ||
            m_text[close + 1] != '[') {
            fail(ExpressionError::Unexpected);
            return 0;
        }
        m_pos = end + 1;
        const std::string whole = m_text.substr(start, m_pos - start);
        const std::optional<double> value = m_resolve ? m_resolve(whole) : std::nullopt;
        if (!value) {
            m_pos = start;
            fail(ExpressionError::NoValue);
            m_result.reference = whole;
            return 0;
        }
        return *value;
    }

    const std::string& m_text;
    const ReferenceResolver& m_resolve;
    size_t m_pos = 0;
    int m_depth = 0;
    ExpressionResult m_result;
};

} // namespace

ExpressionResult evaluateExpression(const std::string& text, const ReferenceResolver& resolve)
{
    return ExpressionParser(text, resolve).run();
}

std::string expressionErrorText(const ExpressionResult& r, bool chinese)
{
    const std::string at = std::to_string(r.position + 1);
    switch (r.error) {
    case ExpressionError::None: return std::string();
    case ExpressionError::Empty: return chinese ? "表达式为空" : "the expression is empty";
    case ExpressionError::Unexpected:
        return chinese ? "第" + at + "个字符处表达式无效" : "the expression is not valid at character " + at;
    case ExpressionError::Unbalanced:
        return chinese ? "第" + at + "个字符处括号不成对" : "a parenthesis has no partner at character " + at;
    case ExpressionError::TooDeep: return chinese ? "括号嵌套过深" : "the parentheses nest too deeply";
    case ExpressionError::NoValue:
        return chinese ? r.reference + " 本次无值" : r.reference + " has no value this run";
    case ExpressionError::DivisionByZero:
        return chinese ? "第" + at + "个字符处除数为零" : "division by zero at character " + at;
    case ExpressionError::NotFinite: return chinese ? "结果超出数值范围" : "the result is out of range";
    }
    return std::string();
}

} // namespace camsim
