#pragma once

#include <cstddef>
#include <cstdint>

#include "nq/win32.h"

constexpr int32_t kProductMajorVersion = 1;
constexpr wchar_t kProcessBlockNameFormat[] = L"Talvex Process v%d (%d)";  // Major version, process id.
constexpr wchar_t kPortableMarkerName[] = L"Portable.dat";

// The shared memory through which the product's modules in one process agree on their folders. The first to open it
// fills it. Every folder ends with one backslash.
struct NQProcessBlock {
    struct Path {
        wchar_t text[MAX_PATH];
        wchar_t guard;  // Always zero.
    };

    uint8_t filled;
    Path executablePath;
    Path installationFolder;
    Path dataBaseFolder;
    Path moduleFolder;
    Path appDataFolder;
    uint32_t unusedAfterPaths;
    uint32_t fillerThreadId;
    int64_t settingsRootKey;
    uint8_t portable;
    uint8_t unused[535];
    int64_t allOnes;
    int32_t layoutMark;
};

static_assert(sizeof(NQProcessBlock) == 3184);
static_assert(offsetof(NQProcessBlock, appDataFolder) == 2090 && offsetof(NQProcessBlock, fillerThreadId) == 2616);
static_assert(offsetof(NQProcessBlock, portable) == 2632 && offsetof(NQProcessBlock, layoutMark) == 3176);
