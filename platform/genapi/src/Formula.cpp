// Running the postfix program in integer or float arithmetic.
#include "Formula.h"

#include "Numbers.h"
#include "genapi/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lotqr::genapi {

namespace {

constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

int64_t WrapAdd(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t WrapSub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
int64_t WrapMul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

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

// int64 arithmetic that wraps or saturates, as asked.
class Int64Arithmetic {
public:
    explicit Int64Arithmetic(Overflow overflow) : saturate_(overflow == Overflow::Saturate) {}

    int64_t Add(int64_t a, int64_t b) const
    {
        int64_t r;
        if (!__builtin_add_overflow(a, b, &r) || !saturate_)
            return WrapAdd(a, b);
        return b > 0 ? kInt64Max : kInt64Min;
    }
    int64_t Sub(int64_t a, int64_t b) const
    {
        int64_t r;
        if (!__builtin_sub_overflow(a, b, &r) || !saturate_)
            return WrapSub(a, b);
        return b < 0 ? kInt64Max : kInt64Min;
    }
    int64_t Mul(int64_t a, int64_t b) const
    {
        int64_t r;
        if (!__builtin_mul_overflow(a, b, &r) || !saturate_)
            return WrapMul(a, b);
        return (a < 0) != (b < 0) ? kInt64Min : kInt64Max;
    }
    int64_t Neg(int64_t a) const { return Sub(0, a); }
    int64_t Div(int64_t a, int64_t b) const
    {
        if (b == 0)
            throw RuntimeException("Formula: integer division by zero");
        if (b == -1)
            return Neg(a);
        return a / b;
    }
    int64_t Mod(int64_t a, int64_t b) const
    {
        if (b == 0)
            throw RuntimeException("Formula: integer modulo by zero");
        if (b == -1)
            return 0;
        return a % b;
    }
    int64_t Pow(int64_t base, int64_t exponent) const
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
                result = Mul(result, base);
            exponent >>= 1;
            if (exponent > 0)
                base = Mul(base, base);
        }
        return result;
    }
    int64_t Abs(int64_t a) const { return a < 0 ? Neg(a) : a; }

private:
    bool saturate_;
};

// Integer arithmetic over FormulaNumber: integers meet integers in int64;
// a real on either side makes the step real.
class NumberOps {
public:
    using T = FormulaNumber;
    explicit NumberOps(Overflow overflow) : int64_(overflow) {}

    static T FromConstant(const Formula::Instruction& i) { return T::Constant(i.integer, i.real); }
    static T FromBool(bool b) { return T(b ? 1 : 0); }
    static bool IsTrue(const T& v) { return v.IsReal() ? v.ToReal() != 0 : v.ToInteger() != 0; }
    static int64_t Bits(const T& v) { return v.ToInteger(); }
    static T FromBits(int64_t v) { return T(v); }
    // A function of one number: an integer argument gives an integer, as
    // it always has; a real one keeps the fraction.
    static T Apply(const T& v, double (*f)(double))
    {
        const double r = f(v.ToReal());
        return v.IsReal() ? T::Real(r) : T(SaturatingInteger(r));
    }
    static T RoundTo(const T& v, const T& digits)
    {
        const double scale = std::pow(10.0, digits.ToReal());
        const double r = std::round(v.ToReal() * scale) / scale;
        return v.IsReal() ? T::Real(r) : T(SaturatingInteger(r));
    }
    static int Sign(const T& v)
    {
        if (v.IsReal())
            return v.ToReal() > 0 ? 1 : (v.ToReal() < 0 ? -1 : 0);
        return v.ToInteger() > 0 ? 1 : (v.ToInteger() < 0 ? -1 : 0);
    }
    static int Compare(const T& a, const T& b)
    {
        if (a.IsReal() || b.IsReal())
            return a.ToReal() < b.ToReal() ? -1 : (a.ToReal() > b.ToReal() ? 1 : (a.ToReal() == b.ToReal() ? 0 : 2));
        return a.ToInteger() < b.ToInteger() ? -1 : (a.ToInteger() > b.ToInteger() ? 1 : 0);
    }

