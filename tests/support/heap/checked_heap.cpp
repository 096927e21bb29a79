// The operator new and delete of every binary of the checked build.
//
// A block lies between two canaries, which show a write just outside it. A deleted block is poisoned and kept from
// reuse for a while: a pointer or a virtual call read from it faults at once, and a write to it shows when it leaves
// the quarantine or the binary is unloaded.

#include "support/heap/checked_heap.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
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
[[gnu::section(".nqheap")]] constinit HeapCounters g_counters{HeapCounters::kMarker, 0, 0, {}};

// Once the binary ends, deleted blocks are freed at once, and when it is a module, its count in the program follows
// each new and delete.
constinit std::atomic<bool> g_ending = false;
constinit std::atomic<size_t>* g_countInProgram = nullptr;

// The entry of this module, found by its file name, or a new one.
HeapCounters::LeftBehind* FindLeftBehind(HeapCounters& program) {
    HMODULE self = nullptr;
    wchar_t path[MAX_PATH] = {};
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<const wchar_t*>(&g_counters), &self);
    ::GetModuleFileNameW(self, path, MAX_PATH);
    const wchar_t* name = std::wcsrchr(path, L'\\') ? std::wcsrchr(path, L'\\') + 1 : path;
    for (HeapCounters::LeftBehind& entry : program.leftBehind) {
        // The loader unloads one module at a time, so an entry that is being taken is not this module's.
        if (!entry.taken.exchange(true)) {
            std::wcsncpy(entry.module, name, HeapCounters::kModuleNameLength - 1);
            return &entry;
        }
        if (std::wcscmp(entry.module, name) == 0)
            return &entry;
    }
    return nullptr;
}

// Runs when the binary is unloaded or the process ends: after the module's DllMain, but before the destructors of its
// static objects, which may still delete.
[[gnu::destructor]] void EndHeap() {
    g_quarantine.Drain();
    HeapCounters* program = FindHeapCounters(::GetModuleHandleW(nullptr));
    HeapCounters::LeftBehind* leftBehind = program && program != &g_counters ? FindLeftBehind(*program) : nullptr;
    if (leftBehind) {
        g_countInProgram = &leftBehind->blocks;
        *g_countInProgram += g_counters.liveBlocks;
    }
    g_ending = true;
}

void CountNew() {
    ++g_counters.liveBlocks;
    ++g_counters.allocations;
    if (g_ending && g_countInProgram)
        ++*g_countInProgram;
}

void CountDelete() {
    --g_counters.liveBlocks;
    if (g_ending && g_countInProgram)
        --*g_countInProgram;
}

}  // namespace

size_t CountLiveHeapBlocks() {
    return g_counters.liveBlocks;
}

size_t CountHeapAllocations() {
    return g_counters.allocations;
}

HeapCounters* FindHeapCounters(HMODULE module) {
    if (!module)
        return nullptr;
    auto* image = reinterpret_cast<uint8_t*>(module);
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(headers);
    for (WORD i = 0; i < headers->FileHeader.NumberOfSections; ++i) {
        const auto* name = reinterpret_cast<const char*>(sections[i].Name);
        if (std::strncmp(name, HeapCounters::kSectionName, IMAGE_SIZEOF_SHORT_NAME) != 0)
            continue;
        auto* counters = reinterpret_cast<HeapCounters*>(image + sections[i].VirtualAddress);
        return sections[i].Misc.VirtualSize >= sizeof(HeapCounters) && counters->marker == HeapCounters::kMarker
                   ? counters
                   : nullptr;
    }
    return nullptr;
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
    CountNew();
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
    CountDelete();
    block->canary = kDeletedCanary;
    if (g_ending)
        return std::free(block);
    std::memset(block->Bytes(), kPoison, block->size);
    g_quarantine.Admit(block);
}

void operator delete(void* memory, size_t) noexcept {
    operator delete(memory);
}
