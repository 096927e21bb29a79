#pragma once

#include "core/containers/array.h"
#include "nq/geometry.h"

// The display's monitors, the primary one first, with one of them chosen.
class NQMonitor {
public:
    NQMonitor();

    [[nodiscard]] int32_t GetCount() const { return m_monitors.GetCount(); }
    [[nodiscard]] HMONITOR GetAt(int32_t index) const { return m_monitors[index]; }
    void ChooseNearest(const NQRect& screenRect);
    // Of the chosen monitor, in the toolkit's units.
    [[nodiscard]] NQRect GetWorkArea() const;
    [[nodiscard]] NQRect GetMonitorArea() const;

    // Chooses the anchor's monitor and answers NQPlacePopupIn of its work area.
    [[nodiscard]] NQRect PlacePopup(const NQRect& anchor, const NQSize& size, int32_t maxHeightPercent = 0);

    // Logs a failure.
    static bool GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW& info);

private:
    static BOOL CALLBACK EnumProc(HMONITOR monitor, HDC dc, RECT* rect, LPARAM self);
    [[nodiscard]] MONITORINFO GetChosenInfo() const;

    int32_t m_current = 0;
    NQArray<HMONITOR> m_monitors;
};

// Below the anchor and in line with its left edge; flipped above or leftwards when it does not fit and there is more
// room there; always inside the work area.
[[nodiscard]] NQRect NQPlacePopupIn(const NQRect& workArea, const NQRect& anchor, const NQSize& size,
                                    int32_t maxHeightPercent = 0);
