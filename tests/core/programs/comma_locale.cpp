// Takes a property map through XML and UTF-8 under a locale with a decimal comma. The separator is fixed at its first
// use, so this needs a process of its own.

#include <clocale>
#include <cstdio>

#include "core/convert/encoding.h"
#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "core/xml/property_map.h"

int wmain() {
    if (!std::setlocale(LC_ALL, "German_Germany.1252"))
        return 1;
    NQPropertyMap sent;
    sent.SetDouble(L"Result", 2.5);
    const NQNarrowText bytes = NQWideToUtf8(sent.ToXML(L"NQIPC", false, 1));

    NQString text;
    text.SetUtf8(bytes.get());
    NQPropertyMap received;
    if (!received.FromXML(text, L"NQIPC", 1))
        return 2;

    wchar_t grouped[16] = {};
    int length = 0;
    NQInt64ToText(grouped, std::size(grouped), &length, 1000, 0, 10, kNumberGrouped);
    const NQString report = NQFormat(L"%s read %f grouped %s", text, received.GetDouble(L"Result"), grouped);
    std::fputs(NQWideToUtf8(report).get(), stdout);
    return 0;
}
