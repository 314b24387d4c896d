#include "Formula.h"

#include "Numbers.h"
#include "genapi/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <limits>

namespace lotqr::genapi {

namespace {

// Deep enough for any real description, shallow enough for any stack.
constexpr int kMaxNesting = 200;

int64_t WrapAdd(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t WrapSub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
int64_t WrapMul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

int64_t IntegerPower(int64_t base, int64_t exponent)
{
    if (exponent < 0) {
        if (base == 1)
            return 1;
        if (base == -1)
            return (exponent % 2 == 0) ? 1 : -1;
        if (base == 0)
            throw RuntimeException("Formula: zero raised to a negative power");
        return 0;
    }
    int64_t result = 1;
    while (exponent > 0) {
        if (exponent & 1)
            result = WrapMul(result, base);
        base = WrapMul(base, base);
        exponent >>= 1;
    }
    return result;
}

int64_t ShiftLeft(int64_t a, int64_t count)
{
    if (count < 0 || count >= 64)
        return 0;
    return static_cast<int64_t>(static_cast<uint64_t>(a) << count);
}

int64_t ShiftRight(int64_t a, int64_t count)
{
    if (count < 0)
        return 0;
    if (count >= 64)
        return a < 0 ? -1 : 0;
    return a >> count;
}

struct Token {
    enum Kind { End, Number, Name, Operator } kind = End;
    std::string text;
    int64_t integer = 0;
    double real = 0;
    bool isReal = false;
};

const char* const kOperators[] = {"**", "<<", ">>", "<=", ">=", "<>", "&&", "||", "+", "-", "*", "/", "%",
                                  "&",  "|",  "^",  "~",  "!",  "=",  "<",  ">",  "?", ":", "(", ")", ","};

class Lexer {
public:
    explicit Lexer(const std::string& text) : text_(text) {}

    Token Next()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        Token token;
        if (pos_ >= text_.size())
            return token;
        const char c = text_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]))))
            return ReadNumber();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t end = pos_ + 1;
            while (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_' || text_[end] == '.'))
                ++end;
            token.kind = Token::Name;
            token.text = text_.substr(pos_, end - pos_);
            pos_ = end;
            return token;
        }
        for (const char* op : kOperators) {
            if (text_.compare(pos_, std::char_traits<char>::length(op), op) == 0) {
                token.kind = Token::Operator;
                token.text = op;
                pos_ += token.text.size();
                return token;
            }
        }
        throw PropertyException("Formula '" + text_ + "': unexpected character '" + std::string(1, c) + "'");
    }

private:
    Token ReadNumber()
    {
        Token token;
        token.kind = Token::Number;
        const char* begin = text_.c_str() + pos_;
        char* end = nullptr;
        if (begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
            errno = 0;
            token.integer = static_cast<int64_t>(std::strtoull(begin + 2, &end, 16));
            if (end == begin + 2 || errno == ERANGE)
                throw PropertyException("Formula '" + text_ + "': bad hexadecimal number");
            token.real = static_cast<double>(static_cast<uint64_t>(token.integer));
        } else {
            size_t length = std::strspn(begin, "0123456789");
            const bool isReal = begin[length] == '.' || begin[length] == 'e' || begin[length] == 'E';
            if (isReal) {
                token.real = std::strtod(begin, &end);
                token.integer = SaturatingInteger(token.real);
                token.isReal = true;
            } else {
                errno = 0;
                token.integer = static_cast<int64_t>(std::strtoull(begin, &end, 10));
                if (errno == ERANGE)
                    throw PropertyException("Formula '" + text_ + "': number too large");
                token.real = static_cast<double>(static_cast<uint64_t>(token.integer));
            }
        }
        if (std::isalpha(static_cast<unsigned char>(*end)) || *end == '_')
            throw PropertyException("Formula '" + text_ + "': bad number");
        token.text.assign(begin, static_cast<size_t>(end - begin));
        pos_ += static_cast<size_t>(end - begin);
        return token;
    }

    const std::string& text_;
    size_t pos_ = 0;
};

