#pragma once

#include <string_view>
#include <vector>

struct MathOperation;

// Abandons a compilation. It never leaves CMathEvaluator::Compile.
struct MathSyntaxError {};

struct CMathToken {
    enum class Kind { Operator, Number, Variable, Function, Comma, End };

    Kind kind = Kind::End;
    wchar_t character = 0;  // Of an operator or comma.
    double number = 0.0;
    std::wstring_view name{};  // Of a variable; a part of the statement's text.
    const MathOperation* function = nullptr;
};

// The tokens of one lower-case statement, then an End token. Characters without a meaning are skipped.
// Throws MathSyntaxError for an overlong identifier.
std::vector<CMathToken> Tokenize(std::wstring_view statement);
