#include "runtime/app/module_handle.h"

#include <cerrno>
#include <cstdio>

#include "core/convert/encoding.h"
#include "runtime/app/log.h"
#include "runtime/file/path.h"

bool NQLoadLibrary(NQModuleHandle& module, const wchar_t* path, uint32_t flags) {
    module.Reset();
    if (!path || !*path)
        return false;

    module.Reset(::LoadLibraryExW(path, nullptr, flags & ~kLoadLogFailure));
    if (module)
        return true;

    const DWORD error = ::GetLastError();
    if (flags & kLoadLogFailure)
        NQLog(L"NQLoadLibrary", L"Loading %s failed, error: %d", path, error);
    std::printf("\n\nERROR in NQLoadLibrary: errno=%d, file=%s\n\n", errno, NQWideToUtf8(path).get());
    return false;
}

void* NQGetProcAddress(const NQModuleHandle& module, const wchar_t* name) {
    const NQNarrowText narrowName = NQWideToAnsi(name);
    return module && narrowName ? FindExport<void>(module.Get(), narrowName.get()) : nullptr;
}

NQString GetModulePath(HMODULE module) {
    wchar_t path[kPathBufferLength];
    const DWORD length = ::GetModuleFileNameW(module, path, kPathBufferLength);
    return length < kPathBufferLength ? NQString(std::wstring_view(path, length)) : NQString();
}
