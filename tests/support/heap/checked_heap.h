#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "nq/win32.h"

// What this binary has made with `new` and not yet deleted.
[[nodiscard]] size_t CountLiveHeapBlocks();

// How often this binary has called `new`.
[[nodiscard]] size_t CountHeapAllocations();

// Each binary of the checked build keeps its counts in a section of its own image, where a test finds those of a
// module that it loaded without the module exporting anything.
struct HeapCounters {
    static constexpr char kSectionName[IMAGE_SIZEOF_SHORT_NAME + 1] = ".nqheap";
    static constexpr uint64_t kMarker = 0x5245544E554F4351;
    static constexpr size_t kModuleNameLength = 32;
    static constexpr size_t kMostUnloadedModules = 16;

    // What the loads of one module left undeleted when they were unloaded, in all.
    struct LeftBehind {
        std::atomic<bool> taken;
        wchar_t module[kModuleNameLength];  // The file name.
        std::atomic<size_t> blocks;
    };

    uint64_t marker;
    std::atomic<size_t> liveBlocks;
    std::atomic<size_t> allocations;
    // Only in the program's own, by module, in the order of their first unload.
    LeftBehind leftBehind[kMostUnloadedModules];
};

// Those of a loaded module; null when it has none.
[[nodiscard]] HeapCounters* FindHeapCounters(HMODULE module);
