#pragma once

#include <cstdint>
#include <memory>

// What crosses between the product's modules: plain data, BSTRs (which the receiver frees), the two adapters below and
// interface pointers. No exception, `delete` or standard container does; an object frees itself in its Delete.

// Lets a sibling write into the caller's string.
class INQDllString {
public:
    virtual const wchar_t* GetText() = 0;
    // A negative length means up to the terminator.
    virtual void SetText(const wchar_t* text, int32_t length = -1) = 0;
    virtual void Empty() = 0;
    virtual wchar_t* GetBuffer(int32_t length, bool keep) = 0;
    virtual void ReleaseBuffer(int32_t length = -1) = 0;

protected:
    ~INQDllString() = default;
};

// Lets a sibling read and write the caller's bytes.
class INQDllBuffer {
public:
    virtual void SetSize(int64_t size) = 0;
    virtual uint8_t* GetData() = 0;
    virtual int64_t GetSize() = 0;

protected:
    ~INQDllBuffer() = default;
};

struct NQSelfDeleter {
    template <class T>
    void operator()(T* object) const {
        object->Delete();
    }
};

// Owns an object that another module made.
template <class T>
using NQOwned = std::unique_ptr<T, NQSelfDeleter>;
