#pragma once

#include <string_view>

#include "expr/op_code.h"

// An operator or a function of the language.
struct MathOperation {
    enum class Result { Repeatable, Random };

    std::wstring_view name;
    size_t operandCount = 0;
    Result result = Result::Repeatable;
    CMathEvaluatorOpCode::Handler fromMemory = nullptr;
    // Entry i takes operand i from the previous instruction's result instead of loading it.
    std::array<CMathEvaluatorOpCode::Handler, kMaxOperands> chained{};
};

// Loosest first. Every level is left-associative.
enum class Precedence { Comparison, Or, And, Additive, Multiplicative, Power, Unary };

struct BinaryOperator {
    Precedence precedence;
    MathOperation operation;
};

// Each gives null for an unknown name. Names are lower case.
const BinaryOperator* FindBinaryOperator(wchar_t symbol);
const MathOperation* FindUnaryOperator(wchar_t symbol);
const MathOperation* FindMathFunction(std::wstring_view name);

// Yields its one operand, for statements that compute nothing.
const MathOperation& CopyOperation();

// The instruction that ends a block of code.
CMathEvaluatorOpCode ReturnOpCode();
