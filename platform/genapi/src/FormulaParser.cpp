// Text to postfix program: the lexer and the recursive-descent parser.
#include "Formula.h"

#include "Numbers.h"
#include "genapi/Exceptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lotqr::genapi {

// Named rather than anonymous: the parser below, a friend of Formula and so
// of outside linkage, holds a lexer and a token.
namespace formula_text {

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
            if (op[0] == c && text_.compare(pos_, std::char_traits<char>::length(op), op) == 0) {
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

} // namespace formula_text

namespace {

// Deep enough for any real description, shallow enough for any stack.
constexpr int kMaxFormulaNesting = 200;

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
    using Lexer = formula_text::Lexer;
    using Token = formula_text::Token;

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
            if (++parser_.depth_ > kMaxFormulaNesting)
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
    // Each precedence level asks for its operators: most differ in the first character.
    bool IsOperator(const char* op) const
    {
        return current_.kind == Token::Operator && current_.text[0] == op[0] && current_.text == op;
    }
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


} // namespace lotqr::genapi
