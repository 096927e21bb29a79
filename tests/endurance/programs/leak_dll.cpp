// A module that leaves one block behind each time it is loaded.

#include "nq/win32.h"

namespace {

const int* const g_neverDeleted = new int(1);

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) {
    return g_neverDeleted != nullptr;
}
