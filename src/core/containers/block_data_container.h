#pragma once

#include <cstdint>

#include "core/containers/array.h"

struct CBlockDataContainerItem;

// Carves small records out of large blocks and takes them back only all at once. Nothing is destroyed.
class CBlockDataContainer {
public:
    static constexpr int64_t kDefaultBlockSize = 65536;

    // `itemSize` is the size asked for most: a block with less left than that is retired.
    explicit CBlockDataContainer(int64_t itemSize, int64_t blockSize = kDefaultBlockSize, int64_t reserve = 0)
        : m_blockSize(blockSize), m_itemSize(itemSize), m_reserve(reserve) {}
    CBlockDataContainer(const CBlockDataContainer&) = delete;
    CBlockDataContainer& operator=(const CBlockDataContainer&) = delete;
    virtual ~CBlockDataContainer() { Reset(true); }

    // Aligned to 8 bytes.
    [[nodiscard]] void* Allocate(int64_t size);
    // Without `freeAll` the blocks stay, empty, for the next records.
    void Reset(bool freeAll);

private:
    int64_t m_blockSize;
    int64_t m_itemSize;
    int64_t m_reserve;
    NQPointerArray<CBlockDataContainerItem> m_activeBlocks;
    NQPointerArray<CBlockDataContainerItem> m_fullBlocks;
};
