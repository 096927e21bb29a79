/*
 * Compiles text into instructions that point straight at variables, constants and stack entries,
 * and duplicates such code for separate runs. Compile drops the old code, feeds the statements to
 * a CodeBuilder over a temporary stack, then moves the result onto a stack of its own. CopyCode
 * instead redirects each address in another evaluator's code to storage of this one. Since code
 * holds raw addresses, it is dropped before the constants or the evaluator's own variables are
 * cleared, and each drop takes a new code id.
 */
#include "expr/math_evaluator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "expr/code_builder.h"
#include "expr/parser.h"

namespace {

// A constant in its list node, or a variable with a short name, its table entry, its index by name and its link to the
// original's; more than either needs.
constexpr int64_t kBytesPerCopiedValue = 160;

// Calls `visit` with each address of the code, null ones too, as a reference that it may change.
template <typename Visit>
void ForEachAddress(std::vector<CMathEvaluatorOpCode>& code, Visit visit) {
    for (CMathEvaluatorOpCode& opCode : code) {
        visit(opCode.result);
        for (const double*& operand : opCode.operands)
            visit(operand);
    }
}

// Atomic, because evaluators on different threads may compile at the same time. The first id is 1,
// so 0 stays with evaluators that have never dropped or compiled code.
uint64_t NextCodeId() {
    static std::atomic<uint64_t> s_lastId = 0;
    return ++s_lastId;
}

}  // namespace

int CVariableTable::Find(const wchar_t* name) const {
    const int* index = m_indexes.Find(name);
    return index ? *index : -1;
}

int CVariableTable::Append(CVariableInfo entry) {
    const auto index = static_cast<int>(m_entries.size());
    // The name is read before the entry is moved from. A name already present would have its index
    // replaced, and the older entry could no longer be found.
    m_indexes[entry.variable->name] = index;
    m_entries.push_back(std::move(entry));
    return index;
}

void CVariableTable::Clear() {
    m_entries = std::vector<CVariableInfo>();
    m_indexes.RemoveAll();
}

int CMathEvaluator::FindVariable(CVariableTable& table, const wchar_t* name, IfMissing ifMissing) {
    const int index = table.Find(name);
    if (index >= 0 || ifMissing == IfMissing::Fail)
        return index;

    // The variable lives on the heap, so its address stays the same when the table's vector grows.
    auto variable = std::make_unique<CMathVariable>();
    variable->name = name;
    CMathVariable* address = variable.get();
    return table.Append({address, std::move(variable)});
}

void CMathEvaluator::LinkVariables(CVariableTable& table, const CVariableTable& other) {
    for (const CVariableInfo& entry : other) {
        if (table.Find(entry.variable->name) < 0)
            table.Append({entry.variable, nullptr});
    }
}

void CMathEvaluator::ClearVariables(CVariableTable& table) {
    table.Clear();
}

double& CMathEvaluator::Variable(CVariableTable& table, const wchar_t* name) {
    const int index = FindVariable(table, name, IfMissing::Create);
    return table[index].variable->value;
}

void CMathEvaluator::ShareVariables(CVariableTable& table) {
    DropCode();
    ClearVariables(m_ownTable);
    m_table = &table;
}

void CMathEvaluator::Compile(const wchar_t* text) {
    DropCode();
    m_constants.clear();

    NQString lowerCase(text);
    lowerCase.MakeLower();
    // Lives only as long as this call, hence the move at the end. On failure m_code is still
    // empty, so nothing points here.
    std::array<double, kStackSize> scratch{};
    CodeBuilder code(m_constants, scratch);
    for (std::wstring_view rest = lowerCase.View(); !rest.empty();) {
        const std::wstring_view statement = rest.substr(0, rest.find(L';'));
        if (!ParseStatement(statement, *m_table, code))
            return;  // IsCompiled is the only report: equations are often half typed.
        // Skips the semicolon too: of "x=1;y=2" first 4 characters go, then the last 3, where min
        // keeps the count within the text.
        rest.remove_prefix(std::min(statement.size() + 1, rest.size()));
    }
    m_code = code.Finish();
    m_drawsRandomNumbers = code.DrawsRandomNumbers();
    MoveOntoOwnStack(scratch);
}

void CMathEvaluator::DropCode() {
    m_code.clear();
    m_codeId = NextCodeId();
    m_originalVariables.clear();
    m_drawsRandomNumbers = false;
    m_stack.reset();
    m_stackDepth = 0;
}

