#include "runtime/loader/load_progress.h"

#include <cmath>

#include "core/convert/format.h"
#include "runtime/app/tools.h"
#include "runtime/shell/text_forms.h"

NQString FormatLoadProgress(const NQLoadOptions& options, bool internet, int64_t done, int64_t total) {
    const NQString verb = TranslateText(internet ? L"Downloading" : L"Reading");
    NQString text = options.titleReplacesVerb && !options.title.IsEmpty()
                        ? NQFormat(L"%s  (%s", options.title, FormatByteSize(done))
                        : NQFormat(L"%s '%s'  (%s", verb, options.title, FormatByteSize(done));
    if (total > 0 && total != kEndlessLoad)
        text += L" " + TranslateText(L"of") + L" " + FormatByteSize(total);
    return text + L")";
}

bool NQProgressThrottle::ShouldSend(float fraction, int64_t nowMs) {
    constexpr float kSmallestStep = 0.005f;
    constexpr int64_t kQuietMs = 500;

    if (m_lastFraction) {
        const float step = std::abs(fraction - *m_lastFraction);
        const bool isStartOrEnd = fraction == 0.0f || fraction == 1.0f;
        const bool due = isStartOrEnd ? step > 0.0f : step >= kSmallestStep && nowMs - m_lastSentMs > kQuietMs;
        if (!due)
            return false;
    }
    m_lastFraction = fraction;
    m_lastSentMs = nowMs;
    return true;
}
