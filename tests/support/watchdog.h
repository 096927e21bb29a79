#pragma once

#include <chrono>

// The watchdog ends the test program with a failure when a test hangs or a system message box waits for an answer.

// Watches the calling thread, which runs the tests, until the process ends.
void StartWatchdog();

// Gives the running test this long from now. Every test starts with two minutes.
void SetTestTimeLimit(std::chrono::seconds limit);

// While one of these exists, the test itself answers the system's message boxes and file dialogs.
class SystemDialogsExpected {
public:
    SystemDialogsExpected();
    SystemDialogsExpected(const SystemDialogsExpected&) = delete;
    SystemDialogsExpected& operator=(const SystemDialogsExpected&) = delete;
    ~SystemDialogsExpected();
};
