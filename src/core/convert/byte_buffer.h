#pragma once

#include <cstdint>
#include <memory>
#include <span>

// The growable block in which files, downloads and pipe messages travel. Its sizes come from outside the process, so
// running out of memory is a result here and not an exception.
class NQByteBuffer {
public:
    NQByteBuffer() = default;
    NQByteBuffer(NQByteBuffer&& other) noexcept;
    NQByteBuffer& operator=(NQByteBuffer&& other) noexcept;

    [[nodiscard]] uint8_t* GetData() { return m_data.get(); }
    [[nodiscard]] const uint8_t* GetData() const { return m_data.get(); }
    [[nodiscard]] int64_t GetSize() const { return m_size; }
    [[nodiscard]] int64_t GetCapacity() const { return m_capacity; }
    [[nodiscard]] bool IsEmpty() const { return m_size == 0; }
    [[nodiscard]] std::span<const uint8_t> GetBytes() const { return {m_data.get(), static_cast<size_t>(m_size)}; }

    // Makes room for `add` MORE bytes and points at them; null, with nothing changed, when memory runs out. A block
    // that has to grow grows by at least `extra`. With `setSize` the new bytes count as used at once.
    uint8_t* Reserve(int64_t add, bool zeroFill = false, int64_t extra = 0, bool setSize = true);

    // Copies bytes from elsewhere to the end; false when memory runs out.
    bool Append(const void* bytes, int64_t count, int64_t extra = 0);

    // Says how many of the reserved bytes are in use; cut to the capacity.
    void SetSize(int64_t size);

    // False, with size 0, when `other` is empty or memory runs out.
    bool Assign(const NQByteBuffer& other);

    // The offset of the pattern's first occurrence, or -1.
    [[nodiscard]] int64_t Find(const uint8_t* pattern, int64_t count) const;

    void Free();

private:
    std::unique_ptr<uint8_t[]> m_data;
    int64_t m_size = 0;
    int64_t m_capacity = 0;
};
