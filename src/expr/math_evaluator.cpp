#include "expr/math_evaluator.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "expr/code_builder.h"
#include "expr/parser.h"

int CMathEvaluator::FindVariable(CVariableTable& table, const wchar_t* name, IfMissing ifMissing) {
    const auto found = std::ranges::find_if(
        table, [name](const CVariableInfo& entry) { return entry.variable->name.CompareNoCase(name) == 0; });
    const int index = static_cast<int>(found - table.begin());
    if (found != table.end())
        return index;
    if (ifMissing == IfMissing::Fail)
        return -1;

    auto variable = std::make_unique<CMathVariable>();
    variable->name = name;
    table.push_back({variable.get(), std::move(variable)});
    return index;
}

void CMathEvaluator::LinkVariables(CVariableTable& table, const CVariableTable& other) {
    for (const CVariableInfo& entry : other) {
        if (FindVariable(table, entry.variable->name, IfMissing::Fail) < 0)
            table.push_back({entry.variable, nullptr});
    }
}

void CMathEvaluator::ClearVariables(CVariableTable& table) {
    table = CVariableTable();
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
