/*
 * Exercises `CMathEvaluator` from text to result: which equations compile, what they evaluate to,
 * and how variables are kept, shared, linked and copied. Most value tests are tables of text and
 * expected result that run through the helpers below, each text on a fresh evaluator. The later
 * tests hold on to an evaluator or a variable table, because they check what passes from one run,
 * compilation or evaluator to the next. The random tests seed the C library's generator and repeat
 * the draws by hand, so they depend on the exact number and order of calls to `std::rand`.
 */
#include "expr/math_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "support/fixed_seed.h"

namespace {

using Cases = std::vector<std::pair<std::wstring, double>>;
using IfMissing = CMathEvaluator::IfMissing;

// What the rounding functions return when the value does not fit a 32-bit integer.
constexpr double kIntMin = -2147483648.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The variables are not constants to the compiler, so they reach the instructions that literals never do.
double Evaluate(const std::wstring& text) {
    CMathEvaluator evaluator;
    // These names need their values before the run. A name that nobody sets reads as 0, as the
    // case `pi+e` shows.
    evaluator.Variable(L"two") = 2;
    evaluator.Variable(L"five") = 5;
    evaluator.Variable(L"nan") = std::nan("");
    evaluator.Compile(text.c_str());
    // Does not stop the helper: a text that fails to compile still evaluates, to 0, and the
    // caller's comparison follows.
    EXPECT_TRUE(evaluator.IsCompiled()) << text;
    return evaluator.Evaluate();
}

// The comparison allows a few units in the last place and takes equal infinities as equal. A NaN
// never matches, so no case can expect one.
void ExpectValues(const Cases& cases) {
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(Evaluate(text), expected) << text;
}

bool Compiles(const std::wstring& text) {
    CMathEvaluator evaluator;
    evaluator.Compile(text.c_str());
    return evaluator.IsCompiled();
}

// A count of zero or less gives an empty text.
std::wstring Repeat(const std::wstring& text, int count) {
    std::wstring repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

// Repeats one draw of the evaluator in steps of 1/8192. The C runtime's `rand` gives 15 bits, so
// two calls make a number below 2^30. With 3 * 8192 steps the result runs from 0 to just below 3;
// with `INT_MIN` the remainder leaves the number as it is.
double DrawSteps(int steps) {
    // Drawn in a statement of its own, since the order of two calls within one expression is not
    // fixed.
    const int high = std::rand();
    return (high * 32768 + std::rand()) % steps / 8192.0;
}

}  // namespace

// Some results differ from what C or mathematics would suggest. `2^3^2` is (2^3)^2 = 64 and `-2^2`
// is (-2)^2 = 4. `|` binds tighter than `>`, so `5>0|7` is 5 > 1 = 4. The last case goes from the
// left: `1<4` is 3, `3}2` is 3, `3{-9` is 3.
TEST(Expression, OperatorsBindInTheirOrderAndFromTheLeft) {
    ExpectValues({{L"2+3*4", 14},
                  {L"(2+3)*4", 20},
                  {L"10-3-2", 5},
                  {L"12/3/2", 2},
                  {L"2*7%4", 2},
                  {L"2*3^2", 18},
                  {L"2^3^2", 64},
                  {L"-2^2", 4},
                  {L"2^-1", 0.5},
                  {L"--+3", 3},
                  {L"!0+1", 2},
                  {L"1|1&0", 1},
                  {L"1&1-1", 0},
                  {L"5>0|7", 4},
                  {L"9>3>1", 5},
                  {L"1<4}2{-9", 3}});
}

// `a<b` is b - a and `a>b` is a - b, so a comparison that does not hold gives a negative number,
// not zero. `{` keeps the operand of smaller magnitude and `}` the larger one, with its sign; in
// the ties here the left one stays.
TEST(Expression, ComparisonsGiveDifferencesAndMagnitudes) {
    ExpectValues({{L"1<2", 1},
                  {L"3<2", -1},
                  {L"5>2", 3},
                  {L"5{-3", -3},
                  {L"-5}3", -5},
                  {L"3}-5", -5},
                  {L"2{-2", 2},
                  {L"2}-2", 2}});
}

// NaN counts as true here, and so do negative numbers. `if` differs: it takes only values above
// zero as true, so `if(-1,2,3)` and `if(nan,2,3)` both give 3.
TEST(Expression, LogicTakesEveryValueButZeroAsTrue) {
    ExpectValues({{L"!0", 1},
                  {L"!-1", 0},
                  {L"!nan", 0},
                  {L"0&nan", 0},
                  {L"-1&2", 1},
                  {L"nan&nan", 1},
                  {L"1&0", 0},
                  {L"0|0", 0},
                  {L"0|-3", 1},
                  {L"nan|0", 1}});
}

// In `-1/(two-2)` the divisor becomes zero only at run time, so the rule has to hold in the
// running code too. The remainder follows the truncated quotient: -7 / 2 gives -3, leaving -1. For
// `3e9%1` the quotient does not fit an integer and counts as the least one, hence the large
// result.
TEST(Expression, DivisionByZeroKeepsTheLeftOperand) {
    ExpectValues({{L"7/0", 7},
                  {L"7%0", 7},
                  {L"-1/(two-2)", -1},
                  {L"7%2", 1},
                  {L"-7%2", -1},
                  {L"5.5%2", 1.5},
                  {L"3e9%1", 3e9 - kIntMin}});
}

// `min` and `max` pass over a NaN in second place, and `sign` gives 1 for both zero and NaN. The
// tolerance of `equal` lies between 0.00001 and 0.001.
TEST(Expression, FunctionsGiveTheirValues) {
    ExpectValues({{L"sin(1)", std::sin(1.0)},
                  {L"cos(1)", std::cos(1.0)},
                  {L"tan(1)", std::tan(1.0)},
                  {L"atan(2)", std::atan(2.0)},
                  {L"abssin(4)", -std::sin(4.0)},
                  {L"abscos(2)", -std::cos(2.0)},
                  {L"log(2)", std::log(2.0)},
                  {L"log(0)", -kInfinity},
                  {L"log10(1000)", 3},
                  {L"pow(2,10)", 1024},
                  {L"abs(-3)", 3},
                  {L"sign(-.1)", -1},
                  {L"sign(0)", 1},
                  {L"sign(nan)", 1},
                  {L"min(2,-3)", -3},
                  {L"min(2,nan)", 2},
                  {L"max(2,3)", 3},
                  {L"max(2,nan)", 2},
                  {L"if(.1,2,3)", 2},
                  {L"if(0,2,3)", 3},
                  {L"if(-1,2,3)", 3},
                  {L"if(nan,2,3)", 3},
                  {L"equal(1,1.00001)", 1},
                  {L"equal(1,1.001)", 0},
                  {L"below(1,2)", 1},
                  {L"below(2,2)", 0},
                  {L"above(3,2)", 1},
                  {L"above(2,2)", 0}});
}

// `round` takes halves away from zero, and `frac` keeps the sign. `trunc` cuts after the given
// number of decimals and leaves the value alone when that number is negative or NaN. It works in a
// wider range than the others: 100.5 with 8 decimals scales to 1.005e10 and survives, while 1e19
// ends at -2^63.
TEST(Expression, RoundingFunctionsGiveTheLeastIntegerWhenOutOfRange) {
    ExpectValues({{L"int(-1.7)", -1},
                  {L"int(3e9)", kIntMin},
                  {L"int(nan)", kIntMin},
                  {L"frac(-1.75)", -0.75},
                  {L"round(2.5)", 3},
                  {L"round(-2.5)", -3},
                  {L"round(0)", 0},
                  {L"round(3e9)", kIntMin},
                  {L"trunc(3.14159,2)", 3.14},
                  {L"trunc(100.5,8)", 100.5},
                  {L"trunc(3.7,0)", 3},
                  {L"trunc(3.7,9)", 3.7},
                  {L"trunc(3.7,-1)", 3.7},
                  {L"trunc(3.7,nan)", 3.7},
                  {L"trunc(1e19,0)", -0x1p63}});
}

// Characters outside the language are dropped even within a number, so `1E+ 2` is 100. The dash
// U+2012 subtracts, whereas the minus sign U+2212 is skipped like the other unknown ones. Names
// ignore case, and `pi` and `e` without a dollar sign are ordinary variables.
TEST(Expression, ReadsNumbersAndSkipsUnknownCharacters) {
    ExpectValues({{L"1e-3", 0.001},
                  {L"1E+ 2", 100},
                  {L".", 0},
                  {L".5+1.", 1.5},
                  {L"max(1,5)", 5},
                  {L"max(1e1,5)", 10},
                  {L"5\u20122", 3},
                  {L"\r\n TWO\t#*$ [3]_\u00E9\u2212~", 6},
                  {L"x1=4;X1", 4},
                  {L"pi+e", 0}});
}

// An operand may be a variable, a literal or an intermediate result, on either side, and
// subtraction and division show when two are swapped. `b=a;a=7;b-a` checks that `b` took the value
// 3 and not a tie to `a`: 3 - 7 = -4. The last case checks that an unused statement value does not
// become the result.
TEST(Expression, OperandsKeepTheirPlacesWhereverTheyComeFrom) {
    ExpectValues({{L"five-two", 3},
                  {L"(five+1)-two", 4},
                  {L"five-(two+1)", 2},
                  {L"(five*3)-(two*2)", 11},
                  {L"(five*3)-((two*2)-(five-4))", 12},
                  {L"(two+two)/(8-6)", 2},
                  {L"if(two-1,five,0)", 5},
                  {L"if(two,five+1,0)", 6},
                  {L"if(-1,0,five+2)", 7},
                  {L"if(two-2,five+1,five+2)", 7},
                  {L"a=two+1;a*a", 9},
                  {L"a=two+1;b=a;a=7;b-a", -4},
                  {L"two=two*two-two/two;two", 3},
                  {L"five+1;a=two;a", 2}});
}

TEST(Expression, VariablesKeepTheirValuesBetweenRuns) {
    CMathEvaluator evaluator;
    evaluator.Compile(L"on=if(t<1,1,0);t=(t+1)%3;");
    // `t` starts at 0 and goes 1, 2, 0, 1. `t<1` is 1 - t, so `if` sees 1, 0, -1, 1, 0 and picks 1
    // only where that is above zero.
    for (const double expected : {1, 0, 0, 1, 0}) {
        evaluator.Evaluate();
        EXPECT_EQ(evaluator.Variable(L"ON"), expected);
    }
}

TEST(Expression, RunsTextsOfAnyLength) {
    // The final `;a` makes the sum the value of the whole text; 200000 terms must give exactly
    // 400000.
    for (const int terms : {126, 127, 128, 254, 255, 200000})
        EXPECT_EQ(Evaluate(L"a=0" + Repeat(L"+two", terms) + L";a"), 2 * terms);
}

// A single semicolon may end a text, but nothing may follow it, not even a space. Assignment is
// allowed only at the start of a statement, and only to a variable. In the last case `|` is the
// logical operator, so the second `=` is an error: a caller has to split such a text at the bar
// before compiling it.
TEST(Expression, RejectsFaultyTexts) {
    for (const wchar_t* text : {L"",      L" ",     L";",       L"x=1; ",   L"x=1;;y=2",   L"x=1+",   L"x=",
                                L"*2",    L"x=(1",  L"1)",      L"()",      L"(1,2)",      L"x=sin(", L"sin",
                                L"sin 1", L"sin()", L"if(1,2)", L"min(1,)", L"min(1,2,3)", L"2x",     L"x_1",
                                L"1,2",   L"1=2",   L"sin=1",   L"x=y=1",   L"x+1=2",      L"(x=1)",  L"d=d*0.9|r=r+1"})
        EXPECT_FALSE(Compiles(text)) << text;
}

TEST(Expression, BoundsIdentifiersNestingAndTheStack) {
    EXPECT_TRUE(Compiles(Repeat(L"a", 63)));
    EXPECT_FALSE(Compiles(Repeat(L"a", 64)));

    // Parentheses, signs and function calls each stop at 256 levels.
    for (const auto& [open, close] : {std::pair{L"(", L")"}, {L"-", L""}, {L"abs(", L")"}}) {
        EXPECT_TRUE(Compiles(Repeat(open, 256) + L"x" + Repeat(close, 256))) << open;
        EXPECT_FALSE(Compiles(Repeat(open, 257) + L"x" + Repeat(close, 257))) << open;
    }

    // Each `x+x*(` keeps two operands waiting for the value in the parentheses, so 255 of them
    // hold 510, while the nesting stays below its own limit of 256. `1+2` adds two and still fits;
    // a third operand, or the target of an assignment, is one too many.
    const auto holding510 = [](const wchar_t* inner) { return Repeat(L"x+x*(", 255) + inner + Repeat(L")", 255); };
    EXPECT_TRUE(Compiles(holding510(L"1+2")));
    EXPECT_FALSE(Compiles(holding510(L"1+2*3")));
    EXPECT_FALSE(Compiles(L"y=" + holding510(L"1+2")));
}

// An assignment's target takes the bottom entry while its value is computed, and a value that goes straight to a
// variable needs none.
TEST(Expression, HoldsAStackAsDeepAsItsCodeNeeds) {
    // In `a=b*c+d*e` the target, the first product and the second take one entry each, so 3. In
    // the case of 7 the waiting values are `a`, `b`, 1, `c`, `d`, `e` and the product `f*g`. With
    // several statements the deepest one counts.
    const std::pair<std::wstring, size_t> cases[] = {
        {L"", 0},
        {L"f=1;", 0},
        {L"x=1+2*3", 0},
        {L"a=b+c", 0},
        {L"x", 1},
        {L"1+2*3", 1},
        {L"-x", 1},
        {L"sin(x)+cos(y)", 2},
        {L"b*c+d*e", 2},
        {L"a=b*c+d*e", 3},
        {L"on=if(t<1,1,0);t=(t+1)%3;", 2},
        {L"a=b*c+d*e;x", 3},
        {L"a=b+1/(c+d*(e-f*g))", 7},
        {L"a=1+", 0},
    };
    for (const auto& [text, depth] : cases) {
        CMathEvaluator evaluator;
        // Compiled first so that a depth left over from it would show, above all where an empty or
        // faulty text must give 0.
        evaluator.Compile(L"x=(y+z)*(y-z)");
        evaluator.Compile(text.c_str());
        EXPECT_EQ(evaluator.GetStackDepth(), depth) << text;
    }

    // The deepest statement that compiles fills every entry; one more operand fails.
    const auto nested = [](const wchar_t* inner) { return Repeat(L"x+x*(", 255) + inner + Repeat(L")", 255); };
    EXPECT_FALSE(Compiles(nested(L"x+-(y+z)")));
    CMathEvaluator deepest;
    deepest.Variable(L"x") = 0.5;
    deepest.Variable(L"y") = 2;
    deepest.Compile(nested(L"x+-y").c_str());
    ASSERT_EQ(deepest.GetStackDepth(), CMathEvaluator::kStackSize);
    // Works from the innermost parentheses outwards with the same operations as the text: -1.5,
    // then -0.25, then 0.375 and so on. That is why the comparison can be exact.
    double expected = 0.5 + -2.0;
    for (int level = 0; level < 255; ++level)
        expected = 0.5 + 0.5 * expected;
    EXPECT_EQ(deepest.Evaluate(), expected);

    CMathEvaluator copy;
    copy.CopyCode(deepest);
    // The copy needs the depth along with the code, and it takes the values of `x` and `y` too,
    // since nothing sets them here.
    EXPECT_EQ(copy.GetStackDepth(), CMathEvaluator::kStackSize);
    EXPECT_EQ(copy.Evaluate(), expected);
}

TEST(Expression, AFailedCompilationRunsNothingButLeavesItsVariables) {
    CMathEvaluator evaluator;
    evaluator.Compile(L"a=5");
    // The error is in the second statement, so `b` is already in the table at place 1, while `c`
    // is never reached. `a` stays 0 because neither text is run before the check: the first was
    // replaced and the second failed.
    evaluator.Compile(L"a=1;b=1+;c=1");
    EXPECT_EQ(evaluator.Evaluate(), 0);
    EXPECT_EQ(evaluator.Variable(L"a"), 0);
    EXPECT_EQ(CMathEvaluator::FindVariable(evaluator.Variables(), L"B", IfMissing::Fail), 1);
    EXPECT_EQ(CMathEvaluator::FindVariable(evaluator.Variables(), L"c", IfMissing::Fail), -1);
}

// The table keeps the order in which names first appear, whatever their count and case.
TEST(Expression, ManyVariablesAreFoundAtTheirPlacesInTheTable) {
    constexpr int kCount = 30000;
    std::wstring text = L"x=0";
    for (int i = 0; i < kCount; ++i)
        text += (i % 2 ? L"+V" : L"+v") + std::to_wstring(i);
    CMathEvaluator evaluator;
    evaluator.Compile(text.c_str());
    ASSERT_TRUE(evaluator.IsCompiled());

    CVariableTable linked;
    // Put in before linking, so this table keeps a `v7` of its own at place 0. The size is
    // therefore still kCount + 1: `x` and all the numbered names, with `v7` counted once.
    CMathEvaluator::Variable(linked, L"v7") = 1;
    CMathEvaluator::LinkVariables(linked, evaluator.Variables());
    ASSERT_EQ(linked.size(), kCount + 1U);
    for (int i = 0; i < kCount; ++i) {
        const std::wstring name = L"V" + std::to_wstring(i);
        // `x` comes first in the text, so the name with number i stands at i + 1.
        ASSERT_EQ(CMathEvaluator::FindVariable(evaluator.Variables(), name.c_str(), IfMissing::Fail), i + 1) << i;
        if (i != 7) {
            // Compares pointers: a linked entry refers to the same variable, not to a copy of its
            // value.
            ASSERT_EQ(linked[CMathEvaluator::FindVariable(linked, name.c_str(), IfMissing::Fail)].variable,
                      evaluator.Variables()[i + 1].variable);
        }
    }
    EXPECT_EQ(CMathEvaluator::Variable(linked, L"V7"), 1);
}

TEST(Expression, EvaluatorsThatShareATableSeeEachOthersAssignments) {
    CVariableTable table;
    CMathEvaluator first;
    CMathEvaluator second;
    first.Compile(L"own=1");
    first.ShareVariables(table);
    // Switching to another table discards the compiled code, so an evaluator has to compile after
    // sharing. `own` does not move to the new table either, as the size of 2 below shows.
    EXPECT_FALSE(first.IsCompiled());
    second.ShareVariables(table);

    first.Compile(L"a=3");
    second.Compile(L"b=a*2");
    // The order matters: `b` is computed from the 3 that the first evaluator has just stored.
    first.Evaluate();
    second.Evaluate();
    EXPECT_EQ(CMathEvaluator::Variable(table, L"b"), 6);
    EXPECT_EQ(table.size(), 2U);
}

TEST(Expression, LinkingSharesOnlyTheNamesATableLacks) {
    CVariableTable common;
    CMathEvaluator::Variable(common, L"beat") = 1;
    CMathEvaluator::Variable(common, L"T") = 100;

    CMathEvaluator evaluator;
    evaluator.Variable(L"t") = 5;
    // Linking comes before compiling, because `beat` would otherwise already have an entry of its
    // own and stay separate. `t` has one, so it goes from 5 to 6 locally, and the shared `beat`
    // becomes 1 + 6 = 7.
    CMathEvaluator::LinkVariables(evaluator.Variables(), common);
    evaluator.Compile(L"t=t+1;beat=beat+t");
    evaluator.Evaluate();
    // Emptying the evaluator's table must leave the linked variable alive in `common`, which is
    // read next.
    CMathEvaluator::ClearVariables(evaluator.Variables());

    EXPECT_EQ(CMathEvaluator::Variable(common, L"beat"), 7);
    EXPECT_EQ(CMathEvaluator::Variable(common, L"t"), 100);
}

TEST(Expression, DrawsRandomNumbersFromLeftToRightOnEveryRun) {
    CMathEvaluator evaluator;
    // Both branches of `if` are computed, so the unused `rand(1)` draws as well. The terms of `b`
    // are ranges of less than one step (.0001 * 8192 is below 1): they draw nothing and give their
    // argument, 0 + 0.0001 - 0.00001.
    evaluator.Compile(L"a=if(0,rand(1),rand(-3))-randn(.5);b=rand(0)+rand(.0001)+randn(-.00001);c=rand(1e9)");
    FixRandomSeed(7);
    evaluator.Evaluate();
    evaluator.Evaluate();

    FixRandomSeed(7);
    double a = 0;
    double c = 0;
    for (int run = 0; run < 2; ++run) {
        // The discarded draw of `rand(1)`. Leaving it out would shift every later one.
        DrawSteps(8192);
        a = DrawSteps(3 * 8192);
        // `randn(.5)` spreads over -0.5 to 0.5, so it is a draw from a range of 1 less half of it.
        a -= DrawSteps(8192) - 0.5;
        // 1e9 * 8192 steps do not fit an integer, and the count becomes the least one.
        c = DrawSteps(INT_MIN);
    }
    EXPECT_EQ(evaluator.Variable(L"a"), a);
    EXPECT_DOUBLE_EQ(evaluator.Variable(L"b"), 0.00009);
    EXPECT_EQ(evaluator.Variable(L"c"), c);
}

TEST(Expression, TellsWhetherItMayDrawRandomNumbers) {
    // The answer goes by the calls in the compiled code, not by what a run does: `rand(0)` counts
    // although it draws nothing. A text that fails to compile has no code and gives false, and so
    // does an evaluator whose code was dropped by sharing another table.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"x=rand(1)", true}, {L"x=if(1,2,RANDN(x))", true}, {L"x=rand(0)", true},    {L"x=sin(r)*d;y=x^2", false},
        {L"grand=1", false},  {L"x=rand(", false},           {L"x=1;rand(2);", true}, {L"", false},
    };
    for (const auto& [text, draws] : cases) {
        CMathEvaluator evaluator;
        evaluator.Compile(text);
        EXPECT_EQ(evaluator.DrawsRandomNumbers(), draws) << text;
        CVariableTable other;
        evaluator.ShareVariables(other);
        EXPECT_FALSE(evaluator.DrawsRandomNumbers()) << text;
    }
}

