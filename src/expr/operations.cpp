/*
 * Holds the language's operators and functions in constant tables, where each operation pairs a
 * name with handlers generated from an ordinary function of doubles. Define instantiates Run once
 * with all operands loaded from memory, and once for each operand that may arrive from the
 * preceding instruction. At run time a handler computes, stores its result and calls the next
 * instruction's handler, until Return ends the chain. The lookups search the tables from the front
 * and yield pointers into them, which stay valid for the whole program.
 */
#include "expr/operations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "base/truncate.h"
#include "expr/fast_trig.h"
#include "runtime/thread/random_seed.h"

namespace {

constexpr double kEqualTolerance = 0.0001;
constexpr double kMaxTruncDecimals = 8;
constexpr double kRandomStepsPerUnit = 8192;
constexpr int64_t kRandomDrawRange = 32768;

// clang-format off
double Copy(double x) { return x; }
double Negate(double x) { return -x; }
double Not(double x) { return x == 0; }

double Add(double a, double b) { return a + b; }
double Subtract(double a, double b) { return a - b; }
double Multiply(double a, double b) { return a * b; }
// A zero divisor gives back the left operand: 7/0 is 7.
double Divide(double a, double b) { return b == 0 ? a : a / b; }
double Modulo(double a, double b) { return b == 0 ? a : a - TruncateToInt(a / b) * b; }
double Power(double a, double b) { return std::pow(a, b); }
double And(double a, double b) { return a != 0 && b != 0; }
double Or(double a, double b) { return a != 0 || b != 0; }

// These yield the difference, not 0 or 1: stored scripts use "a<b" as a distance.
double Less(double a, double b) { return b - a; }
double Greater(double a, double b) { return a - b; }

// The operand of smaller or larger magnitude, with its sign; the left one on a tie.
double Smaller(double a, double b) { return std::abs(a) > std::abs(b) ? b : a; }
double Larger(double a, double b) { return std::abs(b) > std::abs(a) ? b : a; }

double Tan(double x) { return std::tan(x); }
double Atan(double x) { return std::atan(x); }
double AbsSin(double x) { return std::abs(FastSin(x)); }
double AbsCos(double x) { return std::abs(FastCos(x)); }
double Log(double x) { return std::log(x); }
double Log10(double x) { return std::log(x) / std::numbers::ln10; }
double Abs(double x) { return std::abs(x); }
// Zero gives 1, and so does NaN.
double Sign(double x) { return x < 0 ? -1 : 1; }
double Min(double a, double b) { return a > b ? b : a; }
double Max(double a, double b) { return b > a ? b : a; }
// Both branches are computed before this runs, so a rand in the one not taken still draws. Only a
// condition above 0 counts, which suits a<b, as that yields b-a.
double If(double condition, double whenAbove, double otherwise) { return condition > 0 ? whenAbove : otherwise; }
double Equal(double a, double b) { return std::abs(a - b) < kEqualTolerance; }
double Below(double a, double b) { return a < b; }
double Above(double a, double b) { return a > b; }
double Int(double x) { return TruncateToInt(x); }
double Frac(double x) { return x - TruncateToInt(x); }
// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
double Round(double x) { return TruncateToInt(x > 0 ? x + 0.5 : x - 0.5); }
// clang-format on

double Trunc(double x, double decimals) {
    // Written as a negated range so that NaN decimals, too, return x unchanged.
    if (!(decimals >= 0 && decimals <= kMaxTruncDecimals))
        return x;
    // For trunc(3.14159,2) this scales to 314.159, keeps 314 and gives 3.14.
    const double scale = std::pow(10.0, decimals);
    return static_cast<double>(TruncateToInt64(x * scale)) / scale;
}

// One of the first |steps| multiples of 1/8192, counted from 0.
double DrawSteps(int32_t steps) {
    SeedRandomOncePerThread();
    // 64 bits hold the product even where RAND_MAX is 2^31-1. `steps` must not be 0 in the modulo,
    // which both callers rule out.
    const int64_t high = std::rand();
    const int64_t low = std::rand();
    return static_cast<double>((high * kRandomDrawRange + low) % steps) / kRandomStepsPerUnit;
}

// rand(.08) has 655 steps and yields 0 to 654/8192, about .0798. A limit too small for one step is
// returned as it is.
double Rand(double limit) {
    const int32_t steps = TruncateToInt(limit * kRandomStepsPerUnit);
    return steps == 0 ? limit : DrawSteps(steps);
}

// randn(1) draws from 16384 steps, 0 to 16383/8192, and shifts them to the range from -1 to just
// under 1.
double RandSigned(double limit) {
    const int32_t steps = TruncateToInt(2 * limit * kRandomStepsPerUnit);
    return steps == 0 ? limit : DrawSteps(steps) - limit;
}

// An index that no operand has, so a handler made with it loads them all.
constexpr size_t kNoOperand = kMaxOperands;

template <auto kFunction, size_t kChained, size_t... kOperands>
double Run(const CMathEvaluatorOpCode* self, double previousResult) {
    // With kChained 1, Add is called as Add(*operands[0], previousResult). The choice is fixed at
    // compile time.
    const double result = kFunction((kOperands == kChained ? previousResult : *self->operands[kOperands])...);
    *self->result = result;
    // The result is stored by now, as the next instruction may load it from memory. There is no
    // test for the end: the chain relies on a Return further on.
    const CMathEvaluatorOpCode* next = self + 1;
    return next->run(next, result);
}

double Return(const CMathEvaluatorOpCode*, double previousResult) {
    return previousResult;
}

// Only the function's type matters: If, with three parameters, gives the indexes 0, 1 and 2.
template <typename... Operands>
constexpr auto OperandsOf(double (*)(Operands...)) {
    return std::index_sequence_for<Operands...>();
}

// For Add, fromMemory is Run<Add, 3, 0, 1>, and chained holds Run<Add, 0, 0, 1>, Run<Add, 1, 0, 1>
// and a null for the third operand, which it lacks.
template <auto kFunction>
constexpr MathOperation Define(std::wstring_view name,
                               MathOperation::Result result = MathOperation::Result::Repeatable) {
    return [&]<size_t... kOperands>(std::index_sequence<kOperands...>) {
        return MathOperation{name,
                             sizeof...(kOperands),
                             result,
                             Run<kFunction, kNoOperand, kOperands...>,
                             {Run<kFunction, kOperands, kOperands...>...}};
    }
    (OperandsOf(kFunction));
}

constexpr BinaryOperator kBinaryOperators[] = {
    {Precedence::Comparison, Define<Less>(L"<")},
    {Precedence::Comparison, Define<Greater>(L">")},
    {Precedence::Comparison, Define<Smaller>(L"{")},
    {Precedence::Comparison, Define<Larger>(L"}")},
    {Precedence::Or, Define<Or>(L"|")},
    {Precedence::And, Define<And>(L"&")},
    {Precedence::Additive, Define<Add>(L"+")},
    {Precedence::Additive, Define<Subtract>(L"-")},
    {Precedence::Multiplicative, Define<Multiply>(L"*")},
    {Precedence::Multiplicative, Define<Divide>(L"/")},
    {Precedence::Multiplicative, Define<Modulo>(L"%")},
    {Precedence::Power, Define<Power>(L"^")},
};

// Serves as unary plus too, hence the name.
constexpr MathOperation kCopy = Define<Copy>(L"+");

constexpr MathOperation kUnaryOperators[] = {kCopy, Define<Negate>(L"-"), Define<Not>(L"!")};

// Random keeps rand and randn from being folded, which would freeze rand(1) at one draw for every
// run of the code.
constexpr MathOperation kFunctions[] = {
    Define<FastSin>(L"sin"),
    Define<FastCos>(L"cos"),
    Define<Tan>(L"tan"),
    Define<Abs>(L"abs"),
    Define<Atan>(L"atan"),
    Define<Log>(L"log"),
    Define<Log10>(L"log10"),
    Define<AbsSin>(L"abssin"),
    Define<AbsCos>(L"abscos"),
    Define<Rand>(L"rand", MathOperation::Result::Random),
    Define<RandSigned>(L"randn", MathOperation::Result::Random),
    Define<If>(L"if"),
    Define<Sign>(L"sign"),
    Define<Min>(L"min"),
    Define<Max>(L"max"),
    Define<Equal>(L"equal"),
    Define<Below>(L"below"),
    Define<Above>(L"above"),
    Define<Power>(L"pow"),
    Define<Int>(L"int"),
    Define<Frac>(L"frac"),
    Define<Round>(L"round"),
    Define<Trunc>(L"trunc"),
};

const MathOperation* FindByName(std::span<const MathOperation> operations, std::wstring_view name) {
    const auto found = std::ranges::find(operations, name, &MathOperation::name);
    return found != operations.end() ? &*found : nullptr;
}

}  // namespace

const BinaryOperator* FindBinaryOperator(wchar_t symbol) {
    for (const BinaryOperator& candidate : kBinaryOperators) {
        if (candidate.operation.name.front() == symbol)
            return &candidate;
    }
    return nullptr;
}

const MathOperation* FindUnaryOperator(wchar_t symbol) {
    return FindByName(kUnaryOperators, {&symbol, 1});
}

const MathOperation* FindMathFunction(std::wstring_view name) {
    return FindByName(kFunctions, name);
}

const MathOperation& CopyOperation() {
    return kCopy;
}

// Result and operands stay null, so whatever walks the addresses of the code must allow for null.
CMathEvaluatorOpCode ReturnOpCode() {
    return {.run = Return};
}
