#include "ui/report/editing/list_edit_value.h"

#include "core/convert/numbers.h"

namespace {

constexpr wchar_t kSignature[] = L"NQLD";
constexpr int32_t kVersion = 1;

}  // namespace

bool NQListEditValue::Read(const NQString& text) {
    entries.clear();
    flag = true;
    int32_t position = 0;
    NQString signature;
    if (!NQString::IsToken(text) || !text.ReadToken(&position, &signature) || signature.Compare(kSignature) != 0 ||
        text.ReadIntToken(&position, 0) != kVersion)
        return false;

    flag = text.ReadIntToken(&position, 1) != 0;
    NQString name;
    NQString state;
    while (text.ReadToken(&position, &name) && text.ReadToken(&position, &state))
        entries.push_back({name, NQTextToInt(state)});
    return true;
}

NQString NQListEditValue::Write() const {
    NQString text;
    text.AppendToken(kSignature);
    text.AppendToken(NQString(kVersion));
    text.AppendToken(NQString(flag ? 1 : 0));
    for (const NQListEditEntry& entry : entries) {
        text.AppendToken(entry.name);
        text.AppendToken(NQString(entry.state));
    }
    return text;
}
