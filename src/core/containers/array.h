#pragma once

#include <algorithm>
#include <cassert>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Arrays move their elements as raw bytes. A record that holds strings or arrays, and whose address nothing
// remembers, says that it bears this with `static constexpr bool kRelocatable = true;`.
template <class T>
concept NQRelocatable = std::is_trivially_copyable_v<T> || T::kRelocatable;

// The counts of an array, and the growth that all element types share.
class NQArrayBase {
public:
    static constexpr int32_t kAutomaticGrowth = -1;

    [[nodiscard]] int32_t GetCount() const { return m_count; }
    [[nodiscard]] bool IsEmpty() const { return m_count == 0; }
    [[nodiscard]] bool IsValidIndex(int32_t index) const { return index >= 0 && index < m_count; }
    [[nodiscard]] int32_t GetAllocated() const { return m_allocated; }
    void SetGrowBy(int32_t step) { m_growBy = step; }

protected:
    enum class Capacity { Stepped, Exact };

    // Answers new storage for at least `needed` elements with the present ones moved in, and frees `storage`.
    [[nodiscard]] void* Grow(void* storage, size_t elementSize, int32_t needed, Capacity capacity);

    int32_t m_count = 0;
    int32_t m_allocated = 0;
    int32_t m_growBy = kAutomaticGrowth;
};

// A growable array. Unless it is `Plain`, every element that leaves passes through OnRemoveElement first; a subclass
// that overrides that hook calls RemoveAll in its own destructor. An argument may be one of the array's own elements.
template <class T, bool Plain = std::is_trivially_copyable_v<T>>
class NQCoreArray : public NQArrayBase {
public:
    static constexpr bool kRelocatable = true;

    NQCoreArray() = default;
    NQCoreArray(const NQCoreArray&) = delete;
    NQCoreArray& operator=(const NQCoreArray&) = delete;
    virtual ~NQCoreArray() {
        static_assert(NQRelocatable<T>, "elements are moved as raw bytes");
        RemoveAll();
    }

    [[nodiscard]] T& operator[](int32_t index) {
        assert(IsValidIndex(index));
        return m_data[index];
    }
    [[nodiscard]] const T& operator[](int32_t index) const {
        assert(IsValidIndex(index));
        return m_data[index];
    }
    [[nodiscard]] const T& GetAt(int32_t index) const { return (*this)[index]; }
    [[nodiscard]] T& GetLast() { return (*this)[m_count - 1]; }
    [[nodiscard]] const T& GetLast() const { return (*this)[m_count - 1]; }
    [[nodiscard]] T* GetData() { return m_data; }
    [[nodiscard]] const T* GetData() const { return m_data; }
    [[nodiscard]] T* begin() { return m_data; }
    [[nodiscard]] T* end() { return m_data + m_count; }
    [[nodiscard]] const T* begin() const { return m_data; }
    [[nodiscard]] const T* end() const { return m_data + m_count; }

    template <class Value>
    [[nodiscard]] int32_t IndexOf(const Value& value) const {
        const T* found = std::find(begin(), end(), value);
        return found == end() ? -1 : static_cast<int32_t>(found - begin());
    }

    // These answer the index of the new element.
    int32_t Add(T value) {
        MakeRoom(m_count + 1);
        new (m_data + m_count) T(std::move(value));
        return m_count++;
    }
    int32_t InsertAt(int32_t index, T value) {
        index = std::clamp(index, 0, m_count);
        MakeRoom(m_count + 1);
        MoveElements(index + 1, index, m_count - index);
        new (m_data + index) T(std::move(value));
        ++m_count;
        return index;
    }
    int32_t InsertFront(T value) { return InsertAt(0, std::move(value)); }

    void Append(const NQCoreArray& other) {
        const int32_t count = other.m_count;
        MakeRoom(m_count + count);
        for (int32_t i = 0; i < count; ++i)
            Add(other.m_data[i]);
    }

    // With `notify`, the element that is replaced passes through OnRemoveElement.
    virtual void SetAt(int32_t index, T value, bool notify = true) {
        if (notify)
            OnRemoveElement(index);
        (*this)[index] = std::move(value);
    }

    // Ignores an index out of range and cuts `count` to the end.
    void RemoveAt(int32_t index, int32_t count = 1) {
        if (!IsValidIndex(index) || count <= 0)
            return;
        count = std::min(count, m_count - index);
        DestroyElements(index, count);
        CloseGap(index, count);
    }

