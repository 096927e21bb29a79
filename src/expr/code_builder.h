#pragma once

#include <forward_list>
#include <span>
#include <vector>

#include "expr/op_code.h"

struct MathOperation;

// Turns the steps of a stack machine into instructions. Pushes only note where a value will be found, and
// operations on constants are carried out at once, so an instruction remains only for real work.
class CodeBuilder {
public:
    // The code will point into `constants` and `stack`.
    CodeBuilder(std::forward_list<double>& constants, std::span<double> stack);

    // False when the statement outgrows the stack; the code is then to be abandoned.
    [[nodiscard]] bool PushConstant(double value);
    [[nodiscard]] bool PushVariable(double& variable);
    // Replaces the operation's operands on the stack by its result.
    void Apply(const MathOperation& operation);

    // Ends a statement whose stack holds a target variable and the value for it.
    void EndAssignment();
    // Ends a statement whose stack holds just its value.
    void EndExpression();

    // Empty when there was no statement.
    [[nodiscard]] std::vector<CMathEvaluatorOpCode> Finish();
    [[nodiscard]] bool DrawsRandomNumbers() const { return m_drawsRandomNumbers; }

private:
    struct Operand {
        enum class Kind { Constant, Variable, Computed };

        Kind kind;
        double* address;
    };

    [[nodiscard]] bool Push(Operand operand);
    void EndStatement(double& result);
    void Emit(const MathOperation& operation, std::span<const Operand> operands, double& result);
    static double Fold(const MathOperation& operation, std::span<const Operand> operands);

    std::forward_list<double>& m_constants;
    std::span<double> m_stack;
    std::vector<Operand> m_operands;
    std::vector<CMathEvaluatorOpCode> m_code;
    bool m_drawsRandomNumbers = false;
};
