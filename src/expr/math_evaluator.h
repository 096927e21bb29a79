#pragma once

#include <cstdint>
#include <forward_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/containers/string_map.h"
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

// Entries are only appended, so an index holds until the table is cleared. No two names are equal without regard
// to case, and an index by name finds each in constant time: an equation may name tens of thousands.
class CVariableTable {
public:
    CVariableTable() = default;
    CVariableTable(const CVariableTable&) = delete;
    CVariableTable& operator=(const CVariableTable&) = delete;

    [[nodiscard]] size_t size() const { return m_entries.size(); }
    [[nodiscard]] const CVariableInfo& operator[](size_t index) const { return m_entries[index]; }
    [[nodiscard]] auto begin() const { return m_entries.begin(); }
    [[nodiscard]] auto end() const { return m_entries.end(); }

    // -1 when no entry has the name.
    [[nodiscard]] int Find(const wchar_t* name) const;
    // The entry's index. Its name must be new to the table.
    int Append(CVariableInfo entry);
    void Clear();

private:
    std::vector<CVariableInfo> m_entries;
    NQStringMap<int> m_indexes;  // By name, without regard to case.
};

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
    // The stack entries that the code holds at once at most, and the evaluator keeps: as many as its deepest statement
    // needs, often none, never more than kStackSize.
    [[nodiscard]] size_t GetStackDepth() const { return m_stackDepth; }
    // Whether Evaluate may draw random numbers. Otherwise the same values of the variables always give the same
    // results.
    [[nodiscard]] bool DrawsRandomNumbers() const { return m_drawsRandomNumbers; }

    // Tells one compilation from every other of any evaluator, so that what was made from its code can be known to be
    // out of date.
    [[nodiscard]] uint64_t GetCodeId() const { return m_codeId; }

    // Whether no run depends on what an earlier one left, given that the caller sets `inputs` before each: the code
    // draws no random numbers, and reads each variable that it assigns, the inputs aside, only after assigning it.
    // Runs over many points may then be shared out in any order, each on a copy of its own.
    [[nodiscard]] bool IsPointwise(std::span<const wchar_t* const> inputs) const;

    // Makes this evaluator run the code of `original` on a stack, constants and variables of its own: a variable for
    // each that the code names, with the original's name and value. The copy may then run on another thread while
    // the original waits. `original` must outlive the copy, which is to be made again once `original` is compiled
    // again.
    void CopyCode(const CMathEvaluator& original);
    // Gives the variables of the copy the values of the original's again.
    void TakeOriginalValues();
    // About what a copy of this code holds, for a memory budget: its instructions, its stack, and a value for each
    // constant or variable that they name, with the variable's name and entries. The evaluator itself, like every
    // other, is left out.
    [[nodiscard]] int64_t GetCopyBytes() const;

    // The value of the last statement; 0 when not compiled. Allocates nothing.
    double Evaluate() { return RunOpCodes(m_code); }

private:
    void DropCode();
    // Moves the code's stack entries from `scratch`, on which it was built, onto a stack of the depth that it reaches.
    void MoveOntoOwnStack(std::span<const double> scratch);
    [[nodiscard]] bool IsOnStack(const double* address) const;

    CVariableTable m_ownTable;
    CVariableTable* m_table = &m_ownTable;
    std::vector<CMathEvaluatorOpCode> m_code;
    std::forward_list<double> m_constants;
    std::unique_ptr<double[]> m_stack;  // Null when the code needs no entry.
    size_t m_stackDepth = 0;
    bool m_drawsRandomNumbers = false;
    uint64_t m_codeId = 0;
    // Of a copy: each variable of the original that the code names, and the copy's own.
    std::vector<std::pair<const double*, double*>> m_originalVariables;
};
