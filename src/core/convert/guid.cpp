#include "core/convert/guid.h"

#include <objbase.h>

#include "core/convert/format.h"

NQString FormatGuid(const GUID& guid) {
    const auto& bytes = guid.Data4;
    return NQFormat(L"{%8X-%4X-%4X-%2X%2X-%2X%2X%2X%2X%2X%2X}", guid.Data1, guid.Data2, guid.Data3, bytes[0], bytes[1],
                    bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
}

void NQString::SetNewGUID() {
    GUID guid = {};
    ::CoCreateGuid(&guid);
    *this = FormatGuid(guid);
}
