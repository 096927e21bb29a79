#include "core/containers/map.h"

#include <algorithm>
#include <bit>
#include <span>

namespace {

constexpr int64_t kFewestBuckets = 7;
constexpr int64_t kPaddedPercent = 120;

// One less than a power of two, which spreads both aligned pointers and the multiplicative string hash.
int32_t BucketCountFor(int64_t entries) {
    const auto wanted = static_cast<uint64_t>(std::clamp<int64_t>(entries, kFewestBuckets, INT32_MAX));
    return static_cast<int32_t>(std::bit_ceil(wanted + 1) - 1);
}

}  // namespace

void NQMapBase::InitHashTable(int32_t entries, bool pad) {
    const int32_t bucketCount = BucketCountFor(pad ? entries * kPaddedPercent / 100 : entries);
    const auto oldBuckets = std::exchange(m_buckets, std::make_unique<NQMapLink*[]>(bucketCount));
    const int32_t oldBucketCount = std::exchange(m_bucketCount, bucketCount);
    m_bucketReciprocal = UINT64_MAX / static_cast<uint32_t>(bucketCount) + 1;
    for (NQMapLink* chain : std::span(oldBuckets.get(), oldBucketCount)) {
        while (NQMapLink* node = chain) {
            chain = node->next;
            node->next = std::exchange(m_buckets[BucketOfNode(node)], node);
        }
    }
}

void NQMapBase::RemoveAll() {
    // Each node is unlinked before it dies, so the destructor of an owned value may still use the map.
    for (int32_t bucket = 0; bucket < m_bucketCount && m_count > 0; ++bucket) {
        while (NQMapLink* node = m_buckets[bucket]) {
            m_buckets[bucket] = node->next;
            --m_count;
            FreeNode(node);
        }
    }
    if (m_pool)
        m_pool->Reset(false);
}
