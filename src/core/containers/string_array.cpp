#include "core/containers/string_array.h"

#include "core/containers/quick_sort.h"
#include "core/text/string_service.h"

namespace {

class NQStringArraySort final : public INQQSortCompare<NQString> {
public:
    explicit NQStringArraySort(NQCompareMode mode) : m_mode(mode) {}

    int Compare(const NQString& a, const NQString& b) override {
        return m_service ? m_service->Compare(a, b, m_mode) : a.CompareNoCase(b);
    }

private:
    NQCompareMode m_mode;
    INQStringService* m_service = NQGetStringService();
};

}  // namespace

int32_t NQStringArray::Find(const wchar_t* text, NQCase letterCase) const {
    for (int32_t i = 0; i < GetCount(); ++i) {
        if ((*this)[i].Equals(text, letterCase))
            return i;
    }
    return -1;
}

NQString NQStringArray::Join(const wchar_t* separator, bool reverse) const {
    const int32_t count = GetCount();
    if (count < 2)
        return GetAt(0);

    const std::wstring_view between = NQTextOrEmpty(separator);
    size_t length = (count - 1) * between.size();
    for (const NQString& element : *this)
        length += element.GetLength();

    NQString joined;
    joined.Reserve(length);
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            joined.Append(between);
        joined.Append((*this)[reverse ? count - 1 - i : i].View());
    }
    return joined;
}

void NQStringArray::Sort(NQCompareMode mode) {
    NQStringArraySort order(mode);
    NQQuickSort(GetData(), GetCount(), order);
}
