#pragma once
// The expression language of SwissKnife, IntSwissKnife and the converters:
// parsed once into a postfix program, then evaluated on a value stack without
// recursion. Integer arithmetic works on int64 (wrapping, checked division)
// until a fractional literal or constant comes in: from there that part of
// the formula is computed in double, and the result is cut toward zero.
// Float arithmetic works on double. Variables are numbered by the caller's
// lookup.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lotqr::genapi {

enum class Arithmetic { Integer, Float };

// What integer arithmetic does when a sum, difference or product leaves
// int64: wrap, as a value's formula does, or stop at the nearest end, as a
// range computed from a value's extremes must.
enum class Overflow { Wrap, Saturate };

// A number of integer arithmetic: an integer, or a real that a fraction
// brought in.
class FormulaNumber {
public:
    FormulaNumber(int64_t integer = 0) : integer_(integer) {}
    static FormulaNumber Real(double value);
    // A literal or constant: real only when it has a fraction.
    static FormulaNumber Constant(int64_t integer, double real);

    bool IsReal() const { return isReal_; }
    // Toward zero, saturating.
    int64_t ToInteger() const;
    double ToReal() const { return isReal_ ? real_ : static_cast<double>(integer_); }

private:
    int64_t integer_ = 0;
    double real_ = 0;
    bool isReal_ = false;
};

class Formula {
public:
    // Maps a variable name to the caller's index, or nullopt when unknown.
    using Lookup = std::function<std::optional<size_t>(const std::string& name)>;
    template <class T>
    using Reader = std::function<T(size_t index)>;

    // Throws PropertyException for a malformed text or an unknown name.
    static Formula Parse(const std::string& text, Arithmetic arithmetic, const Lookup& lookup);

    Formula() = default;
    Arithmetic GetArithmetic() const { return arithmetic_; }
    const std::string& GetText() const { return text_; }
    // The variable indices the program reads, each once.
    std::vector<size_t> Variables() const;

    // Throws RuntimeException for a division by zero.
    int64_t EvaluateInteger(const Reader<FormulaNumber>& read, Overflow overflow = Overflow::Wrap) const;
    // The same before the result is cut to an integer (a named expression's
    // value, which later formulas read with its fraction).
    FormulaNumber EvaluateNumber(const Reader<FormulaNumber>& read, Overflow overflow = Overflow::Wrap) const;
    double EvaluateFloat(const Reader<double>& read) const;

    enum class Op : uint8_t {
        Constant, Variable,
        Neg, Plus, BitNot, LogicalNot,
        Add, Sub, Mul, Div, Mod, Pow,
        BitAnd, BitOr, BitXor, Shl, Shr,
        Eq, Ne, Lt, Gt, Le, Ge,
        Jump, JumpIfFalse, JumpIfFalseKeep, JumpIfTrueKeep, ToBool,
        Sgn, Abs, Exp, Ln, Lg, Sqrt, Trunc, Floor, Ceil, Round, RoundTo,
        Sin, Cos, Tan, Asin, Acos, Atan,
    };
    struct Instruction {
        Op op;
        int64_t integer = 0;  // constant, variable index or jump target
        double real = 0;
    };

private:
    Arithmetic arithmetic_ = Arithmetic::Float;
    std::string text_;
    std::vector<Instruction> program_;
    friend class FormulaParser;
};

} // namespace lotqr::genapi
