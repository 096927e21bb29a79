#pragma once

#include <cstdint>
#include <utility>

#include "core/containers/array.h"

// A pointer that may or may not own its object, as decided each time it is set.
template <class T>
class NQOwnedPtr {
public:
    static constexpr bool kRelocatable = true;

    NQOwnedPtr() = default;
    explicit NQOwnedPtr(T* object, NQOwnership ownership = NQOwnership::Owned) { Reset(object, ownership); }
    NQOwnedPtr(NQOwnedPtr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_flags(std::exchange(other.m_flags, 0)) {}
    NQOwnedPtr& operator=(NQOwnedPtr&& other) noexcept {
        const uint32_t flags = other.m_flags;
        Hold(other.Detach(), flags);
        return *this;
    }
    ~NQOwnedPtr() { Release(); }

    void Reset(T* object, NQOwnership ownership = NQOwnership::Owned) {
        Hold(object, ownership == NQOwnership::Owned ? kOwns : 0);
    }
    // Owns what `new T[n]` made.
    void ResetArray(T* elements) { Hold(elements, kOwns | kIsArray); }
    void Release() { Hold(nullptr, 0); }
    // Lets go without deleting.
    [[nodiscard]] T* Detach() {
        m_flags = 0;
        return std::exchange(m_object, nullptr);
    }

    [[nodiscard]] T* Get() const { return m_object; }
    [[nodiscard]] bool IsOwned() const { return (m_flags & kOwns) != 0; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    static constexpr uint32_t kOwns = 1;
    static constexpr uint32_t kIsArray = 2;

    // The old object dies last, so that its destructor finds the holder in its new state.
    void Hold(T* object, uint32_t flags) {
        T* old = std::exchange(m_object, object);
        const uint32_t oldFlags = std::exchange(m_flags, flags);
        if (old == object || !(oldFlags & kOwns))
            return;
        if (oldFlags & kIsArray)
            delete[] old;
        else
            delete old;
    }

    T* m_object = nullptr;
    uint32_t m_flags = 0;
};