// Inputs d and r are set before each run; t is left alone by the equation.
TEST(Expression, TellsWhetherARunDependsOnWhatAnEarlierOneLeft) {
    // True means that no run can see an earlier one. A variable that is assigned must be an input
    // or be written before it is first read: `x=d;...` passes, `y=x;x=d` does not, as `y` gets the
    // `x` of the run before. A random draw also rules it out.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"d=d*.9;r=r+t", true},
        {L"x=d*cos(r);y=x*t;y=y-x;d=(x*x+y*y)^.5", true},
        {L"t", true},
        {L"u=r*3;r=u/3", true},
        {L"x=x+d", false},
        {L"y=x;x=d", false},
        {L"x=d;d=d*x;x=if(x,x,t);r=x", true},
        {L"w=w*.9+d*.1;d=w", false},
        {L"d=d*rand(1)", false},
        {L"d=d*.9;t=t+1", false},
    };
    static constexpr const wchar_t* kInputs[] = {L"d", L"r"};
    for (const auto& [text, pointwise] : cases) {
        CMathEvaluator evaluator;
        evaluator.Compile(text);
        EXPECT_EQ(evaluator.IsPointwise(kInputs), pointwise) << text;
    }
}

TEST(Expression, ACopyRunsTheSameCodeOnVariablesOfItsOwn) {
    // The values of the variables that the copy has, by name, in the copy and in the original.
    const auto valuesOf = [](CMathEvaluator& copy, CMathEvaluator& original) {
        std::vector<std::pair<double, double>> values;
        // Goes by the copy's table, so a variable that only the original has is not compared.
        for (const CVariableInfo& entry : copy.Variables())
            values.emplace_back(entry.variable->value, original.Variable(entry.variable->name));
        return values;
    };
    for (const wchar_t* text : {L"x=d*cos(r*6.2832);y=d*sin(r*6.2832);y=y-.003-k*.006;d=(x*x+y*y)^.5;r=atan(y/x)",
                                L"d=d*(.985-k*.03)-.001-.005*sin(r*87.96+t*2);r=r+.0016*sin(d*22-t*3+r*25.13)",
                                L"t=t+1;a=t*2;b=a+1;a*b+t*d", L"w=w*.9+1;w-3+d", L"5+d"}) {
        CVariableTable common;
        CMathEvaluator::Variable(common, L"k") = 0.25;
        CMathEvaluator original;
        CMathEvaluator::LinkVariables(original.Variables(), common);
        original.Variable(L"t") = 2;
        original.Compile(text);
        CMathEvaluator copy;
        copy.CopyCode(original);

        for (int run = 0; run < 3; ++run) {
            // Only `d` is set again. Variables such as `t` and `w` carry on from run to run, so
            // both sides must also build up the same state.
            original.Variable(L"d") = copy.Variable(L"d") = 0.1 + run;
            EXPECT_EQ(copy.Evaluate(), original.Evaluate()) << text;
            for (const auto& [inCopy, inOriginal] : valuesOf(copy, original))
                EXPECT_EQ(inCopy, inOriginal) << text;
        }
        const auto before = valuesOf(original, original);
        // This overwrites `k` as well, which the original shares with `common`. If the copy were
        // linked to it, the comparison with `before` would fail.
        for (const CVariableInfo& entry : copy.Variables())
            entry.variable->value = 100;
        copy.Evaluate();
        EXPECT_EQ(valuesOf(original, original), before) << text;
        copy.TakeOriginalValues();
        for (const auto& [inCopy, inOriginal] : valuesOf(copy, original))
            EXPECT_EQ(inCopy, inOriginal) << text;
    }
}

TEST(Expression, ThreadsDoNotRepeatEachOthersRandomNumbers) {
    double draws[2] = {};
    // Each thread is joined before the next starts. The C runtime keeps the state of `rand` per
    // thread and starts every thread with the same seed, so the two draws would be equal unless
    // each thread were seeded differently. The large range makes a match by chance unlikely.
    for (double& draw : draws)
        std::thread([&draw] { draw = Evaluate(L"rand(100000)"); }).join();
    EXPECT_NE(draws[0], draws[1]);
}
