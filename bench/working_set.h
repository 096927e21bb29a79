#pragma once

#include "nq/win32.h"

#include <psapi.h>

enum class WorkingSet { Present, Peak };  // The peak is the largest that the process has had.

// As the system counts it.
inline double WorkingSetMegabytes(WorkingSet which = WorkingSet::Present) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    const size_t bytes = which == WorkingSet::Peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize;
    return static_cast<double>(bytes) / (1 << 20);
}
