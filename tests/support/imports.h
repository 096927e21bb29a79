#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "nq/win32.h"

// Puts another function in the place of one that a module imports from Windows, for failures that nothing else can
// bring about and for calls that must not really happen, or that a test watches. The module's own calls alone see it.
class ScopedImport {
public:
    template <class Function>
    ScopedImport(Function** slot, std::type_identity_t<Function*> replacement) : m_slot(slot) {
        DWORD previous = 0;
        ::VirtualProtect(m_slot, sizeof(m_original), PAGE_READWRITE, &previous);
        std::memcpy(&m_original, m_slot, sizeof(m_original));
        std::memcpy(m_slot, &replacement, sizeof(m_original));
    }
    ScopedImport(const ScopedImport&) = delete;
    ScopedImport& operator=(const ScopedImport&) = delete;
    ~ScopedImport() { std::memcpy(m_slot, &m_original, sizeof(m_original)); }

    // The function that the module called before.
    template <class Function>
    [[nodiscard]] Function* Original() const {
        return reinterpret_cast<Function*>(m_original);
    }

private:
    void* m_slot;  // The linker does not align it.
    void* m_original = nullptr;
};

// Where a module that is loaded keeps the address of a function that it imports by name; null when it imports none.
[[nodiscard]] void** FindImportSlot(HMODULE module, const char* function);

template <class Function>
[[nodiscard]] Function** FindImport(HMODULE module, const char* function) {
    return reinterpret_cast<Function**>(FindImportSlot(module, function));
}
