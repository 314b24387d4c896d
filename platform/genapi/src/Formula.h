#pragma once
// The expression language of SwissKnife, IntSwissKnife and the converters:
// parsed once into a postfix program, then evaluated on a value stack without
// recursion. Integer arithmetic works on int64 (wrapping, checked division),
// float arithmetic on double. Variables are numbered by the caller's lookup.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lotqr::genapi {

enum class Arithmetic { Integer, Float };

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

    // Throws RuntimeException for an integer division by zero.
    int64_t EvaluateInteger(const Reader<int64_t>& read) const;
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
