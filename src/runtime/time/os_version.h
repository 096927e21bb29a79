#pragma once

#include <cstdint>

#include "core/text/nq_string.h"
#include "nq/win32.h"

// Later systems compare greater.
enum class NQOsVersion : int32_t {
    Unknown = 0,
    Windows95 = 1000,
    Windows98 = 1001,
    Windows98SecondEdition = 1002,
    WindowsMe = 1003,
    WindowsNt = 1004,
    Windows2000 = 1005,
    WindowsXp = 1006,
    Server2003 = 1007,
    Vista = 1008,
    Windows7 = 1009,
    Windows8 = 1010,
    Windows81 = 1011,
    Windows10 = 1012,
    Windows11 = 1013,
    Newer = 1014,
};

struct NQOsVersionRecord {
    NQOsVersion code = NQOsVersion::Unknown;
    NQString name = L"Unknown OS";
    uint32_t major = 0;
    uint32_t minor = 0;
    int32_t build = -1;
};

// Of the running system; asked once.
[[nodiscard]] NQOsVersion GetOsVersion();
[[nodiscard]] NQOsVersionRecord DescribeOsVersion(const OSVERSIONINFOEXW& info);

// Packs "1.2.3.4" or "1,2,3,4" into 16 bits each, the first number highest, so that versions compare as integers.
[[nodiscard]] uint64_t SplitVersionText(NQString text);