// Each entry keeps its index, and the code writes every entry before it reads it, so it runs as it would on `scratch`.
void CMathEvaluator::MoveOntoOwnStack(std::span<const double> scratch) {
    const auto indexOf = [scratch](const double* address) -> std::optional<size_t> {
        if (address < scratch.data() || address >= scratch.data() + scratch.size())
            return std::nullopt;
        return address - scratch.data();
    };
    m_stackDepth = 0;
    // The depth reaches up to the highest entry named, gaps included. With v, a, b and c pushed
    // for v=a+b*c, the product goes to entry 2 and the sum straight to v, so the depth is 3.
    ForEachAddress(m_code, [&](const double* address) {
        if (const std::optional<size_t> index = indexOf(address))
            m_stackDepth = std::max(m_stackDepth, *index + 1);
    });
    m_stack = m_stackDepth ? std::make_unique<double[]>(m_stackDepth) : nullptr;
    ForEachAddress(m_code, [&](auto*& address) {
        if (const std::optional<size_t> index = indexOf(address))
            address = &m_stack[*index];
    });
}

// Stack entries are read only after the statement that uses them wrote them, and constants are never written, so the
// rule for variables covers every address that the code reads.
bool CMathEvaluator::IsPointwise(std::span<const wchar_t* const> inputs) const {
    if (m_drawsRandomNumbers)
        return false;
    std::unordered_set<const double*> setByCaller;
    for (const wchar_t* name : inputs) {
        if (const int index = m_table->Find(name); index >= 0)
            setByCaller.insert(&(*m_table)[index].variable->value);
    }
    std::unordered_set<const double*> assigned;
    for (const CMathEvaluatorOpCode& opCode : m_code)
        assigned.insert(opCode.result);
    std::unordered_set<const double*> assignedSoFar = setByCaller;
    for (const CMathEvaluatorOpCode& opCode : m_code) {
        for (const double* operand : opCode.operands) {
            // In "x=v;v=v*.9" v is read before it is assigned, so a run sees what the last one
            // left, unless v is among the inputs.
            if (operand && assigned.contains(operand) && !assignedSoFar.contains(operand))
                return false;
        }
        assignedSoFar.insert(opCode.result);
    }
    return true;
}

void CMathEvaluator::CopyCode(const CMathEvaluator& original) {
    // Empties this evaluator first, its own table included, so `original` must be a different one.
    ShareVariables(m_ownTable);
    m_constants.clear();
    m_stackDepth = original.m_stackDepth;
    m_stack = m_stackDepth ? std::make_unique<double[]>(m_stackDepth) : nullptr;
    std::unordered_map<const double*, const CMathVariable*> variables;
    for (const CVariableInfo& entry : *original.m_table)
        variables.emplace(&entry.variable->value, entry.variable);

    std::unordered_map<const double*, double*> copies;
    const auto copyOf = [&](const double* address) -> double* {
        if (!address)
            return nullptr;
        if (original.IsOnStack(address))
            return &m_stack[address - original.m_stack.get()];
        // One copy for each address, however often it is named: an instruction that reads x must
        // find what another wrote to x.
        auto [found, isNew] = copies.try_emplace(address);
        if (isNew) {
            const auto variable = variables.find(address);
            if (variable == variables.end()) {
                // Neither on the stack nor in the table, so it is a constant. Its value is taken
                // just once, as code never writes it.
                found->second = &m_constants.emplace_front(*address);
            } else {
                found->second = &Variable(variable->second->name);
                m_originalVariables.emplace_back(address, found->second);
            }
        }
        return found->second;
    };
    // The handlers are copied as they are: which operand is chained depends on equal addresses,
    // and the mapping keeps those equal.
    m_code = original.m_code;
    for (CMathEvaluatorOpCode& opCode : m_code) {
        opCode.result = copyOf(opCode.result);
        for (const double*& operand : opCode.operands)
            operand = copyOf(operand);
    }
    m_drawsRandomNumbers = original.m_drawsRandomNumbers;
    TakeOriginalValues();
}

void CMathEvaluator::TakeOriginalValues() {
    for (const auto& [original, copy] : m_originalVariables)
        *copy = *original;
}

int64_t CMathEvaluator::GetCopyBytes() const {
    std::unordered_set<const double*> values;
    const auto count = [&](const double* address) {
        if (address && !IsOnStack(address))
            values.insert(address);
    };
    for (const CMathEvaluatorOpCode& opCode : m_code) {
        count(opCode.result);
        std::ranges::for_each(opCode.operands, count);
    }
    // With 8-byte pointers, v=v*.9 has a multiply and a return of 40 bytes each, no stack entry,
    // and 2 distinct values, v being counted once: 80 + 320 = 400.
    return static_cast<int64_t>(m_code.size() * sizeof(CMathEvaluatorOpCode) + m_stackDepth * sizeof(double)) +
           static_cast<int64_t>(values.size()) * kBytesPerCopiedValue;
}

bool CMathEvaluator::IsOnStack(const double* address) const {
    return m_stack && address >= m_stack.get() && address < m_stack.get() + m_stackDepth;
}
