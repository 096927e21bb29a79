#include "core/containers/array.h"

namespace {

constexpr int32_t kAutomaticSteps[] = {4, 64, 256, 1024, 4096, 16384, 65536};
constexpr int32_t kLargestSpare = 65536;

int64_t SteppedCapacity(int32_t needed, int32_t growBy) {
    if (growBy != NQArrayBase::kAutomaticGrowth)
        return int64_t{needed} - needed % growBy + growBy;
    for (const int32_t step : kAutomaticSteps) {
        if (needed <= step)
            return step;
    }
    return int64_t{needed} + kLargestSpare;
}

}  // namespace

void* NQArrayBase::Grow(void* storage, size_t elementSize, int32_t needed, Capacity capacity) {
    const int64_t wanted = capacity == Capacity::Exact ? needed : SteppedCapacity(needed, m_growBy);
    const auto slots = static_cast<int32_t>(std::min<int64_t>(wanted, INT32_MAX));
    void* grown = ::operator new(slots* elementSize);
    if (m_count > 0)
        std::memcpy(grown, storage, m_count * elementSize);
    ::operator delete(storage);
    m_allocated = slots;
    return grown;
}
