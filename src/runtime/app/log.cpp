#include "runtime/app/log.h"

NQTimedLogScope::NQTimedLogScope(const char* category, NQLogChannel channel, Framing framing)
    : m_channel(channel), m_category(category), m_framing(framing) {
    if (m_framing == Framing::Logged)
        Log("Start");
}

NQTimedLogScope::~NQTimedLogScope() {
    if (m_framing == Framing::Silent)
        return;
    const auto elapsedMs = static_cast<int64_t>(m_timer.ElapsedMilliseconds());
    if (m_result)
        Log("Finish (result: %d) (%d ms)", *m_result, elapsedMs);
    else
        Log("Finish (%d ms)", elapsedMs);
}