struct FunctionSpec {
    const char* name;
    Formula::Op op;
};

const FunctionSpec kFunctions[] = {
    {"SGN", Formula::Op::Sgn},     {"NEG", Formula::Op::Neg},     {"ABS", Formula::Op::Abs},
    {"EXP", Formula::Op::Exp},     {"LN", Formula::Op::Ln},       {"LG", Formula::Op::Lg},
    {"SQRT", Formula::Op::Sqrt},   {"TRUNC", Formula::Op::Trunc}, {"FLOOR", Formula::Op::Floor},
    {"CEIL", Formula::Op::Ceil},   {"ROUND", Formula::Op::Round}, {"SIN", Formula::Op::Sin},
    {"COS", Formula::Op::Cos},     {"TAN", Formula::Op::Tan},     {"ASIN", Formula::Op::Asin},
    {"ACOS", Formula::Op::Acos},   {"ATAN", Formula::Op::Atan},
};

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    const size_t n = std::char_traits<char>::length(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return true;
}

} // namespace

// Recursive descent over the precedence levels; binary levels loop, so only
// parentheses, unary chains and ternaries nest, and those are counted.
class FormulaParser {
public:
    FormulaParser(Formula& formula, const Formula::Lookup& lookup)
        : formula_(formula), lookup_(lookup), lexer_(formula.text_)
    {
        Advance();
    }

    void ParseAll()
    {
        ParseTernary();
        if (current_.kind != Token::End)
            Fail("unexpected '" + current_.text + "'");
    }

private:
    using Op = Formula::Op;

    class Nesting {
    public:
        explicit Nesting(FormulaParser& parser) : parser_(parser)
        {
            if (++parser_.depth_ > kMaxNesting)
                parser_.Fail("nested too deeply");
        }
        ~Nesting() { --parser_.depth_; }

    private:
        FormulaParser& parser_;
    };

    [[noreturn]] void Fail(const std::string& why) const
    {
        throw PropertyException("Formula '" + formula_.text_ + "': " + why);
    }

    void Advance() { current_ = lexer_.Next(); }
    bool IsOperator(const char* op) const { return current_.kind == Token::Operator && current_.text == op; }
    void Expect(const char* op)
    {
        if (!IsOperator(op))
            Fail(std::string("expected '") + op + "'");
        Advance();
    }

    size_t Emit(Op op, int64_t integer = 0, double real = 0)
    {
        formula_.program_.push_back({op, integer, real});
        return formula_.program_.size() - 1;
    }
    void PatchHere(size_t jump) { formula_.program_[jump].integer = static_cast<int64_t>(formula_.program_.size()); }

    void ParseTernary()
    {
        Nesting nesting(*this);
        ParseLogicalOr();
        if (!IsOperator("?"))
            return;
        Advance();
        const size_t toElse = Emit(Op::JumpIfFalse);
        ParseTernary();
        const size_t toEnd = Emit(Op::Jump);
        Expect(":");
        PatchHere(toElse);
        ParseTernary();
        PatchHere(toEnd);
    }

    void ParseLogicalOr()
    {
        ParseLogicalAnd();
        while (IsOperator("||")) {
            Advance();
            const size_t skip = Emit(Op::JumpIfTrueKeep);
            ParseLogicalAnd();
            Emit(Op::ToBool);
            PatchHere(skip);
        }
    }

    void ParseLogicalAnd()
    {
        ParseBinary(0);
        while (IsOperator("&&")) {
            Advance();
            const size_t skip = Emit(Op::JumpIfFalseKeep);
            ParseBinary(0);
            Emit(Op::ToBool);
            PatchHere(skip);
        }
    }

