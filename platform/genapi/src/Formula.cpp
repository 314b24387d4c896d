// Running the postfix program in integer or float arithmetic.
#include "Formula.h"

#include "Numbers.h"
#include "genapi/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lotqr::genapi {

namespace {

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

std::vector<size_t> Formula::Variables() const
{
    std::vector<size_t> indices;
    for (const Instruction& i : program_)
        if (i.op == Op::Variable && std::find(indices.begin(), indices.end(), static_cast<size_t>(i.integer)) == indices.end())
            indices.push_back(static_cast<size_t>(i.integer));
    return indices;
}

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
