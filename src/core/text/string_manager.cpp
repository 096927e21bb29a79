/*
 * Makes the heap blocks that hold strings, each a header with its characters behind it, and keeps
 * a few small ones for reuse. Both the cloning and the zeroing calls get their blocks from
 * Allocate, which tries the pool before the heap and then resets the header. Free puts a small
 * block back while a slot is empty and deletes it otherwise. The slots are touched only under
 * m_poolLock, while m_poolCount is also read outside it as a hint. Empty texts share one permanent
 * nil string unless a block of their own is demanded.
 */
#include "core/text/string_manager.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <new>
#include <utility>

namespace {

constexpr int32_t kUnpooledSlots = 1032;  // Blocks with this many character slots always go back to the heap.
constexpr int32_t kGoodEnoughSpare = 16;  // A pooled block that wastes less than this ends the search for a better one.
constexpr wchar_t kNoBreakSpace = 0x00A0;

// `allocated` is set here and left alone by Allocate, so a reused block still tells its real size
// when a shorter text moves in.
NQStringHeader* NewBlock(int32_t slots) {
    void* memory = ::operator new(sizeof(NQStringHeader) + slots * sizeof(wchar_t));
    return new (memory) NQStringHeader{nullptr, 0, slots, 0};
}

}  // namespace

// No lock: the first string is made while the module loads, before it has threads.
NQStringGlobals& NQStringGlobals::Create() {
    s_instance = new NQStringGlobals;
    // Set after the instance, because Get hands out s_instance as soon as the marker matches.
    s_marker = kMarker;
    return *s_instance;
}

NQStringGlobals::NQStringGlobals() {
    NQStringHeader* nil = NewBlock(1);
    nil->manager = this;
    nil->references = NQStringHeader::kPermanent;
    m_nilString = nil->Characters();
    m_nilString[0] = 0;
    // Uses whatever locale the C library has at this moment; a later call with true rebuilds the
    // tables for the user's.
    BuildCharacterTables(false);
}

NQStringHeader* NQStringGlobals::Allocate(int32_t length, bool usePool) {
    if (length < 0 || length == INT32_MAX)  // A sum of lengths has overflowed.
        throw std::bad_alloc();
    const int32_t slots = length + 1;
    NQStringHeader* header = usePool && slots < kUnpooledSlots ? TakeFromPool(slots) : nullptr;
    if (!header)
        header = NewBlock(slots);
    header->manager = this;
    header->length = length;
    // Relaxed order is enough, as no other thread knows the block yet.
    header->references.store(1, std::memory_order_relaxed);
    return header;
}

NQStringHeader* NQStringGlobals::TakeFromPool(int32_t slots) {
    // Read without the lock: an outdated count costs a heap allocation or a needless search,
    // nothing more.
    if (m_poolCount == 0)
        return nullptr;
    NQCriticalSectionLock lock(m_poolLock);
    NQStringHeader** best = nullptr;
    for (NQStringHeader*& block : m_pool) {
        // Looks for the tightest fit. For 20 slots and blocks of 100, 40 and 30, each in turn is
        // the best, and 30 ends the search with 10 to spare.
        if (!block || block->allocated < slots || (best && block->allocated >= (*best)->allocated))
            continue;
        best = &block;
        if (block->allocated - slots < kGoodEnoughSpare)
            break;
    }
    if (!best)
        return nullptr;
    --m_poolCount;
    return std::exchange(*best, nullptr);
}

void NQStringGlobals::Free(NQStringHeader* header) {
    if (header && header->allocated < kUnpooledSlots && m_poolCount < kPoolSlots) {
        NQCriticalSectionLock lock(m_poolLock);
        // The count was tested outside the lock, so another thread may have filled the last slot
        // since; then the block is deleted.
        if (const auto slot = std::ranges::find(m_pool, nullptr); slot != std::end(m_pool)) {
            *slot = header;
            ++m_poolCount;
            return;
        }
    }
    ::operator delete(header);
}

wchar_t* NQStringGlobals::AllocateEmpty() {
    // `forceBlock` gives a block of its own instead of the shared nil string.
    return Clone(nullptr, 0, 0, true, false, true);
}

wchar_t* NQStringGlobals::AllocateZeroed(int32_t length) {
    if (length == 0)
        return m_nilString;
    wchar_t* text = Allocate(length, true)->Characters();
    std::fill_n(text, length + 1, L'\0');
    return text;
}

wchar_t* NQStringGlobals::CloneFromBytes(const char* bytes) {
    const auto length = static_cast<int32_t>(bytes ? std::strlen(bytes) : 0);
    wchar_t* text = AllocateZeroed(length);
    // Going through uint8_t keeps the byte 0xE9 at U+00E9 where char is signed. For length 0
    // nothing is written, which matters because `text` is then the shared nil string.
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes), length, text);
    return text;
}

wchar_t* NQStringGlobals::Clone(const wchar_t* source, int32_t length, int32_t capacity, bool forceBlock,
                                bool exactLength, bool usePool) {
    if (!source)
        length = 0;
    else if (length == -1)
        length = static_cast<int32_t>(std::wcslen(source));
    else if (!exactLength)
        length = static_cast<int32_t>(std::find(source, source + length, L'\0') - source);
    if (capacity == -1)
        capacity = length;
    if (capacity == 0 && !forceBlock)
        return m_nilString;

    NQStringHeader* header = Allocate(capacity, usePool);
    // Allocate has set the length to the capacity, so it is corrected here. A capacity below the
    // length cuts the text: "hello" with capacity 3 gives "hel".
    header->length = std::min(length, capacity);
    wchar_t* text = header->Characters();
    if (source)
        std::copy_n(source, header->length, text);
    text[header->length] = 0;
    return text;
}

void NQStringGlobals::BuildCharacterTables(bool setLocale) {
    if (setLocale)
        std::setlocale(LC_ALL, "");
    for (wchar_t c = 0; c < kTableSize; ++c) {
        const auto bitIf = [](bool holds, uint32_t bit) { return holds ? bit : 0; };
        m_lowerCase[c] = std::towlower(c);
        m_classes[c] = bitIf(std::iswdigit(c), kDigit) | bitIf(std::iswalpha(c), kLetter) |
                       bitIf(std::iswspace(c), kSpace) | bitIf(std::iswupper(c), kUpper) |
                       bitIf(std::iswlower(c), kLower) | bitIf(std::iswpunct(c), kPunctuation) |
                       bitIf(std::iswprint(c) || c == kNoBreakSpace, kPrintable);
    }
}