    // Left-associative binary levels from loosest to tightest.
    struct Level {
        const char* ops[4];
        Op codes[4];
    };
    static constexpr int kLevels = 7;
    static const Level& LevelAt(int i)
    {
        static const Level levels[kLevels] = {
            {{"|"}, {Op::BitOr}},
            {{"^"}, {Op::BitXor}},
            {{"&"}, {Op::BitAnd}},
            {{"=", "<>"}, {Op::Eq, Op::Ne}},
            {{"<", ">", "<=", ">="}, {Op::Lt, Op::Gt, Op::Le, Op::Ge}},
            {{"<<", ">>"}, {Op::Shl, Op::Shr}},
            {{"+", "-"}, {Op::Add, Op::Sub}},
        };
        return levels[i];
    }

    void ParseBinary(int level)
    {
        if (level == kLevels) {
            ParseMultiplicative();
            return;
        }
        ParseBinary(level + 1);
        for (;;) {
            const Level& l = LevelAt(level);
            int match = -1;
            for (int i = 0; i < 4 && l.ops[i]; ++i)
                if (IsOperator(l.ops[i]))
                    match = i;
            if (match < 0)
                return;
            Advance();
            ParseBinary(level + 1);
            Emit(l.codes[match]);
        }
    }

    void ParseMultiplicative()
    {
        ParseUnary();
        for (;;) {
            Op op;
            if (IsOperator("*"))
                op = Op::Mul;
            else if (IsOperator("/"))
                op = Op::Div;
            else if (IsOperator("%"))
                op = Op::Mod;
            else
                return;
            Advance();
            ParseUnary();
            Emit(op);
        }
    }

    void ParseUnary()
    {
        Nesting nesting(*this);
        Op op;
        if (IsOperator("-"))
            op = Op::Neg;
        else if (IsOperator("+"))
            op = Op::Plus;
        else if (IsOperator("~"))
            op = Op::BitNot;
        else if (IsOperator("!"))
            op = Op::LogicalNot;
        else {
            ParsePower();
            return;
        }
        Advance();
        ParseUnary();
        Emit(op);
    }

    // '**' binds tighter than unary minus on its left and is right-associative.
    void ParsePower()
    {
        ParsePrimary();
        if (IsOperator("**")) {
            Advance();
            ParseUnary();
            Emit(Op::Pow);
        }
    }

    void ParsePrimary()
    {
        if (current_.kind == Token::Number) {
            Emit(Op::Constant, current_.integer, current_.real);
            Advance();
            return;
        }
        if (IsOperator("(")) {
            Advance();
            ParseTernary();
            Expect(")");
            return;
        }
        if (current_.kind != Token::Name)
            Fail(current_.kind == Token::End ? "unexpected end" : "unexpected '" + current_.text + "'");
        const std::string name = current_.text;
        Advance();
        if (auto index = lookup_(name)) {
            Emit(Op::Variable, static_cast<int64_t>(*index));
            return;
        }
        if (EqualsIgnoringCase(name, "PI")) {
            Emit(Op::Constant, 3, M_PI);
            return;
        }
        if (EqualsIgnoringCase(name, "E")) {
            Emit(Op::Constant, 2, M_E);
            return;
        }
        for (const FunctionSpec& f : kFunctions) {
            if (!EqualsIgnoringCase(name, f.name))
                continue;
            Expect("(");
            ParseTernary();
            Op op = f.op;
            if (f.op == Op::Round && IsOperator(",")) {
                Advance();
                ParseTernary();
                op = Op::RoundTo;
            }
            Expect(")");
            Emit(op);
            return;
        }
        Fail("unknown name '" + name + "'");
    }

    Formula& formula_;
    const Formula::Lookup& lookup_;
    Lexer lexer_;
    Token current_;
    int depth_ = 0;
};

Formula Formula::Parse(const std::string& text, Arithmetic arithmetic, const Lookup& lookup)
{
    Formula formula;
    formula.arithmetic_ = arithmetic;
    formula.text_ = text;
    FormulaParser(formula, lookup).ParseAll();
    return formula;
}