    T Neg(const T& a) const { return a.IsReal() ? T::Real(-a.ToReal()) : T(int64_.Neg(a.ToInteger())); }
    T Abs(const T& a) const { return a.IsReal() ? T::Real(std::fabs(a.ToReal())) : T(int64_.Abs(a.ToInteger())); }
    T Add(const T& a, const T& b) const
    {
        return Both(a, b) ? T(int64_.Add(a.ToInteger(), b.ToInteger())) : T::Real(a.ToReal() + b.ToReal());
    }
    T Sub(const T& a, const T& b) const
    {
        return Both(a, b) ? T(int64_.Sub(a.ToInteger(), b.ToInteger())) : T::Real(a.ToReal() - b.ToReal());
    }
    T Mul(const T& a, const T& b) const
    {
        return Both(a, b) ? T(int64_.Mul(a.ToInteger(), b.ToInteger())) : T::Real(a.ToReal() * b.ToReal());
    }
    T Div(const T& a, const T& b) const
    {
        if (Both(a, b))
            return T(int64_.Div(a.ToInteger(), b.ToInteger()));
        if (b.ToReal() == 0)
            throw RuntimeException("Formula: division by zero");
        return T::Real(a.ToReal() / b.ToReal());
    }
    T Mod(const T& a, const T& b) const
    {
        if (Both(a, b))
            return T(int64_.Mod(a.ToInteger(), b.ToInteger()));
        if (b.ToReal() == 0)
            throw RuntimeException("Formula: modulo by zero");
        return T::Real(std::fmod(a.ToReal(), b.ToReal()));
    }
    T Pow(const T& a, const T& b) const
    {
        return Both(a, b) ? T(int64_.Pow(a.ToInteger(), b.ToInteger())) : T::Real(std::pow(a.ToReal(), b.ToReal()));
    }

private:
    static bool Both(const T& a, const T& b) { return !a.IsReal() && !b.IsReal(); }
    Int64Arithmetic int64_;
};

