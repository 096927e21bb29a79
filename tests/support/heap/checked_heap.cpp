// The operator new and delete of every binary of the checked build.
//
// A block lies between two canaries, which show a write just outside it. A deleted block is poisoned and kept from
// reuse for a while: a pointer or a virtual call read from it faults at once, and a write to it shows when it leaves
// the quarantine or the binary is unloaded.

#include "checked_heap.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "nq/win32.h"

namespace {

constexpr uint64_t kLiveCanary = 0xA110CA7EDA110CA7;
constexpr uint64_t kDeletedCanary = 0xDE1E7EDDE1E7EDDE;
constexpr uint8_t kFreshFill = 0xCD;
constexpr uint8_t kPoison = 0xDD;  // Eight of these make an address that no process can have.
constexpr size_t kQuarantineBlocks = 16384;
constexpr size_t kQuarantineBytes = 64 << 20;

struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) Block {
    size_t size;
    uint64_t canary;

    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this + 1); }
};

[[noreturn]] void Fail(const char* fault, Block* block) {
    std::fprintf(stderr, "Heap check: %s (block of %zu bytes at %p)\n", fault, block->size, block->Bytes());
    std::fflush(stderr);
    __builtin_trap();
}

void CheckStillPoisoned(Block* block) {
    const uint8_t* bytes = block->Bytes();
    if (block->size > 0 && (bytes[0] != kPoison || std::memcmp(bytes, bytes + 1, block->size - 1) != 0))
        Fail("write after delete", block);
}

// Deleted blocks, oldest first. It needs no constructor, since other static objects use it before and after their time.
class Quarantine {
public:
    void Admit(Block* block) {
        ::AcquireSRWLockExclusive(&m_lock);
        while (m_count == kQuarantineBlocks || m_bytes > kQuarantineBytes)
            FreeOldest();
        m_blocks[(m_oldest + m_count++) % kQuarantineBlocks] = block;
        m_bytes += block->size;
        ::ReleaseSRWLockExclusive(&m_lock);
    }

    void Drain() {
        // When the process ends, a thread may have been stopped while it held the lock.
        if (!::TryAcquireSRWLockExclusive(&m_lock))
            return;
        while (m_count > 0)
            FreeOldest();
        ::ReleaseSRWLockExclusive(&m_lock);
    }

private:
    void FreeOldest() {
        Block* block = m_blocks[m_oldest];
        m_oldest = (m_oldest + 1) % kQuarantineBlocks;
        --m_count;
        m_bytes -= block->size;
        CheckStillPoisoned(block);
        std::free(block);
    }

    SRWLOCK m_lock = SRWLOCK_INIT;
    Block* m_blocks[kQuarantineBlocks] = {};
    size_t m_oldest = 0;
    size_t m_count = 0;
    size_t m_bytes = 0;
};

constinit Quarantine g_quarantine;
constinit std::atomic<size_t> g_liveBlocks = 0;
constinit std::atomic<size_t> g_allocations = 0;

[[gnu::destructor]] void DrainQuarantine() {
    g_quarantine.Drain();
}

}  // namespace

size_t CountLiveHeapBlocks() {
    return g_liveBlocks;
}

size_t CountHeapAllocations() {
    return g_allocations;
}

// The standard library's array and non-throwing forms all come down to these.
void* operator new(size_t size) {
    constexpr size_t kOverhead = sizeof(Block) + sizeof(kLiveCanary);
    auto* block = size <= SIZE_MAX - kOverhead ? static_cast<Block*>(std::malloc(size + kOverhead)) : nullptr;
    if (!block)
        throw std::bad_alloc();
    *block = {size, kLiveCanary};
    std::memset(block->Bytes(), kFreshFill, size);
    std::memcpy(block->Bytes() + size, &kLiveCanary, sizeof(kLiveCanary));
    ++g_liveBlocks;
    ++g_allocations;
    return block->Bytes();
}

void operator delete(void* memory) noexcept {
    if (!memory)
        return;
    Block* block = static_cast<Block*>(memory) - 1;
    if (block->canary == kDeletedCanary)
        Fail("deleted twice", block);
    if (block->canary != kLiveCanary)
        Fail("write before the start, or not from operator new", block);
    if (std::memcmp(block->Bytes() + block->size, &kLiveCanary, sizeof(kLiveCanary)) != 0)
        Fail("write past the end", block);
    --g_liveBlocks;
    block->canary = kDeletedCanary;
    std::memset(block->Bytes(), kPoison, block->size);
    g_quarantine.Admit(block);
}

void operator delete(void* memory, size_t) noexcept {
    operator delete(memory);
}
