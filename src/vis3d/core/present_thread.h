#pragma once

#include <atomic>

#include "core/object/critical_section.h"
#include "runtime/thread/thread.h"

class CDXCore;

// Closes the frame loop: it presents what a paint has drawn, rests until the next frame is due, and invalidates the
// window. It runs from its construction on.
class CDXPresentThread final : public NQThread {
public:
    explicit CDXPresentThread(CDXCore& core);
    ~CDXPresentThread() override;

    // The user-interface thread calls these around its drawing, which then never overlaps a present.
    void WaitUntilPresented();
    void SubmitFrame();

private:
    bool Run() override;
    [[nodiscard]] bool WaitForFrame() const;
    // Answers how many milliseconds it took.
    double PresentFrame();

    CDXCore& m_core;
    NQCriticalSection m_presenting;
    UniqueHandle m_frameReady;
    std::atomic<bool> m_invalidateAfterPresent = true;
};