struct FloatOps {
    using T = double;
    static T FromConstant(const Formula::Instruction& i) { return i.real; }
    static T FromBool(bool b) { return b ? 1 : 0; }
    static bool IsTrue(T v) { return v != 0; }
    static int64_t Bits(T v) { return SaturatingInteger(v); }
    static T FromBits(int64_t v) { return static_cast<double>(v); }
    static T Apply(T v, double (*f)(double)) { return f(v); }
    static T RoundTo(T v, T digits)
    {
        const double scale = std::pow(10.0, digits);
        return std::round(v * scale) / scale;
    }
    static int Sign(T v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
    // 2: unordered (a NaN), which no relation but <> holds for.
    static int Compare(T a, T b) { return a < b ? -1 : (a > b ? 1 : (a == b ? 0 : 2)); }
    static T Neg(T a) { return -a; }
    static T Abs(T a) { return std::fabs(a); }
    static T Add(T a, T b) { return a + b; }
    static T Sub(T a, T b) { return a - b; }
    static T Mul(T a, T b) { return a * b; }
    static T Div(T a, T b) { return a / b; }
    static T Mod(T a, T b) { return std::fmod(a, b); }
    static T Pow(T a, T b) { return std::pow(a, b); }
};

template <class Ops>
typename Ops::T Execute(const std::vector<Formula::Instruction>& program, const Formula::Reader<typename Ops::T>& read,
                        const Ops& ops)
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
    for (size_t pc = 0; pc < program.size(); ++pc) {
        const Formula::Instruction& in = program[pc];
        switch (in.op) {
        case Op::Constant: stack.push_back(Ops::FromConstant(in)); break;
        case Op::Variable: stack.push_back(read(static_cast<size_t>(in.integer))); break;
        case Op::Neg: stack.back() = ops.Neg(stack.back()); break;
        case Op::Plus: break;
        case Op::BitNot: stack.back() = Ops::FromBits(~Ops::Bits(stack.back())); break;
        case Op::LogicalNot: stack.back() = Ops::FromBool(!Ops::IsTrue(stack.back())); break;
        case Op::ToBool: stack.back() = Ops::FromBool(Ops::IsTrue(stack.back())); break;
        case Op::Jump: pc = static_cast<size_t>(in.integer) - 1; break;
        case Op::JumpIfFalse:
            if (!Ops::IsTrue(pop()))
                pc = static_cast<size_t>(in.integer) - 1;
            break;
        case Op::JumpIfFalseKeep:
            if (!Ops::IsTrue(stack.back())) {
                stack.back() = Ops::FromBool(false);
                pc = static_cast<size_t>(in.integer) - 1;
            } else {
                stack.pop_back();
            }
            break;
        case Op::JumpIfTrueKeep:
            if (Ops::IsTrue(stack.back())) {
                stack.back() = Ops::FromBool(true);
                pc = static_cast<size_t>(in.integer) - 1;
            } else {
                stack.pop_back();
            }
            break;
        case Op::Sgn: stack.back() = T(Ops::Sign(stack.back())); break;
        case Op::Abs: stack.back() = ops.Abs(stack.back()); break;
        case Op::Exp: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::exp(x); }); break;
        case Op::Ln: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::log(x); }); break;
        case Op::Lg: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::log10(x); }); break;
        case Op::Sqrt: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::sqrt(x); }); break;
        case Op::Trunc: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::trunc(x); }); break;
        case Op::Floor: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::floor(x); }); break;
        case Op::Ceil: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::ceil(x); }); break;
        case Op::Round: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::round(x); }); break;
        case Op::Sin: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::sin(x); }); break;
        case Op::Cos: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::cos(x); }); break;
        case Op::Tan: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::tan(x); }); break;
        case Op::Asin: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::asin(x); }); break;
        case Op::Acos: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::acos(x); }); break;
        case Op::Atan: stack.back() = Ops::Apply(stack.back(), [](double x) { return std::atan(x); }); break;
        default: {
            const T b = pop();
            T& a = stack.back();
            switch (in.op) {
            case Op::Add: a = ops.Add(a, b); break;
            case Op::Sub: a = ops.Sub(a, b); break;
            case Op::Mul: a = ops.Mul(a, b); break;
            case Op::Div: a = ops.Div(a, b); break;
            case Op::Mod: a = ops.Mod(a, b); break;
            case Op::Pow: a = ops.Pow(a, b); break;
            case Op::BitAnd: a = Ops::FromBits(Ops::Bits(a) & Ops::Bits(b)); break;
            case Op::BitOr: a = Ops::FromBits(Ops::Bits(a) | Ops::Bits(b)); break;
            case Op::BitXor: a = Ops::FromBits(Ops::Bits(a) ^ Ops::Bits(b)); break;
            case Op::Shl: a = Ops::FromBits(ShiftLeft(Ops::Bits(a), Ops::Bits(b))); break;
            case Op::Shr: a = Ops::FromBits(ShiftRight(Ops::Bits(a), Ops::Bits(b))); break;
            case Op::Eq: a = Ops::FromBool(Ops::Compare(a, b) == 0); break;
            case Op::Ne: a = Ops::FromBool(Ops::Compare(a, b) != 0); break;
            case Op::Lt: a = Ops::FromBool(Ops::Compare(a, b) == -1); break;
            case Op::Gt: a = Ops::FromBool(Ops::Compare(a, b) == 1); break;
            case Op::Le: a = Ops::FromBool(Ops::Compare(a, b) == -1 || Ops::Compare(a, b) == 0); break;
            case Op::Ge: a = Ops::FromBool(Ops::Compare(a, b) == 1 || Ops::Compare(a, b) == 0); break;
            case Op::RoundTo: a = Ops::RoundTo(a, b); break;
            default: break;
            }
        }
        }
    }
    return stack.back();
}

} // namespace

std::vector<size_t> Formula::Variables() const
{
    std::vector<size_t> indices;
    for (const Instruction& i : program_)
        if (i.op == Op::Variable && std::find(indices.begin(), indices.end(), static_cast<size_t>(i.integer)) == indices.end())
            indices.push_back(static_cast<size_t>(i.integer));
    return indices;
}

FormulaNumber FormulaNumber::Real(double value)
{
    FormulaNumber number;
    number.real_ = value;
    number.isReal_ = true;
    return number;
}

FormulaNumber FormulaNumber::Constant(int64_t integer, double real)
{
    const bool fractional = std::isfinite(real) && real != std::trunc(real);
    return fractional ? Real(real) : FormulaNumber(integer);
}

int64_t FormulaNumber::ToInteger() const
{
    return isReal_ ? SaturatingInteger(real_) : integer_;
}

int64_t Formula::EvaluateInteger(const Reader<FormulaNumber>& read, Overflow overflow) const
{
    return EvaluateNumber(read, overflow).ToInteger();
}

FormulaNumber Formula::EvaluateNumber(const Reader<FormulaNumber>& read, Overflow overflow) const
{
    if (program_.empty())
        throw LogicalErrorException("Formula evaluated before it was parsed");
    return Execute(program_, read, NumberOps(overflow));
}

double Formula::EvaluateFloat(const Reader<double>& read) const
{
    if (program_.empty())
        throw LogicalErrorException("Formula evaluated before it was parsed");
    return Execute(program_, read, FloatOps{});
}

} // namespace lotqr::genapi
