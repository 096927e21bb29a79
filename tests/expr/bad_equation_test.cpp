// Damaged copies of the equations in the shipped scripts, compiled and run. The checked build traps a read or write out
// of bounds; a hang ends at the time limit. NQ_BAD_INPUT_CASES makes the run longer.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "expr/math_evaluator.h"
#include "support/fixed_seed.h"
#include "support/installation.h"
#include "support/mutation.h"

using namespace std::chrono_literals;

namespace {

constexpr int kEquationCases = 100000;

// Tokens of the language at the ends of their ranges, and names that the compiler knows.
constexpr const wchar_t* kEquationPieces[] = {
    L"(",      L")",      L";",      L",",      L"=",        L"+",          L"-",           L"*",         L"/",
    L"%",      L"^",      L"&",      L"|",      L"!",        L"<",          L">",           L"==",        L"1e308",
    L"1e-308", L"0x",     L".",      L"e",      L"$pi",      L"$e",         L"if(",         L"sin(",      L"atan2(",
    L"pow(",   L"rand(",  L"sqrt(",  L"log(",   L"sigmoid(", L"band(",      L"megabuf(",    L"gmegabuf(", L"loop(",
    L"while(", L"exec2(", L"equal(", L"above(", L"v",        L"x",          L"bass",        L"/*",        L"*/",
    L"//",     L"\n",     L"\t",     L"\xFF11", L"\u00E9",   L"2147483648", L"-2147483649",
};

std::vector<std::wstring> ShippedEquations() {
    std::vector<std::wstring> equations;
    const std::wregex element(L"Equation>([^<]*)<");
    for (const std::filesystem::path& path : FilesBelow(ScriptsFolder(), L".wzv")) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        const std::string narrow = bytes.str();
        const std::wstring script(narrow.begin(), narrow.end());
        for (auto match = std::wsregex_iterator(script.begin(), script.end(), element);
             match != std::wsregex_iterator(); ++match) {
            // A scope's equation is several, one for each stage.
            std::wstringstream stages((*match)[1].str());
            for (std::wstring stage; std::getline(stages, stage, L'|');)
                equations.push_back(stage);
        }
    }
    EXPECT_GT(equations.size(), 20U);
    return equations;
}

TEST(BadEquations, DamagedShippedEquationsCompileOrFailAndRun) {
    FixRandomSeed(15);
    const std::vector<std::wstring> equations = ShippedEquations();
    TextMutator mutator(15, kEquationPieces);
    const int cases = BadInputCases(kEquationCases);
    int compiled = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < cases; ++i) {
        RenewTimeLimitForCase();
        constexpr size_t kScrambledPieces = 40;
        const std::wstring text =
            i % 4 ? mutator.Mutate(equations[i % equations.size()]) : mutator.Scramble(kScrambledPieces);
        CMathEvaluator evaluator;
        evaluator.Variable(L"v") = static_cast<double>(mutator.Pick(3)) - 1;
        evaluator.Compile(text.c_str());
        compiled += evaluator.IsCompiled();
        for (int run = 0; run < 2; ++run)
            (void)evaluator.Evaluate();
        // Compiling once more into the same table must not disturb what the first made.
        evaluator.Compile(text.c_str());
        (void)evaluator.Evaluate();
    }
    std::cout << cases << " damaged equations, " << compiled << " of them compiled, in "
              << (std::chrono::steady_clock::now() - start) / 1ms << " ms\n";
    EXPECT_GT(compiled, 0);
}

// Nesting and length far beyond any script's, which a parser that recursed without a limit would not survive.
TEST(BadEquations, DeepAndLongEquationsEnd) {
    constexpr int kDeep = 100000;
    const std::wstring cases[] = {
        Repeated(L"(", kDeep) + L"1" + Repeated(L")", kDeep),
        L"x=" + Repeated(L"-", kDeep) + L"1",
        Repeated(L"sin(", kDeep) + L"1",
        Repeated(L"1+", kDeep) + L"1",
        Repeated(L"1^", kDeep) + L"1",
        Repeated(L"if(1,", kDeep) + L"2" + Repeated(L",3)", kDeep),
        Repeated(L"x=1;", kDeep),
        Repeated(L";", kDeep),
        L"x=" + Repeated(L"a", kDeep),
        L"x=" + Repeated(L"9", kDeep),
        Repeated(L"1+(", kDeep),
    };
    for (const std::wstring& text : cases) {
        CMathEvaluator evaluator;
        evaluator.Compile(text.c_str());
        (void)evaluator.Evaluate();
    }
}

}  // namespace
