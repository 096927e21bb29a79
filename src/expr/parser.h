#pragma once

#include <string_view>

#include "expr/math_evaluator.h"

class CodeBuilder;

// Parses one lower-case statement into `code`, creating its variables in `table` as it meets them. False at a syntax
// error, and `code` is then to be abandoned.
//
// Errors are results, not exceptions, because equations are compiled on the player's thread, often half typed. The
// first exception thrown in a load of the module has the C++ runtime's threading library make a lock that is never
// freed, and a record of the throwing thread that is freed only when that thread ends: four handles that outlive the
// module on the player's thread.
//
//   statement  = [variable "="] expression
//   expression = operand {binary-operator operand}
//   operand    = number | variable | unary-operator operand | "(" expression ")"
//              | function "(" expression {"," expression} ")"
[[nodiscard]] bool ParseStatement(std::wstring_view statement, CVariableTable& table, CodeBuilder& code);
