#pragma once

#include <atomic>
#include <concepts>
#include <utility>

// Starts at count 0 and deletes itself, on the releasing thread, when the last reference goes.
class CReferenceCountedObject {
public:
    CReferenceCountedObject() = default;
    CReferenceCountedObject(const CReferenceCountedObject&) = delete;
    CReferenceCountedObject& operator=(const CReferenceCountedObject&) = delete;
    virtual ~CReferenceCountedObject() = default;

    // Both return the new count. Releasing an object that nobody ever held deletes it too.
    virtual int AddRef();
    virtual int Release();
    [[nodiscard]] int GetReferenceCount() const { return m_references; }

private:
    std::atomic<int> m_references = 0;
};

// Holds one reference.
template <class T>
class CReferenceCountedObjectSmartPtr {
public:
    CReferenceCountedObjectSmartPtr() = default;
    CReferenceCountedObjectSmartPtr(T* object) : m_object(object) {
        if (m_object)
            m_object->AddRef();
    }
    CReferenceCountedObjectSmartPtr(const CReferenceCountedObjectSmartPtr& other)
        : CReferenceCountedObjectSmartPtr(other.m_object) {}
    template <std::derived_from<T> Derived>
    CReferenceCountedObjectSmartPtr(const CReferenceCountedObjectSmartPtr<Derived>& other)
        : CReferenceCountedObjectSmartPtr(other.Get()) {}
    CReferenceCountedObjectSmartPtr(CReferenceCountedObjectSmartPtr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)) {}
    ~CReferenceCountedObjectSmartPtr() { Reset(); }

    CReferenceCountedObjectSmartPtr& operator=(CReferenceCountedObjectSmartPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    void Reset() {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }

    [[nodiscard]] T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const CReferenceCountedObjectSmartPtr&) const = default;
    bool operator==(const T* object) const { return m_object == object; }

private:
    T* m_object = nullptr;
};
