/*
 * Picks the lane width from the processor's features and an atomic override, of which only the
 * value 4 has an effect.
 */
#include "vis2d/vector_lanes.h"

#include <atomic>

#include "runtime/app/cpu_features.h"

namespace {

constinit std::atomic<int> g_chosenWidth = 0;

}  // namespace

int GetLaneWidth() {
    const int widest = (GetCpuFeatures() & kCpuAvx2) != 0 ? 8 : 4;
    const int chosen = g_chosenWidth.load(std::memory_order_relaxed);
    return chosen == 4 ? chosen : widest;
}

void ChooseLaneWidth(int width) {
    g_chosenWidth.store(width, std::memory_order_relaxed);
}
