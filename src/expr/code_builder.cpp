/*
 * Keeps, in place of values, the addresses where a stack machine's operands will be found, and
 * emits an instruction when an operation cannot be folded. Pushes add operands, Apply reduces
 * them, and the end of a statement sends the remaining value to its destination and empties the
 * operands for the next one. Operand i goes with m_stack[i], so its place also decides where a
 * computed value is kept.
 */
#include "expr/code_builder.h"

#include <algorithm>
#include <utility>

#include "expr/operations.h"

CodeBuilder::CodeBuilder(std::forward_list<double>& constants, std::span<double> stack)
    : m_constants(constants), m_stack(stack) {}

bool CodeBuilder::PushConstant(double value) {
    return Push({Operand::Kind::Constant, &m_constants.emplace_front(value)});
}

// Reading the variable later than its place in the text is safe: only the end of a statement assigns.
bool CodeBuilder::PushVariable(double& variable) {
    return Push({Operand::Kind::Variable, &variable});
}

void CodeBuilder::Apply(const MathOperation& operation) {
    const size_t first = m_operands.size() - operation.operandCount;
    const std::span<const Operand> operands = std::span(m_operands).subspan(first);
    const auto isConstant = [](const Operand& operand) { return operand.kind == Operand::Kind::Constant; };

    // Each constant has a list node of its own, so folding may overwrite the first: 2*3 leaves 6
    // in the node of the 2.
    if (operation.result == MathOperation::Result::Repeatable && std::ranges::all_of(operands, isConstant)) {
        *m_operands[first].address = Fold(operation, operands);
    } else {
        Emit(operation, operands, m_stack[first]);
        m_operands[first] = {Operand::Kind::Computed, &m_stack[first]};
        m_drawsRandomNumbers |= operation.result == MathOperation::Result::Random;
    }
    m_operands.resize(first + 1);
}

void CodeBuilder::EndAssignment() {
    EndStatement(*m_operands.front().address);
}

void CodeBuilder::EndExpression() {
    EndStatement(m_stack.front());
}

std::vector<CMathEvaluatorOpCode> CodeBuilder::Finish() {
    if (!m_code.empty())
        m_code.push_back(ReturnOpCode());
    return std::move(m_code);
}

bool CodeBuilder::Push(Operand operand) {
    if (m_operands.size() == m_stack.size())
        return false;
    m_operands.push_back(operand);
    return true;
}

void CodeBuilder::EndStatement(double& result) {
    // The last instruction computed this value, so pointing its result at the destination saves a
    // copy.
    if (m_operands.back().kind == Operand::Kind::Computed)
        m_code.back().result = &result;
    else
        Emit(CopyOperation(), std::span(m_operands).last(1), result);
    m_operands.clear();
}

void CodeBuilder::Emit(const MathOperation& operation, std::span<const Operand> operands, double& result) {
    const double* previousResult = m_code.empty() ? nullptr : m_code.back().result;
    CMathEvaluatorOpCode opCode{.run = operation.fromMemory, .result = &result};
    for (size_t i = 0; i < operands.size(); ++i) {
        opCode.operands[i] = operands[i].address;
        // In x*x both operands may match. The later one is then chained and the other loaded,
        // which works because a handler stores its result before going on.
        if (operands[i].address == previousResult)
            opCode.run = operation.chained[i];
    }

    // Index 127 of each full block holds a return. A chained value survives the cut, since
    // RunOpCodes hands it to the next block.
    if (m_code.size() % kOpCodeBlockLength == kOpCodeBlockLength - 1)
        m_code.push_back(ReturnOpCode());
    m_code.push_back(opCode);
}

double CodeBuilder::Fold(const MathOperation& operation, std::span<const Operand> operands) {
    double result = 0.0;
    CMathEvaluatorOpCode code[] = {{.run = operation.fromMemory, .result = &result}, ReturnOpCode()};
    std::ranges::transform(operands, code[0].operands.begin(), &Operand::address);
    return RunOpCodes(code);
}
