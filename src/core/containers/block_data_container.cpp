#include "core/containers/block_data_container.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace {

constexpr int64_t kAlignment = 8;
constexpr int32_t kMostBlocksKeptAfterAMiss = 8;  // Keeps the search for room short.

}  // namespace

// The head of a block; its bytes follow.
struct CBlockDataContainerItem {
    int64_t capacity;
    int64_t remaining;

    // Null when there is no room.
    void* Carve(int64_t size) {
        const int64_t start = (capacity - remaining + kAlignment - 1) / kAlignment * kAlignment;
        if (size > capacity - start)
            return nullptr;
        remaining = capacity - start - size;
        return reinterpret_cast<std::byte*>(this + 1) + start;
    }
};

void* CBlockDataContainer::Allocate(int64_t size) {
    for (int32_t i = 0; i < m_activeBlocks.GetCount();) {
        CBlockDataContainerItem* block = m_activeBlocks[i];
        if (void* record = block->Carve(size))
            return record;
        if (i < kMostBlocksKeptAfterAMiss && block->remaining >= m_itemSize) {
            ++i;
        } else {
            m_fullBlocks.Add(block);
            m_activeBlocks.RemoveAt(i);
        }
    }

    const int64_t capacity = std::max(m_blockSize, size);
    void* memory = ::operator new(sizeof(CBlockDataContainerItem) + capacity + m_reserve);
    m_activeBlocks.Add(new (memory) CBlockDataContainerItem{capacity, capacity});
    return m_activeBlocks.GetLast()->Carve(size);
}

void CBlockDataContainer::Reset(bool freeAll) {
    if (freeAll) {
        for (auto* blocks : {&m_activeBlocks, &m_fullBlocks}) {
            for (CBlockDataContainerItem* block : *blocks)
                ::operator delete(block);
            blocks->RemoveAll();
        }
        return;
    }
    m_activeBlocks.Append(m_fullBlocks);
    m_fullBlocks.RemoveAll();
    for (CBlockDataContainerItem* block : m_activeBlocks)
        block->remaining = block->capacity;
}
