#include "SwissKnifeFormula.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

namespace proptree {
namespace {

// Nested parentheses and unary operators recurse; a hostile formula must not
// exhaust the stack.
constexpr int kMaxFormulaNesting = 200;

class FormulaParser {
public:
    FormulaParser(const std::string& text, const std::map<std::string, int64_t>& variables)
        : m_text(text), m_variables(variables)
    {
    }

    bool Parse(int64_t* value)
    {
        int64_t result = 0;
        if (!Choice(&result))
            return false;
        SkipSpace();
        if (m_pos != m_text.size())
            return false;
        *value = result;
        return true;
    }

private:
    void SkipSpace()
    {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }
    bool Take(const char* token)
    {
        SkipSpace();
        const std::string t(token);
        if (m_text.compare(m_pos, t.size(), t) != 0)
            return false;
        m_pos += t.size();
        return true;
    }
    // Takes an operator unless it is the start of a longer one.
    bool TakeOnly(const char* token, const char* unlessFollowedBy)
    {
        SkipSpace();
        const std::string t(token);
        if (m_text.compare(m_pos, t.size(), t) != 0)
            return false;
        const size_t next = m_pos + t.size();
        if (next < m_text.size() && std::string(unlessFollowedBy).find(m_text[next]) != std::string::npos)
            return false;
        m_pos = next;
        return true;
    }

    bool Choice(int64_t* v)
    {
        if (++m_depth > kMaxFormulaNesting) {
            --m_depth;
            return false;
        }
        bool ok = Binary(0, v);
        if (ok && Take("?")) {
            int64_t a = 0, b = 0;
            ok = Choice(&a) && Take(":") && Choice(&b);
            if (ok)
                *v = *v ? a : b;
        }
        --m_depth;
        return ok;
    }
    // Binary operators from the loosest binding level to the tightest; within
    // a level the first matching token wins.
    struct BinaryOperator {
        const char* token;
        const char* unlessFollowedBy;
        bool (*apply)(int64_t left, int64_t right, int64_t* result);
    };
    static uint64_t U(int64_t v) { return static_cast<uint64_t>(v); }
    static const std::vector<std::vector<BinaryOperator>>& Levels()
    {
        static const std::vector<std::vector<BinaryOperator>> levels = {
            {{"||", "", [](int64_t a, int64_t b, int64_t* r) { return *r = (a || b), true; }}},
            {{"&&", "", [](int64_t a, int64_t b, int64_t* r) { return *r = (a && b), true; }}},
            {{"|", "|", [](int64_t a, int64_t b, int64_t* r) { return *r = a | b, true; }}},
            {{"^", "", [](int64_t a, int64_t b, int64_t* r) { return *r = a ^ b, true; }}},
            {{"&", "&", [](int64_t a, int64_t b, int64_t* r) { return *r = a & b, true; }}},
            {{"<>", "", [](int64_t a, int64_t b, int64_t* r) { return *r = a != b, true; }},
             {"=", "", [](int64_t a, int64_t b, int64_t* r) { return *r = a == b, true; }}},
            {{"<=", "", [](int64_t a, int64_t b, int64_t* r) { return *r = a <= b, true; }},
             {">=", "", [](int64_t a, int64_t b, int64_t* r) { return *r = a >= b, true; }},
             {"<", "<>", [](int64_t a, int64_t b, int64_t* r) { return *r = a < b, true; }},
             {">", ">", [](int64_t a, int64_t b, int64_t* r) { return *r = a > b, true; }}},
            {{"<<", "", [](int64_t a, int64_t b, int64_t* r) { return b >= 0 && b < 64 && (*r = static_cast<int64_t>(U(a) << b), true); }},
             {">>", "", [](int64_t a, int64_t b, int64_t* r) { return b >= 0 && b < 64 && (*r = a >> b, true); }}},
            {{"+", "", [](int64_t a, int64_t b, int64_t* r) { return *r = static_cast<int64_t>(U(a) + U(b)), true; }},
             {"-", "", [](int64_t a, int64_t b, int64_t* r) { return *r = static_cast<int64_t>(U(a) - U(b)), true; }}},
            {{"*", "*", [](int64_t a, int64_t b, int64_t* r) { return *r = static_cast<int64_t>(U(a) * U(b)), true; }},
             {"/", "", [](int64_t a, int64_t b, int64_t* r) { return Divisible(a, b) && (*r = a / b, true); }},
             {"%", "", [](int64_t a, int64_t b, int64_t* r) { return Divisible(a, b) && (*r = a % b, true); }}},
        };
        return levels;
    }
    static bool Divisible(int64_t a, int64_t b) { return b != 0 && !(b == -1 && a == INT64_MIN); }

