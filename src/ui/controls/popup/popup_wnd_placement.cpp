#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "core/convert/byte_buffer.h"
#include "runtime/app/settings.h"
#include "ui/controls/popup/placement_rules.h"
#include "ui/controls/popup/popup_wnd.h"
#include "ui/core/display/monitor.h"
#include "ui/core/display/units.h"

namespace {

constexpr NQSize kFallbackSize{320, 180};
constexpr int32_t kSmallestSide = 16;
constexpr uint32_t kForegroundDelayMs = 20;
constexpr uint32_t kMaximizeDelayMs = 10;
constexpr UINT kMessageGetPopupReference = 875;  // The player may answer with another window to centre popups on.

std::vector<NQRect> ListMonitorAreas() {
    const NQMonitor monitors;
    std::vector<NQRect> areas;
    for (int32_t i = 0; i < monitors.GetCount(); ++i) {
        if (MONITORINFOEXW info; NQMonitor::GetMonitorInfo(monitors.GetAt(i), info))
            areas.push_back(NQPixelsToUnits(NQRect(info.rcMonitor)));
    }
    return areas;
}

std::optional<WINDOWPLACEMENT> ReadPlacement(const NQString& store, const NQString& name) {
    NQByteBuffer bytes;
    WINDOWPLACEMENT stored{};
    if (!OpenSettingsKey(store).GetBinary(name, bytes) || bytes.GetBytes().size() > sizeof stored)
        return std::nullopt;
    if (!bytes.IsEmpty())
        std::memcpy(&stored, bytes.GetData(), bytes.GetSize());
    return NQPlacementFromStored(stored, GetScaleFactor());
}

bool ShouldMaximize(const NQRect& windowRect) {
    if (OpenSettingsKey(kPropertiesKey).GetInt(L"Maximize Offscreen Windows", 1) == 0)
        return false;
    NQMonitor monitor;
    monitor.ChooseNearest(windowRect);
    return !monitor.GetWorkArea().Contains(windowRect);
}

}  // namespace

NQString NQPopupWnd::GetPlacementStore() const {
    return kPropertiesKey;
}

bool NQPopupWnd::Place(NQSize size) {
    if (size == NQSize())
        size = GetIdealSize();
    if (size.IsEmpty())
        size = {Scale(kFallbackSize.cx), Scale(kFallbackSize.cy)};
    if (IsValid())
        EnsureSize(PlaceWindow(size));
    m_creating = false;
    if (!IsValid())
        return true;

    RecalcLayout();
    const int32_t showCommand = GetShowCommand();
    Show(showCommand);
    if (showCommand != SW_SHOWNOACTIVATE)
        SetTimer(kTimerForeground, kForegroundDelayMs);
    return true;
}

NQSize NQPopupWnd::PlaceWindow(const NQSize& size) {
    if (const NQString name = GetPlacementName(); !name.IsEmpty()) {
        if (const std::optional<WINDOWPLACEMENT> saved = ReadPlacement(GetPlacementStore(), name))
            return RestorePlacement(*saved, size);
        ApplyPlacedRect(size, GetWindowRect());
    }
    MoveWindow(GetDefaultRect(size), SWP_NOACTIVATE);
    return size;
}

NQSize NQPopupWnd::RestorePlacement(WINDOWPLACEMENT placement, NQSize size) {
    const NQRect saved = placement.rcNormalPosition;
    // A size that is too small to keep must not become the size to fall back on.
    const bool isUsable = std::min(saved.Width(), saved.Height()) >= Scale(kSmallestSide);
    if (UsesSavedSize() && GetSizingMode() != NQSizingMode::Fixed)
        size = isUsable ? saved.Size() : size;
    else
        placement.rcNormalPosition = NQRect::At(saved.TopLeft(), size);

    placement.length = sizeof placement;
    placement.showCmd = SW_HIDE;
    if (::SetWindowPlacement(GetHwnd(), &placement))
        m_visible = false;
    ApplyPlacedRect(size, placement.rcNormalPosition);
    return size;
}

void NQPopupWnd::ApplyPlacedRect(const NQSize& size, const NQRect& rect) {
    const bool isTooSmall = std::min(rect.Width(), rect.Height()) < Scale(kSmallestSide);
    if (!IsIconic() && (isTooSmall || !NQIsCenterOnMonitor(rect, ListMonitorAreas()))) {
        MoveWindow(NQRect::OfSize(size), SWP_NOACTIVATE);  // The system may insist on another size.
        MoveWindow(GetDefaultRect(GetWindowRect().Size()), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    }
    if (GetSizingMode() == NQSizingMode::Free && ShouldMaximize(GetWindowRect()))
        SetTimer(kTimerMaximize, kMaximizeDelayMs);
}

void NQPopupWnd::EnsureSize(const NQSize& size) {
    const NQRect rect = GetWindowRect();
    if (rect.Size() == size)
        return;
    std::fprintf(stderr, "Popup rect created (window rect was bad): coords x,y,x1,y1 %d,%d,%d,%d sizePopup %d,%d\n",
                 rect.left, rect.top, rect.right, rect.bottom, size.cx, size.cy);
    MoveWindow(NQRect::OfSize(size), SWP_NOMOVE | SWP_NOACTIVATE);
}

NQRect NQPopupWnd::GetDefaultRect(const NQSize& size) const {
    NQWndPtr reference = GetParent();
    if (reference && reference->GetThreadId() == GetThreadId()) {
        if (const LRESULT other = reference->SendMessage(kMessageGetPopupReference))
            reference = NQWndPtr(reinterpret_cast<HWND>(other));
    }
    NQRect area = reference ? reference->GetWindowRect() : NQRect();
    if (area.IsEmpty())
        area = NQMonitor().GetWorkArea();
    // A negative measure is the reference's own.
    const NQSize wanted{size.cx < 0 ? area.Width() : size.cx, size.cy < 0 ? area.Height() : size.cy};
    return NQFitToMonitors(area.Centered(wanted), ListMonitorAreas());
}

void NQPopupWnd::SavePlacement() {
    const NQString name = GetPlacementName();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!IsValid() || IsIconic() || name.IsEmpty() || !::GetWindowPlacement(GetHwnd(), &placement))
        return;

    placement = NQPlacementToStored(placement, GetScaleFactor());
    NQSettingsKey key = OpenSettingsKey(GetPlacementStore(), NQCreate::IfMissing);
    key.Prepare();
    key.SetBinary(name, &placement, sizeof placement);
}
