// Sharing, locking and growing the block: the primitives on which every other text operation is built.

#include "core/text/nq_string.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <new>

namespace {

constexpr int32_t kLargestGrowthStep = 0x100000;  // Blocks double up to here, which bounds the room they waste.

int32_t GrownCapacity(int32_t room) {
    if (room <= kLargestGrowthStep)
        return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(room) + 1));
    const int64_t steps = (int64_t{room} + kLargestGrowthStep - 1) / kLargestGrowthStep;
    return static_cast<int32_t>(std::min<int64_t>(steps * kLargestGrowthStep, INT32_MAX));
}

bool IsLocked(const NQStringHeader* header) {
    return header->references.load(std::memory_order_relaxed) == NQStringHeader::kLocked;
}

// The nil string counts as shared.
bool IsShared(const NQStringHeader* header) {
    return header->references.load(std::memory_order_acquire) > 1;
}

wchar_t* Lock(wchar_t* text) {
    NQStringHeader::Of(text)->references.store(NQStringHeader::kLocked, std::memory_order_relaxed);
    return text;
}

NQString Concatenate(std::wstring_view a, std::wstring_view b) {
    NQString result;
    if (!a.empty() || !b.empty()) {
        result.Reserve(a.size() + b.size());
        result.Append(a);
        result.Append(b);
    }
    return result;
}

}  // namespace

NQString::NQString(const wchar_t* text) : m_text(NQStringGlobals::Get().Clone(text, -1, -1, false, false, true)) {}

NQString::NQString(std::wstring_view text)
    : m_text(NQStringGlobals::Get().Clone(text.data(), static_cast<int32_t>(text.size()), -1, false, true, true)) {}

wchar_t* NQString::CloneText(INQStringManager& manager) const {
    return manager.Clone(m_text, GetLength(), -1, false, false, true);
}

bool NQString::IsInBlock(const wchar_t* at) const {
    return std::less_equal<const wchar_t*>()(m_text, at) &&
           std::less<const wchar_t*>()(at, m_text + Header()->allocated);
}

void NQString::Adopt(wchar_t* text) {
    Release(NQStringHeader::Of(std::exchange(m_text, text)));
}

// A string assigned to itself shares its text with itself, and so stays as it is.
NQString& NQString::operator=(const NQString& other) {  // NOLINT(bugprone-unhandled-self-assignment)
    if (m_text == other.m_text)
        return *this;
    INQStringManager& manager = *Header()->manager;
    if (other.IsEmpty()) {
        Empty();
    } else if (IsLocked(Header())) {
        wchar_t* clone = other.CloneText(manager);
        Adopt(Lock(clone == manager.GetNilString() ? manager.AllocateEmpty() : clone));
    } else if (IsLocked(other.Header()) || other.Header()->manager != &manager) {
        Adopt(other.CloneText(manager));
    } else {
        other.Header()->references.fetch_add(1, std::memory_order_relaxed);
        Adopt(other.m_text);
    }
    return *this;
}

NQString& NQString::operator=(const wchar_t* text) {
    SetText(text);
    return *this;
}

wchar_t* NQString::GetBuffer(int32_t room, bool exact, bool keep) {
    NQStringHeader* header = Header();
    if (room < -1)  // A sum of lengths has overflowed.
        throw std::bad_alloc();
    if (room == -1)
        room = header->length;

    const wchar_t* kept = keep ? m_text : nullptr;
    if (IsShared(header)) {
        Adopt(header->manager->Clone(kept, header->length, room, true, true, true));
    } else if (room >= header->allocated) {
        // A writer may have shortened the text without saying so, hence a locked text ends at its first zero.
        const int32_t capacity = exact ? room : GrownCapacity(room);
        Adopt(header->manager->Clone(kept, header->length, capacity, false, !IsLocked(header), true));
    }
    return Lock(m_text);
}

void NQString::ReleaseBuffer(int32_t newLength) {
    NQStringHeader* header = Header();
    if (IsShared(header))  // Nobody is writing, and other strings rely on the block.
        return;
    const int32_t room = header->allocated - 1;
    if (newLength < 0)
        newLength = static_cast<int32_t>(std::find(m_text, m_text + room, L'\0') - m_text);
    header->length = std::min(newLength, room);
    m_text[header->length] = 0;
    header->references.store(1, std::memory_order_relaxed);
}

void NQString::Reserve(size_t length) {
    const int32_t present = GetLength();
    GetBuffer(static_cast<int32_t>(std::clamp<size_t>(length, present, INT32_MAX)), true);
    ReleaseBuffer(present);
}

void NQString::Empty() {
    if (IsEmpty())
        return;
    NQStringHeader* header = Header();
    if (IsShared(header)) {
        Adopt(header->manager->GetNilString());
    } else {
        header->length = 0;
        m_text[0] = 0;
    }
}

void NQString::SetAt(int32_t index, wchar_t c) {
    const int32_t length = GetLength();
    if (index < 0 || index >= length)
        return;
    GetBuffer(length)[index] = c;
    ReleaseBuffer(length);
}

void NQString::SetBuffer(const wchar_t* characters, int32_t count) {
    if (!characters || count < 1)
        return Empty();
    if (IsInBlock(characters))
        return SetBuffer(NQString(std::wstring_view(characters, count)), count);
    std::copy_n(characters, count, GetBuffer(count, true, false));
    ReleaseBuffer(count);
}

void NQString::InsertBuffer(int32_t index, const wchar_t* characters, int32_t count) {
    const int32_t length = GetLength();
    if (!characters || count < 1 || index < 0 || index > length)
        return;
    if (IsInBlock(characters))
        return InsertBuffer(index, NQString(std::wstring_view(characters, count)), count);
    wchar_t* text = GetBuffer(length + count);
    std::copy_backward(text + index, text + length, text + length + count);
    std::copy_n(characters, count, text + index);
    ReleaseBuffer(length + count);
}

void NQString::AppendBuffer(const wchar_t* characters, int32_t count) {
    NQStringHeader* header = Header();
    const int32_t length = header->length;
    const bool hasRoom = header->references.load(std::memory_order_acquire) == 1 && count < header->allocated - length;
    if (!hasRoom || !characters || count < 1)
        return InsertBuffer(length, characters, count);
    header->length = length + count;
    *std::copy_n(characters, count, m_text + length) = 0;
}

NQString& NQString::operator+=(const NQString& other) {
    if (IsEmpty())
        return *this = other;
    Append(other.View());
    return *this;
}

NQString& NQString::operator+=(const wchar_t* text) {
    Append(NQTextOrEmpty(text));
    return *this;
}

int32_t NQString::InsertChar(int32_t index, wchar_t c) {
    InsertBuffer(index, &c, 1);
    return GetLength();
}

int32_t NQString::Insert(int32_t index, const wchar_t* text) {
    InsertBuffer(index, text, NQTextLength(text));
    return GetLength();
}

NQString NQString::WithBackslash() const {
    return Concatenate(View(), L"\\");
}

NQString operator+(const NQString& a, const NQString& b) {
    return Concatenate(a.View(), b.View());
}

NQString operator+(const NQString& a, const wchar_t* b) {
    return b && *b ? Concatenate(a.View(), b) : a;
}

NQString operator+(const wchar_t* a, const NQString& b) {
    return a && *a ? Concatenate(a, b.View()) : b;
}
