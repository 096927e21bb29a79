#pragma once

#include <array>
#include <cstddef>
#include <span>

constexpr size_t kMaxOperands = 3;

// One compiled instruction. Variables, constants and stack entries are all reached through pointers, so there
// is nothing to push, pop or store: an instruction reads its operands, writes its result, and hands that result
// to the next instruction in a register with a tail call.
struct CMathEvaluatorOpCode {
    using Handler = double (*)(const CMathEvaluatorOpCode* self, double previousResult);

    Handler run = nullptr;
    double* result = nullptr;
    std::array<const double*, kMaxOperands> operands{};
};

// Code is cut into blocks of at most this length, each ending in an instruction that returns. That bounds the
// depth of the call stack in builds that do not turn tail calls into jumps.
constexpr size_t kOpCodeBlockLength = 128;

inline double RunOpCodes(std::span<const CMathEvaluatorOpCode> code) {
    double result = 0.0;
    for (size_t start = 0; start < code.size(); start += kOpCodeBlockLength)
        result = code[start].run(&code[start], result);
    return result;
}
