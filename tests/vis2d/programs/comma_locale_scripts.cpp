// Lists the numbers that scripts store, under a locale with a decimal comma. The separator is fixed at its first use,
// so this needs a process of its own.

#include <clocale>
#include <cstdio>

#include "core/convert/encoding.h"
#include "vis2d/components/blob_oscilloscope.h"
#include "vis2d/components/transform.h"
#include "vis2d/property_list.h"

namespace {

// Sets the values, then writes back what a script file would store: "name=value" lines.
NQString StoredValues(CVisComponent& component,
                      std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values) {
    CVisPropertyList list;
    for (const auto& [name, value] : values)
        list.AddText(name, value);
    component.SetProperties(&list);

    CVisPropertyList stored;
    component.GetProperties(stored);
    NQString lines;
    for (const CVisPropertyRecord& record : stored.GetRecords())
        lines += record.name + L"=" + record.value + L"\n";
    return lines;
}

}  // namespace

int wmain() {
    if (!std::setlocale(LC_ALL, "German_Germany.1252"))
        return 1;
    CTransformVisComponent transform;
    CBlobOscilloscopeVisComponent blob;
    const NQString lines =
        StoredValues(transform, {{L"CenterPoint", L"0.25,-0.5"}, {L"TransformRectangle", L"0.125;0;1;0.5"}}) +
        StoredValues(blob, {{L"BaseRadius", L"0.25"}});
    std::fputs(NQWideToUtf8(lines).get(), stdout);
    return 0;
}
