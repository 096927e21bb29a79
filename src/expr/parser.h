#pragma once

#include <string_view>

#include "expr/math_evaluator.h"

class CodeBuilder;

// Parses one lower-case statement into `code`, creating its variables in `table` as it meets them.
// Throws MathSyntaxError.
//
//   statement  = [variable "="] expression
//   expression = operand {binary-operator operand}
//   operand    = number | variable | unary-operator operand | "(" expression ")"
//              | function "(" expression {"," expression} ")"
void ParseStatement(std::wstring_view statement, CVariableTable& table, CodeBuilder& code);
