#pragma once

#include <cstddef>
#include <utility>

// Holds one reference to an object that counts them with AddRef and Release.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Adds a reference of its own. Adopt takes over the caller's instead.
    explicit ComPtr(T* object) : m_object(object) {
        if (m_object)
            m_object->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.m_object) {}
    ComPtr(ComPtr&& other) noexcept : m_object(other.Detach()) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ComPtr() { Reset(); }

    [[nodiscard]] static ComPtr Adopt(T* object) {
        ComPtr owner;
        owner.m_object = object;
        return owner;
    }

    [[nodiscard]] T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    void Reset() {
        if (T* old = Detach())
            old->Release();
    }

    // Hands the reference to the caller.
    [[nodiscard]] T* Detach() { return std::exchange(m_object, nullptr); }

    // For a call that returns the object through a pointer. Releases the present one first.
    [[nodiscard]] T** Put() {
        Reset();
        return &m_object;
    }
    [[nodiscard]] void** PutVoid() { return reinterpret_cast<void**>(Put()); }

private:
    T* m_object = nullptr;
};