std::vector<size_t> Formula::Variables() const
{
    std::vector<size_t> indices;
    for (const Instruction& i : program_)
        if (i.op == Op::Variable && std::find(indices.begin(), indices.end(), static_cast<size_t>(i.integer)) == indices.end())
            indices.push_back(static_cast<size_t>(i.integer));
    return indices;
}

namespace {

// Operations whose meaning differs between the two arithmetics.
struct IntegerOps {
    using T = int64_t;
    static T FromConstant(const Formula::Instruction& i) { return i.integer; }
    static int64_t Bits(T v) { return v; }
    static T FromBits(int64_t v) { return v; }
    static T FromReal(double v) { return SaturatingInteger(v); }
    static double Real(T v) { return static_cast<double>(v); }
    static T Neg(T a) { return WrapSub(0, a); }
    static T Add(T a, T b) { return WrapAdd(a, b); }
    static T Sub(T a, T b) { return WrapSub(a, b); }
    static T Mul(T a, T b) { return WrapMul(a, b); }
    static T Div(T a, T b)
    {
        if (b == 0)
            throw RuntimeException("Formula: integer division by zero");
        if (b == -1)
            return Neg(a);
        return a / b;
    }
    static T Mod(T a, T b)
    {
        if (b == 0)
            throw RuntimeException("Formula: integer modulo by zero");
        if (b == -1)
            return 0;
        return a % b;
    }
    static T Pow(T a, T b) { return IntegerPower(a, b); }
    static T Abs(T a) { return a < 0 ? Neg(a) : a; }
    static T Rounded(double v) { return SaturatingInteger(std::round(v)); }
};

struct FloatOps {
    using T = double;
    static T FromConstant(const Formula::Instruction& i) { return i.real; }
    static int64_t Bits(T v) { return SaturatingInteger(v); }
    static T FromBits(int64_t v) { return static_cast<double>(v); }
    static T FromReal(double v) { return v; }
    static double Real(T v) { return v; }
    static T Neg(T a) { return -a; }
    static T Add(T a, T b) { return a + b; }
    static T Sub(T a, T b) { return a - b; }
    static T Mul(T a, T b) { return a * b; }
    static T Div(T a, T b) { return a / b; }
    static T Mod(T a, T b) { return std::fmod(a, b); }
    static T Pow(T a, T b) { return std::pow(a, b); }
    static T Abs(T a) { return std::fabs(a); }
    static T Rounded(double v) { return std::round(v); }
};

template <class Ops>
typename Ops::T Execute(const std::vector<Formula::Instruction>& program, const Formula::Reader<typename Ops::T>& read)
{
    using T = typename Ops::T;
    using Op = Formula::Op;
    std::vector<T> stack;
    stack.reserve(16);
    auto pop = [&stack] {
        T v = stack.back();
        stack.pop_back();
        return v;
    };
    auto unaryReal = [&](double (*f)(double)) { stack.back() = Ops::FromReal(f(Ops::Real(stack.back()))); };
    for (size_t pc = 0; pc < program.size(); ++pc) {
        const Formula::Instruction& in = program[pc];
        switch (in.op) {
        case Op::Constant: stack.push_back(Ops::FromConstant(in)); break;
        case Op::Variable: stack.push_back(read(static_cast<size_t>(in.integer))); break;
        case Op::Neg: stack.back() = Ops::Neg(stack.back()); break;
        case Op::Plus: break;
        case Op::BitNot: stack.back() = Ops::FromBits(~Ops::Bits(stack.back())); break;
        case Op::LogicalNot: stack.back() = stack.back() == 0 ? 1 : 0; break;
        case Op::ToBool: stack.back() = stack.back() != 0 ? 1 : 0; break;
        case Op::Jump: pc = static_cast<size_t>(in.integer) - 1; break;
        case Op::JumpIfFalse:
            if (pop() == 0)
                pc = static_cast<size_t>(in.integer) - 1;
            break;
        case Op::JumpIfFalseKeep:
            if (stack.back() == 0) {
                stack.back() = 0;
                pc = static_cast<size_t>(in.integer) - 1;
            } else {
                stack.pop_back();
            }
            break;
        case Op::JumpIfTrueKeep:
            if (stack.back() != 0) {
                stack.back() = 1;
                pc = static_cast<size_t>(in.integer) - 1;
            } else {
                stack.pop_back();
            }
            break;
        case Op::Sgn: stack.back() = stack.back() > 0 ? 1 : (stack.back() < 0 ? -1 : 0); break;
        case Op::Abs: stack.back() = Ops::Abs(stack.back()); break;
        case Op::Exp: unaryReal([](double x) { return std::exp(x); }); break;
        case Op::Ln: unaryReal([](double x) { return std::log(x); }); break;
        case Op::Lg: unaryReal([](double x) { return std::log10(x); }); break;
        case Op::Sqrt: unaryReal([](double x) { return std::sqrt(x); }); break;
        case Op::Trunc: unaryReal([](double x) { return std::trunc(x); }); break;
        case Op::Floor: unaryReal([](double x) { return std::floor(x); }); break;
        case Op::Ceil: unaryReal([](double x) { return std::ceil(x); }); break;
        case Op::Round: stack.back() = Ops::Rounded(Ops::Real(stack.back())); break;
        case Op::Sin: unaryReal([](double x) { return std::sin(x); }); break;
        case Op::Cos: unaryReal([](double x) { return std::cos(x); }); break;
        case Op::Tan: unaryReal([](double x) { return std::tan(x); }); break;
        case Op::Asin: unaryReal([](double x) { return std::asin(x); }); break;
        case Op::Acos: unaryReal([](double x) { return std::acos(x); }); break;
        case Op::Atan: unaryReal([](double x) { return std::atan(x); }); break;
        default: {
            const T b = pop();
            T& a = stack.back();
            switch (in.op) {
            case Op::Add: a = Ops::Add(a, b); break;
            case Op::Sub: a = Ops::Sub(a, b); break;
            case Op::Mul: a = Ops::Mul(a, b); break;
            case Op::Div: a = Ops::Div(a, b); break;
            case Op::Mod: a = Ops::Mod(a, b); break;
            case Op::Pow: a = Ops::Pow(a, b); break;
            case Op::BitAnd: a = Ops::FromBits(Ops::Bits(a) & Ops::Bits(b)); break;
            case Op::BitOr: a = Ops::FromBits(Ops::Bits(a) | Ops::Bits(b)); break;
            case Op::BitXor: a = Ops::FromBits(Ops::Bits(a) ^ Ops::Bits(b)); break;
            case Op::Shl: a = Ops::FromBits(ShiftLeft(Ops::Bits(a), Ops::Bits(b))); break;
            case Op::Shr: a = Ops::FromBits(ShiftRight(Ops::Bits(a), Ops::Bits(b))); break;
            case Op::Eq: a = a == b ? 1 : 0; break;
            case Op::Ne: a = a != b ? 1 : 0; break;
            case Op::Lt: a = a < b ? 1 : 0; break;
            case Op::Gt: a = a > b ? 1 : 0; break;
            case Op::Le: a = a <= b ? 1 : 0; break;
            case Op::Ge: a = a >= b ? 1 : 0; break;
            case Op::RoundTo: {
                const double scale = std::pow(10.0, Ops::Real(b));
                a = Ops::FromReal(std::round(Ops::Real(a) * scale) / scale);
                break;
            }
            default: break;
            }
        }
        }
    }
    return stack.back();
}

} // namespace

int64_t Formula::EvaluateInteger(const Reader<int64_t>& read) const
{
    if (program_.empty())
        throw LogicalErrorException("Formula evaluated before it was parsed");
    return Execute<IntegerOps>(program_, read);
}

double Formula::EvaluateFloat(const Reader<double>& read) const
{
    if (program_.empty())
        throw LogicalErrorException("Formula evaluated before it was parsed");
    return Execute<FloatOps>(program_, read);
}

} // namespace lotqr::genapi