    // Removes the first element equal to `value`, if there is one.
    template <class Value>
    bool Remove(const Value& value) {
        const int32_t index = IndexOf(value);
        RemoveAt(index);
        return index >= 0;
    }

    // Frees the storage too.
    void RemoveAll() {
        DestroyElements(0, m_count);
        ::operator delete(std::exchange(m_data, nullptr));
        m_count = m_allocated = 0;
    }

    // Makes room for exactly that many elements, unless there is room for them already.
    void Reserve(int32_t count) { MakeRoom(count, Capacity::Exact); }

    // New elements are value-initialised. Shrinking keeps the storage.
    void SetSize(int32_t count) {
        RemoveAt(count, m_count - count);
        MakeRoom(count);
        for (; m_count < count; ++m_count)
            new (m_data + m_count) T();
    }

    void Swap(NQCoreArray& other) noexcept {
        std::swap(static_cast<NQArrayBase&>(*this), static_cast<NQArrayBase&>(other));
        std::swap(m_data, other.m_data);
    }

protected:
    virtual void OnRemoveElement(int32_t /*index*/) {}

    void MakeRoom(int32_t needed, Capacity capacity = Capacity::Stepped) {
        if (needed > m_allocated)
            m_data = static_cast<T*>(Grow(m_data, kElementSize, needed, capacity));
    }

    void CloseGap(int32_t index, int32_t count) {
        MoveElements(index, index + count, m_count - index - count);
        m_count -= count;
        std::memset(static_cast<void*>(m_data + m_count), 0, count * kElementSize);
    }

private:
    // The elements may themselves be pointers, whose size is the one meant.
    static constexpr size_t kElementSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression)

    void MoveElements(int32_t to, int32_t from, int32_t count) {
        // NQRelocatable elements bear being moved as bytes. NOLINTNEXTLINE(bugprone-undefined-memory-manipulation)
        std::memmove(static_cast<void*>(m_data + to), m_data + from, count * kElementSize);
    }

    void DestroyElements([[maybe_unused]] int32_t index, [[maybe_unused]] int32_t count) {
        if constexpr (!Plain) {
            for (int32_t i = index; i < index + count; ++i) {
                OnRemoveElement(i);
                m_data[i].~T();
            }
        }
    }

    T* m_data = nullptr;
};

// An array of values, itself a value.
template <class T>
class NQArray : public NQCoreArray<T> {
public:
    NQArray() = default;
    NQArray(std::initializer_list<T> values) {
        for (const T& value : values)
            this->Add(value);
    }
    NQArray(const NQArray& other) : NQCoreArray<T>() { Copy(other); }
    NQArray(NQArray&& other) noexcept { this->Swap(other); }
    NQArray& operator=(const NQArray& other) {
        Copy(other);
        return *this;
    }
    NQArray& operator=(NQArray&& other) noexcept {
        this->Swap(other);
        return *this;
    }

    void Copy(const NQArray& other) {
        if (this == &other)
            return;
        this->RemoveAt(0, this->GetCount());
        this->MakeRoom(other.GetCount(), NQArrayBase::Capacity::Exact);
        this->Append(other);
    }

    [[nodiscard]] friend bool operator==(const NQArray& a, const NQArray& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
};

template <class T>
class NQNumberArray : public NQArray<T> {
public:
    using NQArray<T>::NQArray;
};

// Pointers that the array does not own.
template <class T>
class NQPointerArray : public NQNumberArray<T*> {
public:
    using NQNumberArray<T*>::NQNumberArray;
};

enum class NQOwnership : bool { Borrowed, Owned };

// Pointers whose objects are deleted as they leave the array.
template <class T>
class NQOwnedPtrArray : public NQCoreArray<T*, false> {
public:
    explicit NQOwnedPtrArray(NQOwnership ownership = NQOwnership::Owned) : m_ownership(ownership) {}
    ~NQOwnedPtrArray() override { this->RemoveAll(); }

    using NQCoreArray<T*, false>::Add;
    template <std::derived_from<T> Derived>
    int32_t Add(std::unique_ptr<Derived> element) {
        this->MakeRoom(this->GetCount() + 1);
        return Add(element.release());
    }

    // Takes an element out without deleting it.
    [[nodiscard]] T* DetachAt(int32_t index) {
        T* element = (*this)[index];
        this->CloseGap(index, 1);
        return element;
    }

protected:
    void OnRemoveElement(int32_t index) override {
        if (m_ownership == NQOwnership::Owned && this->IsValidIndex(index))
            delete (*this)[index];
    }

private:
    NQOwnership m_ownership;
};
