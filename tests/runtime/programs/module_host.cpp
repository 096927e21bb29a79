// module_host MODULE ROUNDS [keep]: loads, uses and frees a module; with "keep" it exits while the module is loaded.

#include <cwchar>

#include "base/unique_handle.h"

int wmain(int argc, wchar_t** argv) {
    enum ExitCode { kDone, kRefused, kSiblingLeftBehind, kSiblingsUnusable };

    bool usable = true;
    for (long round = std::wcstol(argv[2], nullptr, 10); round > 0; --round) {
        const HMODULE module = ::LoadLibraryW(argv[1]);
        if (!module)
            return kRefused;
        if (const auto useSiblings = FindExport<bool()>(module, "UseSiblings"))
            usable &= useSiblings();
        if (argc > 3)
            break;
        ::FreeLibrary(module);
        for (const wchar_t* sibling : {L"NQTools.dll", L"NQImage.dll", L"NQReader.dll"}) {
            if (::GetModuleHandleW(sibling))
                return kSiblingLeftBehind;
        }
    }
    return usable ? kDone : kSiblingsUnusable;
}
