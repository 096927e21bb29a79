/*
 * Runs all tests with the crash reporter and the watchdog active.
 */
#include <gmock/gmock.h>

#include "support/stack_trace.h"
#include "support/watchdog.h"

int wmain(int argc, wchar_t** argv) {
    InstallCrashReporter();
    testing::InitGoogleMock(&argc, argv);
    StartWatchdog();
    return RUN_ALL_TESTS();
}
