#include "runtime/shell/text_forms.h"

#include "core/convert/format.h"

namespace {

struct ByteUnit {
    uint64_t bytes;
    const wchar_t* name;
};

constexpr ByteUnit kByteUnits[] = {
    {1ull << 50, L"PB"}, {1ull << 40, L"TB"}, {1ull << 30, L"GB"}, {1ull << 20, L"MB"}, {1ull << 10, L"KB"},
};

NQString FormatMagnitude(uint64_t bytes) {
    for (const ByteUnit& unit : kByteUnits) {
        if (bytes >= unit.bytes)
            return FormatSizeWithUnit(static_cast<double>(bytes) / static_cast<double>(unit.bytes), unit.name);
    }
    return NQFormat(L"%d bytes", bytes);
}

}  // namespace

NQString FormatByteSize(int64_t bytes) {
    return bytes < 0 ? L"-" + FormatMagnitude(-static_cast<uint64_t>(bytes)) : FormatMagnitude(bytes);
}

NQString FormatSizeWithUnit(double value, const wchar_t* unit) {
    NQString number;
    number.SetDouble(value, value >= 100.0 ? 0 : 1);
    return number + L" " + unit;
}

NQString FormatRect(const NQRect& rect, const wchar_t* separator) {
    return NQFormat(L"%d%s%d%s%d%s%d", rect.left, separator, rect.top, separator, rect.right, separator, rect.bottom);
}
