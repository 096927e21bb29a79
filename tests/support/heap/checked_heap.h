#pragma once

#include <cstddef>

// What this binary has made with `new` and not yet deleted.
[[nodiscard]] size_t CountLiveHeapBlocks();

// How often this binary has called `new`.
[[nodiscard]] size_t CountHeapAllocations();
