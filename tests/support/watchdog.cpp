/*
 * Ends the process with the test thread's stack trace when a deadline passes or an unexpected
 * system dialog is visible. A detached thread checks both about twice a second; the deadline and
 * the count of dialog expectations are atomics that it shares with the tests. StartWatchdog must
 * be called on the thread that runs the tests, since that is the one traced.
 */
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "base/unique_handle.h"
#include "support/stack_trace.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kDefaultTimeLimit{120};
constexpr std::chrono::milliseconds kWatchInterval{500};
constexpr wchar_t kSystemDialogClass[] = L"#32770";

std::atomic<Clock::time_point> g_deadline;
std::atomic<int> g_dialogExpectations;

class TimeLimitRenewer : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { SetTestTimeLimit(kDefaultTimeLimit); }
    // Renewing at the end as well drops a limit that the test set for itself, before the code
    // between tests runs.
    void OnTestEnd(const testing::TestInfo&) override { SetTestTimeLimit(kDefaultTimeLimit); }
};

HWND FindOwnSystemDialog() {
    HWND dialog = nullptr;
    // Each search resumes after the last dialog found, which passes over those of other processes;
    // null ends it.
    while ((dialog = ::FindWindowExW(nullptr, dialog, kSystemDialogClass, nullptr))) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(dialog, &process);
        if (process == ::GetCurrentProcessId() && ::IsWindowVisible(dialog))
            break;
    }
    return dialog;
}

[[noreturn]] void FailTest(DWORD testThreadId, const char* reason) {
    std::fflush(stdout);
    std::fprintf(stderr, "Watchdog: %s\n", reason);
    std::fflush(stderr);

    const UniqueHandle thread{::OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, testThreadId)};
    CONTEXT context{};
    // GetThreadContext fills only the parts named here, and only a suspended thread's context is
    // valid. The thread is never resumed, as the process ends.
    context.ContextFlags = CONTEXT_FULL;
    ::SuspendThread(thread.Get());
    if (::GetThreadContext(thread.Get(), &context))
        PrintStackTrace(context);
    EndProcessAsFailed();
}

void Watch(DWORD testThreadId) {
    for (;;) {
        std::this_thread::sleep_for(kWatchInterval);
        if (Clock::now() > g_deadline.load())
            FailTest(testThreadId, "the test ran out of time");
        // The count is read again because an expected dialog may have opened during the search.
        if (g_dialogExpectations == 0 && FindOwnSystemDialog() && g_dialogExpectations == 0)
            FailTest(testThreadId, "an unexpected message box is open");
    }
}

}  // namespace

void StartWatchdog() {
    // The deadline must be set before the thread starts, or its first check would find it long
    // past.
    SetTestTimeLimit(kDefaultTimeLimit);
    testing::UnitTest::GetInstance()->listeners().Append(new TimeLimitRenewer);
    std::thread(Watch, ::GetCurrentThreadId()).detach();
}

void SetTestTimeLimit(std::chrono::seconds limit) {
    // The limit counts from this call, not from the start of the test.
    g_deadline = Clock::now() + limit;
}

SystemDialogsExpected::SystemDialogsExpected() {
    // A count rather than a flag lets these scopes nest.
    ++g_dialogExpectations;
}

SystemDialogsExpected::~SystemDialogsExpected() {
    --g_dialogExpectations;
}