    bool Binary(size_t level, int64_t* v)
    {
        if (level == Levels().size())
            return Power(v);
        if (!Binary(level + 1, v))
            return false;
        for (;;) {
            const BinaryOperator* taken = nullptr;
            for (const BinaryOperator& op : Levels()[level]) {
                if (TakeOnly(op.token, op.unlessFollowedBy)) {
                    taken = &op;
                    break;
                }
            }
            if (taken == nullptr)
                return true;
            int64_t right = 0;
            if (!Binary(level + 1, &right) || !taken->apply(*v, right, v))
                return false;
        }
    }
    bool Power(int64_t* v)
    {
        if (!Unary(v))
            return false;
        if (!Take("**"))
            return true;
        int64_t exponent = 0;
        if (!Power(&exponent) || exponent < 0)
            return false;
        uint64_t result = 1;
        for (int64_t i = 0; i < exponent && i < 64; ++i)
            result *= static_cast<uint64_t>(*v);
        *v = static_cast<int64_t>(result);
        return true;
    }
    bool Unary(int64_t* v)
    {
        if (++m_depth > kMaxFormulaNesting) {
            --m_depth;
            return false;
        }
        bool ok;
        if (Take("-")) {
            ok = Unary(v);
            *v = static_cast<int64_t>(0 - static_cast<uint64_t>(*v));
        } else if (Take("+")) {
            ok = Unary(v);
        } else if (Take("~")) {
            ok = Unary(v);
            *v = ~*v;
        } else if (Take("!")) {
            ok = Unary(v);
            *v = !*v;
        } else {
            ok = Primary(v);
        }
        --m_depth;
        return ok;
    }
    bool Primary(int64_t* v)
    {
        SkipSpace();
        if (Take("(")) {
            return Choice(v) && Take(")");
        }
        if (m_pos >= m_text.size())
            return false;
        const char c = m_text[m_pos];
        if (std::isdigit(static_cast<unsigned char>(c)))
            return Number(v);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
            return Name(v);
        return false;
    }
    bool Number(int64_t* v)
    {
        const char* start = m_text.c_str() + m_pos;
        char* end = nullptr;
        const bool hex = m_text.compare(m_pos, 2, "0x") == 0 || m_text.compare(m_pos, 2, "0X") == 0;
        *v = static_cast<int64_t>(std::strtoull(start, &end, hex ? 16 : 10));
        if (end == start)
            return false;
        m_pos += static_cast<size_t>(end - start);
        return true;
    }
    bool Name(int64_t* v)
    {
        const size_t start = m_pos;
        while (m_pos < m_text.size() &&
               (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_' || m_text[m_pos] == '.'))
            ++m_pos;
        const std::string name = m_text.substr(start, m_pos - start);
        if (Take("(")) {
            int64_t argument = 0;
            if (!Choice(&argument) || !Take(")"))
                return false;
            if (name == "ABS")
                *v = argument < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(argument)) : argument;
            else if (name == "SGN")
                *v = argument > 0 ? 1 : (argument < 0 ? -1 : 0);
            else if (name == "NEG")
                *v = static_cast<int64_t>(0 - static_cast<uint64_t>(argument));
            else
                return false;
            return true;
        }
        const auto found = m_variables.find(name);
        if (found == m_variables.end())
            return false;
        *v = found->second;
        return true;
    }

    const std::string& m_text;
    const std::map<std::string, int64_t>& m_variables;
    size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

bool EvaluateFormula(const std::string& formula, const std::map<std::string, int64_t>& variables, int64_t* value)
{
    return FormulaParser(formula, variables).Parse(value);
}

} // namespace proptree
