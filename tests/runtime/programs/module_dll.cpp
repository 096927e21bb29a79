// The least module that the runtime can start. UseSiblings has it load the siblings that come on first use.

#include "runtime/app/application.h"
#include "runtime/app/images.h"
#include "runtime/loader/generic_reader.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    return GetCurrentApp()->DllMain(instance, reason, reserved);
}

extern "C" __declspec(dllexport) bool UseSiblings() {
    const bool hasReader = CreateGenericReader(L"any.txt") != nullptr;
    return CreateImage() && hasReader;
}
