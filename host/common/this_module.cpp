#include "common/this_module.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;  // NOLINT(bugprone-reserved-identifier): the linker supplies this name.

HINSTANCE ThisModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

std::wstring ThisModuleFolder() {
    constexpr DWORD kLongestPath = 32768;
    std::wstring path(kLongestPath, L'\0');
    path.resize(::GetModuleFileNameW(ThisModule(), path.data(), kLongestPath));
    return path.substr(0, path.rfind(L'\\') + 1);
}

UniqueModule LoadSiblingModule(const wchar_t* fileName) {
    const std::wstring path = ThisModuleFolder() + fileName;
    return UniqueModule{::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)};
}

double SystemScaleFactor() {
    return static_cast<double>(::GetDpiForSystem()) / USER_DEFAULT_SCREEN_DPI;
}
