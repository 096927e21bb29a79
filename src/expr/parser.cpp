/*
 * Turns one statement into evaluator code in a single pass by recursive descent, without building
 * a tree. ParseStatement has the text cut into tokens and hands them to a Parser, whose methods
 * share one position that only moves forward. Operands are emitted before their operator, so a+b*c
 * comes out as a, b, c, multiply, add. A false answer travels straight up to ParseStatement and
 * leaves the code builder half filled.
 */
#include "expr/parser.h"

#include <optional>
#include <string>
#include <utility>

#include "expr/code_builder.h"
#include "expr/operations.h"
#include "expr/tokenizer.h"

namespace {

using Kind = CMathToken::Kind;

// Parentheses, unary operators and calls. The parser recurses on the player's stack.
constexpr int kMaxNesting = 256;

// Used for the right-hand operand, so that operators of equal precedence group from the left: in
// 8-3-2 the right operand of the first minus is 3 alone, which gives (8-3)-2 = 3 and not 8-(3-2) =
// 7.
Precedence Tighter(Precedence precedence) {
    return static_cast<Precedence>(static_cast<int>(precedence) + 1);
}

// Each step answers false at the first syntax error, and the parse stops there.
class Parser {
public:
    Parser(std::vector<CMathToken> tokens, CVariableTable& table, CodeBuilder& code)
        : m_tokens(std::move(tokens)), m_table(table), m_code(code) {}

    [[nodiscard]] bool ParseAssignment() {
        return Peek().kind == Kind::Variable && PushVariable(Take()) && Accept(L'=') && ParseToEnd();
    }

    [[nodiscard]] bool ParseToEnd() { return ParseExpression(Precedence::Comparison, 0) && Peek().kind == Kind::End; }

private:
    // No bound is checked. Tokenize closes the list with an End token, and parsing must stop at a
    // false answer because ParseOperand may already have taken that token.
    const CMathToken& Peek() const { return m_tokens[m_position]; }
    const CMathToken& Take() { return m_tokens[m_position++]; }

    bool Accept(wchar_t character) {
        const bool matches = Peek().character == character;
        if (matches)
            Take();
        return matches;
    }

    // Stops before the first operator that binds less than `loosest`.
    [[nodiscard]] bool ParseExpression(Precedence loosest, int nesting) {
        if (!ParseOperand(nesting))
            return false;
        while (const BinaryOperator* binary = FindBinaryOperator(Peek().character)) {
            if (binary->precedence < loosest)
                break;
            Take();
            if (!ParseExpression(Tighter(binary->precedence), nesting))
                return false;
            m_code.Apply(binary->operation);
        }
        return true;
    }

    [[nodiscard]] bool ParseOperand(int nesting) {
        if (nesting > kMaxNesting)
            return false;
        const CMathToken& token = Take();
        if (token.kind == Kind::Number)
            return m_code.PushConstant(token.number);
        if (token.kind == Kind::Variable)
            return PushVariable(token);
        if (token.character == L'(')
            return ParseList(1, nesting + 1);

        const MathOperation* operation = nullptr;
        if (token.kind == Kind::Function) {
            operation = token.function;
            if (!Accept(L'(') || !ParseList(operation->operandCount, nesting + 1))
                return false;
        } else {
            operation = FindUnaryOperator(token.character);
            // Recursing into ParseOperand and not ParseExpression makes a unary operator bind
            // tighter than the binary operators after its operand.
            if (!operation || !ParseOperand(nesting + 1))
                return false;
        }
        m_code.Apply(*operation);
        return true;
    }

    // Exactly `count` expressions and the closing parenthesis.
    [[nodiscard]] bool ParseList(size_t count, int nesting) {
        for (size_t parsed = 1; parsed <= count; ++parsed) {
            // Two operands, as in f(a,b), need a comma after the first and the parenthesis after
            // the second, so f(a) and f(a,b,c) both fail.
            if (!ParseExpression(Precedence::Comparison, nesting) || !Accept(parsed < count ? L',' : L')'))
                return false;
        }
        return true;
    }

    [[nodiscard]] bool PushVariable(const CMathToken& token) {
        // The name is a view into the statement without a terminator of its own; the copy supplies
        // one.
        return m_code.PushVariable(CMathEvaluator::Variable(m_table, std::wstring(token.name).c_str()));
    }

    const std::vector<CMathToken> m_tokens;
    size_t m_position = 0;
    CVariableTable& m_table;
    CodeBuilder& m_code;
};

}  // namespace

bool ParseStatement(std::wstring_view statement, CVariableTable& table, CodeBuilder& code) {
    std::optional<std::vector<CMathToken>> tokens = Tokenize(statement);
    if (!tokens)
        return false;
    Parser parser(std::move(*tokens), table, code);
    // An equals sign anywhere selects the assignment form, so 1+a=2 fails at its first token,
    // which is not a variable.
    if (statement.find(L'=') != std::wstring_view::npos) {
        if (!parser.ParseAssignment())
            return false;
        code.EndAssignment();
    } else {
        if (!parser.ParseToEnd())
            return false;
        code.EndExpression();
    }
    return true;
}
