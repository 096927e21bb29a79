#pragma once

#include "core/text/nq_string.h"
#include "nq/win32.h"

// The registry form: {0000002A-0000-0000-C000-000000000046}.
[[nodiscard]] NQString FormatGuid(const GUID& guid);
