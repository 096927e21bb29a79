/*
 * Lists the display's monitors and places popups on them. The constructor collects the monitors
 * and ChooseNearest picks one, the first in the list being the choice until then; the area getters
 * read it afresh from the system and convert it to the toolkit's units.
 */
#include "ui/core/display/monitor.h"

#include <algorithm>

#include "runtime/app/log.h"
#include "ui/core/display/units.h"

namespace {

int32_t PopupTop(const NQRect& work, const NQRect& anchor, int32_t height) {
    const int32_t roomBelow = work.bottom - anchor.bottom;
    const int32_t overflow = std::max(height - roomBelow, 0);
    // Stays below unless the room above, counted to the anchor's bottom, is larger. In a work area
    // from 0 to 1000, an anchor at 880 to 900 leaves 100 below, so a popup 150 high goes to 730.
    // One that stays below slides up over the anchor by what does not fit.
    const bool below = overflow == 0 || anchor.bottom - work.top <= roomBelow;
    return std::max(below ? anchor.bottom - overflow : anchor.top - height, work.top);
}

int32_t PopupLeft(const NQRect& work, const NQRect& anchor, int32_t width) {
    const int32_t roomRight = work.right - anchor.left;
    // In a work area from 0 to 1000, an anchor at 900 to 950 leaves 100 to the right, so a popup
    // 200 wide flips and starts at 750.
    const bool flipped = width > roomRight && roomRight < anchor.right - work.left;
    return std::max(std::min(flipped ? anchor.right - width : anchor.left, work.right - width), work.left);
}

}  // namespace

NQRect NQPlacePopupIn(const NQRect& workArea, const NQRect& anchor, const NQSize& size, int32_t maxHeightPercent) {
    const int32_t height =
        maxHeightPercent > 0 ? std::min(size.cy, workArea.Height() * maxHeightPercent / 100) : size.cy;
    const int32_t width = std::min(size.cx, workArea.Width());
    const NQPoint corner(PopupLeft(workArea, anchor, width), PopupTop(workArea, anchor, height));
    return NQRect::At(corner, {width, std::min(height, workArea.bottom - corner.y)});
}

NQMonitor::NQMonitor() {
    ::EnumDisplayMonitors(nullptr, nullptr, EnumProc, reinterpret_cast<LPARAM>(this));
}

BOOL CALLBACK NQMonitor::EnumProc(HMONITOR monitor, HDC, RECT*, LPARAM self) {
    NQArray<HMONITOR>& monitors = reinterpret_cast<NQMonitor*>(self)->m_monitors;
    if (MONITORINFOEXW info; GetMonitorInfo(monitor, info))
        monitors.InsertAt(info.dwFlags & MONITORINFOF_PRIMARY ? 0 : monitors.GetCount(), monitor);
    return TRUE;
}

bool NQMonitor::GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW& info) {
    info = {};
    // The size tells the system that the extended structure is passed, and the call fails without
    // it.
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info))
        return true;
    NQLog(L"NQMonitor::GetMonitorInfo", L"Failed to get monitor info for monitor %d (GetLastError() is %d)",
          reinterpret_cast<intptr_t>(monitor), ::GetLastError());
    return false;
}

void NQMonitor::ChooseNearest(const NQRect& screenRect) {
    const RECT pixels = NQUnitsToPixels(screenRect);
    if (const int32_t index = m_monitors.IndexOf(::MonitorFromRect(&pixels, MONITOR_DEFAULTTONEAREST)); index >= 0)
        m_current = index;
}

MONITORINFO NQMonitor::GetChosenInfo() const {
    MONITORINFOEXW info{};
    // Falls back to the primary monitor's work area, which then stands for the whole monitor too.
    if (!m_monitors.IsValidIndex(m_current) || !GetMonitorInfo(m_monitors[m_current], info)) {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
        info.rcMonitor = info.rcWork;
    }
    return info;
}

NQRect NQMonitor::GetWorkArea() const {
    return NQPixelsToUnits(NQRect(GetChosenInfo().rcWork));
}

NQRect NQMonitor::GetMonitorArea() const {
    return NQPixelsToUnits(NQRect(GetChosenInfo().rcMonitor));
}

NQRect NQMonitor::PlacePopup(const NQRect& anchor, const NQSize& size, int32_t maxHeightPercent) {
    // The anchor's top left corner alone picks the monitor, even when the anchor spans two.
    ChooseNearest(NQRect::At(anchor.TopLeft(), {1, 1}));
    return NQPlacePopupIn(GetWorkArea(), anchor, size, maxHeightPercent);
}
