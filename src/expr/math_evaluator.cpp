#include "expr/math_evaluator.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "expr/code_builder.h"
#include "expr/parser.h"

int CVariableTable::Find(const wchar_t* name) const {
    const int* index = m_indexes.Find(name);
    return index ? *index : -1;
}

int CVariableTable::Append(CVariableInfo entry) {
    const auto index = static_cast<int>(m_entries.size());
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
    m_code.clear();
    m_drawsRandomNumbers = false;
    ClearVariables(m_ownTable);
    m_table = &table;
}

void CMathEvaluator::Compile(const wchar_t* text) {
    m_code.clear();
    m_drawsRandomNumbers = false;
    m_constants.clear();

    NQString lowerCase(text);
    lowerCase.MakeLower();
    CodeBuilder code(m_constants, m_stack);
    for (std::wstring_view rest = lowerCase.View(); !rest.empty();) {
        const std::wstring_view statement = rest.substr(0, rest.find(L';'));
        if (!ParseStatement(statement, *m_table, code))
            return;  // IsCompiled is the only report: equations are often half typed.
        rest.remove_prefix(std::min(statement.size() + 1, rest.size()));
    }
    m_code = code.Finish();
    m_drawsRandomNumbers = code.DrawsRandomNumbers();
}
