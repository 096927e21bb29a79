/*
 * Passes module notifications to the application object; without one, FALSE makes the load fail.
 */
#include "runtime/app/application.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    NQApp* application = GetCurrentApp();
    return application && application->DllMain(instance, reason, reserved);
}
