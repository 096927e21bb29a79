// NQWeb.exe /Engine NAME /ID GUID /ProcessID HOST
//
// Whatever engine the module asks for, this stand-in shows its pages with the browser that is installed.

#include <cstdlib>

#include "browser/browser.h"
#include "core/convert/numbers.h"
#include "nq/browser.h"
#include "runtime/thread/com.h"

namespace {

// The module's command line names no program, so an option may be the very first argument.
NQString FindOption(int argc, wchar_t** argv, const wchar_t* option) {
    for (int i = 0; i + 1 < argc; ++i) {
        if (NQString(argv[i]).EqualsNoCase(option))
            return argv[i + 1];
    }
    return {};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const NQString id = FindOption(argc, argv, kBrowserIdOption);
    const auto hostProcessId = static_cast<DWORD>(NQTextToInt64(FindOption(argc, argv, kBrowserHostProcessOption)));

    ::SetProcessDPIAware();
    const NQComInitScope com(NQComInitScope::Mode::Com);
    return !id.IsEmpty() && RunBrowser(id, hostProcessId) ? EXIT_SUCCESS : EXIT_FAILURE;
}
