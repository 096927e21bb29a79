#include "runtime/thread/random_seed.h"

#include <atomic>
#include <cstdlib>

#include "nq/win32.h"
#include "runtime/thread/timer.h"

namespace {

// Which threads have seeded, in a slot of the system's own. A `thread_local` would go through the threading library,
// whose record of the calling thread keeps two handles open after the module has been unloaded.
class SeededThreads {
public:
    SeededThreads() : m_slot(::TlsAlloc()) {}
    SeededThreads(const SeededThreads&) = delete;
    SeededThreads& operator=(const SeededThreads&) = delete;
    ~SeededThreads() { ::TlsFree(m_slot); }

    // True only on a thread's first call.
    bool MarkCallingThread() {
        if (m_slot == TLS_OUT_OF_INDEXES || ::TlsGetValue(m_slot))
            return false;
        ::TlsSetValue(m_slot, this);
        return true;
    }

private:
    const DWORD m_slot;
};

SeededThreads g_seededThreads;

}  // namespace

void SeedRandomOncePerThread() {
    static constinit std::atomic<uint32_t> seededThreads = 0;
    if (g_seededThreads.MarkCallingThread())
        std::srand(seededThreads++ + static_cast<uint32_t>(GetMonotonicMilliseconds()));
}
