#pragma once

#include <array>
#include <forward_list>
#include <memory>
#include <vector>

#include "core/text/nq_string.h"
#include "expr/op_code.h"

// Compiled code and callers use the value in place; its address holds until its table is cleared.
struct CMathVariable {
    double value = 0.0;
    NQString name;
};

struct CVariableInfo {
    CMathVariable* variable = nullptr;
    std::unique_ptr<CMathVariable> owned;  // Null when the variable belongs to another table.
};

// Entries are only appended, so an index holds until the table is cleared.
using CVariableTable = std::vector<CVariableInfo>;

// Compiles an equation such as "x=v;v=if(impact,rand(.08),v*.9)" once and runs it as often as needed.
// Set up the table, compile, then evaluate. The code points into the table's variables, so it must be
// compiled again after the table, or one linked into it, has been cleared. One thread at a time.
class CMathEvaluator {
public:
    enum class IfMissing { Fail, Create };

    // A statement that would hold more values than this at once does not compile.
    static constexpr size_t kStackSize = 512;

    CMathEvaluator() = default;
    CMathEvaluator(const CMathEvaluator&) = delete;
    CMathEvaluator& operator=(const CMathEvaluator&) = delete;

    // The variable's index, or -1. Names match without regard to case; a new variable is 0.
    static int FindVariable(CVariableTable& table, const wchar_t* name, IfMissing ifMissing);
    // Lets `table` refer to those variables of `other` whose names it lacks. `other` must outlive the links.
    static void LinkVariables(CVariableTable& table, const CVariableTable& other);
    static void ClearVariables(CVariableTable& table);

    // The value of a variable, which is created when missing. This searches by name: keep the address for loops.
    static double& Variable(CVariableTable& table, const wchar_t* name);
    double& Variable(const wchar_t* name) { return Variable(*m_table, name); }

    // The table in use: the evaluator's own until ShareVariables.
    CVariableTable& Variables() { return *m_table; }
    // Drops the code and the evaluator's own variables, and uses the caller's table from now on.
    void ShareVariables(CVariableTable& table);

    // A faulty or empty text leaves the evaluator not compiled, though it may have added variables.
    void Compile(const wchar_t* text);
    [[nodiscard]] bool IsCompiled() const { return !m_code.empty(); }
    // The instructions that every Evaluate runs, a measure of what it costs.
    [[nodiscard]] size_t GetCodeLength() const { return m_code.size(); }
    // Whether Evaluate may draw random numbers. Otherwise the same values of the variables always give the same
    // results.
    [[nodiscard]] bool DrawsRandomNumbers() const { return m_drawsRandomNumbers; }

    // The value of the last statement; 0 when not compiled. Allocates nothing.
    double Evaluate() { return RunOpCodes(m_code); }

private:
    CVariableTable m_ownTable;
    CVariableTable* m_table = &m_ownTable;
    std::vector<CMathEvaluatorOpCode> m_code;
    std::forward_list<double> m_constants;
    std::array<double, kStackSize> m_stack{};
    bool m_drawsRandomNumbers = false;
};
