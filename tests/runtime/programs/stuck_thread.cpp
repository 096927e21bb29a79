// Stops a thread that never ends. A killed thread can leave locks held, so this has a process of its own.

#include <cstdio>

#include "runtime/thread/thread.h"

namespace {

class StuckThread final : public NQThread {
public:
    std::atomic<bool> stuck = false;

protected:
    bool Run() override {
        stuck = true;
        ::Sleep(INFINITE);
        return true;
    }
};

}  // namespace

int wmain() {
    StuckThread thread;
    thread.Start();
    while (!thread.stuck)
        ::Sleep(1);
    const UniqueHandle watched(::OpenThread(THREAD_QUERY_INFORMATION, FALSE, thread.GetThreadId()));

    const bool result = thread.Stop(10);
    DWORD exitCode = 0;
    ::GetExitCodeThread(watched.Get(), &exitCode);
    std::printf("result=%d running=%d exit=%lu", result, thread.IsRunning(), exitCode);
    return 0;
}
