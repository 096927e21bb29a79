#pragma once

#include <optional>
#include <string_view>
#include <vector>

struct MathOperation;

struct CMathToken {
    enum class Kind { Operator, Number, Variable, Function, Comma, End };

    Kind kind = Kind::End;
    wchar_t character = 0;  // Of an operator or comma.
    double number = 0.0;
    std::wstring_view name{};  // Of a variable; a part of the statement's text.
    const MathOperation* function = nullptr;
};

// The tokens of one lower-case statement, then an End token; nothing when an identifier is overlong. Characters without
// a meaning are skipped.
[[nodiscard]] std::optional<std::vector<CMathToken>> Tokenize(std::wstring_view statement);
