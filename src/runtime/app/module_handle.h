#pragma once

#include <cstdint>

#include "base/unique_handle.h"
#include "core/text/nq_string.h"

using NQModuleHandle = UniqueModule;

// Among the flags of NQLoadLibrary, which are otherwise those of LoadLibraryExW: write a failure to the log.
constexpr uint32_t kLoadLogFailure = 0x80000000;

// Frees whatever the holder held before.
bool NQLoadLibrary(NQModuleHandle& module, const wchar_t* path, uint32_t flags = 0);

inline void NQFreeLibrary(NQModuleHandle& module) {
    module.Reset();
}

// Null when no module is loaded or it has no such export.
[[nodiscard]] void* NQGetProcAddress(const NQModuleHandle& module, const wchar_t* name);

template <class FunctionPointer>
[[nodiscard]] FunctionPointer NQGetProcAddress(const NQModuleHandle& module, const wchar_t* name) {
    return reinterpret_cast<FunctionPointer>(NQGetProcAddress(module, name));
}

// The full path of a loaded module's file (null: of the executable); empty on failure.
[[nodiscard]] NQString GetModulePath(HMODULE module);
