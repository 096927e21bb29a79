// Lines for the tools module's log, from any thread. Formats are those of NQFormat; without the module nothing happens.
#pragma once

#include <cstdint>
#include <optional>

#include "core/convert/format.h"
#include "nq/tools.h"
#include "runtime/app/tools.h"
#include "runtime/thread/timer.h"

template <class... Args>
void NQLog(NQLogChannel channel, const wchar_t* category, const wchar_t* format, const Args&... args) {
    if (NQLogger* logger = GetLogger()) {
        const NQFormatArgList<sizeof...(Args)> list(args...);
        logger->Log(channel, category, format, list.GetData(), list.GetCount());
    }
}

// NQLog(L"NQThread::Stop", L"It took %d ms", elapsed)
template <class... Args>
void NQLog(const wchar_t* category, const wchar_t* format, const Args&... args) {
    NQLog(kLogFramework, category, format, args...);
}

// Frames a block with the lines "Start" and "Finish (12 ms)", and gives the lines in between their category.
class NQTimedLogScope {
public:
    enum class Framing : bool { Silent, Logged };

    // The category must outlive the scope, as a literal does.
    explicit NQTimedLogScope(const char* category, NQLogChannel channel = kLogFramework,
                             Framing framing = Framing::Logged);
    NQTimedLogScope(const NQTimedLogScope&) = delete;
    NQTimedLogScope& operator=(const NQTimedLogScope&) = delete;
    ~NQTimedLogScope();

    template <class... Args>
    void Log(const char* format, const Args&... args) const {
        if (NQLogger* logger = GetLogger()) {
            const NQFormatArgList<sizeof...(Args)> list(args...);
            logger->LogNarrow(m_channel, m_category, format, list.GetData(), list.GetCount());
        }
    }

    // Shown in the last line.
    void SetResult(int32_t result) { m_result = result; }

private:
    NQLogChannel m_channel;
    const char* m_category;
    Framing m_framing;
    NQTimer m_timer;
    std::optional<int32_t> m_result;
};
