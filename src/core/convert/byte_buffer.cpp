#include "core/convert/byte_buffer.h"

#include <algorithm>
#include <new>
#include <utility>

NQByteBuffer::NQByteBuffer(NQByteBuffer&& other) noexcept {
    *this = std::move(other);
}

NQByteBuffer& NQByteBuffer::operator=(NQByteBuffer&& other) noexcept {
    m_data = std::move(other.m_data);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    return *this;
}

uint8_t* NQByteBuffer::Reserve(int64_t add, bool zeroFill, int64_t extra, bool setSize) {
    add = std::max<int64_t>(add, 0);
    if (add > INT64_MAX - m_size)
        return nullptr;
    const int64_t needed = m_size + add;
    if (needed > m_capacity) {
        const int64_t capacity = std::max(m_capacity + std::min(extra, INT64_MAX - m_capacity), needed);
        std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[capacity]);
        if (!block)
            return nullptr;
        std::copy_n(m_data.get(), m_size, block.get());
        m_data = std::move(block);
        m_capacity = capacity;
    }

    uint8_t* added = m_data.get() + m_size;
    if (zeroFill)
        std::fill_n(added, add, uint8_t{0});
    if (setSize)
        m_size = needed;
    return added;
}

bool NQByteBuffer::Append(const void* bytes, int64_t count, int64_t extra) {
    if (count < 1)
        return true;
    uint8_t* added = Reserve(count, false, extra);
    if (added)
        std::copy_n(static_cast<const uint8_t*>(bytes), count, added);
    return added != nullptr;
}

void NQByteBuffer::SetSize(int64_t size) {
    m_size = std::clamp<int64_t>(size, 0, m_capacity);
}

bool NQByteBuffer::Assign(const NQByteBuffer& other) {
    if (&other != this) {
        m_size = 0;
        Append(other.GetData(), other.m_size);
    }
    return m_size > 0;
}

int64_t NQByteBuffer::Find(const uint8_t* pattern, int64_t count) const {
    if (!pattern || count < 1)
        return -1;
    const auto bytes = GetBytes();
    const auto match = std::search(bytes.begin(), bytes.end(), pattern, pattern + count);
    return match == bytes.end() ? -1 : match - bytes.begin();
}

void NQByteBuffer::Free() {
    *this = NQByteBuffer();
}
