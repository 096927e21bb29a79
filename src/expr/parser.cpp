#include "expr/parser.h"

#include <string>

#include "expr/code_builder.h"
#include "expr/operations.h"
#include "expr/tokenizer.h"

namespace {

using Kind = CMathToken::Kind;

// Parentheses, unary operators and calls. The parser recurses on the player's stack.
constexpr int kMaxNesting = 256;

void Require(bool condition) {
    if (!condition)
        throw MathSyntaxError{};
}

Precedence Tighter(Precedence precedence) {
    return static_cast<Precedence>(static_cast<int>(precedence) + 1);
}

class Parser {
public:
    Parser(std::wstring_view statement, CVariableTable& table, CodeBuilder& code)
        : m_tokens(Tokenize(statement)), m_table(table), m_code(code) {}

    void ParseAssignment() {
        Require(Peek().kind == Kind::Variable);
        PushVariable(Take());
        Require(Accept(L'='));
        ParseToEnd();
    }

    void ParseToEnd() {
        ParseExpression(Precedence::Comparison, 0);
        Require(Peek().kind == Kind::End);
    }

private:
    const CMathToken& Peek() const { return m_tokens[m_position]; }
    const CMathToken& Take() { return m_tokens[m_position++]; }

    bool Accept(wchar_t character) {
        const bool matches = Peek().character == character;
        if (matches)
            Take();
        return matches;
    }

    // Stops before the first operator that binds less than `loosest`.
    void ParseExpression(Precedence loosest, int nesting) {
        ParseOperand(nesting);
        while (const BinaryOperator* binary = FindBinaryOperator(Peek().character)) {
            if (binary->precedence < loosest)
                break;
            Take();
            ParseExpression(Tighter(binary->precedence), nesting);
            m_code.Apply(binary->operation);
        }
    }

    void ParseOperand(int nesting) {
        Require(nesting <= kMaxNesting);
        const CMathToken& token = Take();
        if (token.kind == Kind::Number) {
            m_code.PushConstant(token.number);
        } else if (token.kind == Kind::Variable) {
            PushVariable(token);
        } else if (token.kind == Kind::Function) {
            Require(Accept(L'('));
            ParseList(token.function->operandCount, nesting + 1);
            m_code.Apply(*token.function);
        } else if (token.character == L'(') {
            ParseList(1, nesting + 1);
        } else {
            const MathOperation* unary = FindUnaryOperator(token.character);
            Require(unary != nullptr);
            ParseOperand(nesting + 1);
            m_code.Apply(*unary);
        }
    }

    // Exactly `count` expressions and the closing parenthesis.
    void ParseList(size_t count, int nesting) {
        for (size_t parsed = 1; parsed <= count; ++parsed) {
            ParseExpression(Precedence::Comparison, nesting);
            Require(Accept(parsed < count ? L',' : L')'));
        }
    }

    void PushVariable(const CMathToken& token) {
        m_code.PushVariable(CMathEvaluator::Variable(m_table, std::wstring(token.name).c_str()));
    }

    const std::vector<CMathToken> m_tokens;
    size_t m_position = 0;
    CVariableTable& m_table;
    CodeBuilder& m_code;
};

}  // namespace

void ParseStatement(std::wstring_view statement, CVariableTable& table, CodeBuilder& code) {
    Parser parser(statement, table, code);
    if (statement.find(L'=') != std::wstring_view::npos) {
        parser.ParseAssignment();
        code.EndAssignment();
    } else {
        parser.ParseToEnd();
        code.EndExpression();
    }
}
