#include "ui/controls/scroll/scrollbar.h"

#include <cmath>
#include <cstring>

#include "base/truncate.h"
#include "runtime/app/tools.h"
#include "ui/core/native/window_utilities.h"

namespace {

constexpr int32_t kShortestThumb = 16;
constexpr int32_t kUnsetMaximum = 100;  // What the system's bars start with: no page then means nothing to scroll.
constexpr int32_t kStandardLines = 3;

constexpr uint32_t kTrackDelayMs = 500;
constexpr uint32_t kTrackIntervalMs = 50;
constexpr uint32_t kArrowDelayMs = 350;
constexpr uint32_t kArrowIntervalMs = 25;
constexpr uint32_t kEnlargeDelayMs = 250;

bool HasSomethingToScroll(const SCROLLINFO& info) {
    return info.nPage >= 1 && info.nPage <= int64_t{info.nMax} - info.nMin;
}

int32_t GetWheelLines() {
    int32_t lines = 0;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return lines < 1 ? kStandardLines : lines;
}

}  // namespace

bool NQScrollbar::Create(const NQWndPtr& parent, const NQWndPtr& owner, NQOrientation orientation) {
    m_owner = owner;
    m_horizontal = orientation == NQOrientation::Horizontal;
    ModifyStyle(WS_VISIBLE, 0);
    Hide();
    return Create(parent);
}

bool NQScrollbar::SetScrollInfo(const SCROLLINFO* info) {
    SCROLLINFO wanted = info ? *info : SCROLLINFO{};
    if (wanted.nPage == 0 && wanted.nMax >= 1 && wanted.nMax != kUnsetMaximum)
        wanted.nPage = 1;
    if (!HasSomethingToScroll(wanted))
        wanted = {};
    wanted.fMask = 0;

    const bool changed = std::memcmp(&wanted, &m_info, sizeof m_info) != 0;
    m_info = wanted;
    SetVisible(IsShown());
    if (changed)
        Redraw();
    return true;
}

bool NQScrollbar::IsNeeded() const {
    const int32_t across = m_horizontal ? m_hostRect.Height() : m_hostRect.Width();
    return HasSomethingToScroll(m_info) && across > 2 * GetThickness();
}

bool NQScrollbar::IsShown() const {
    return m_mode == NQScrollbarMode::Always || (m_mode != NQScrollbarMode::Never && IsNeeded());
}

int32_t NQScrollbar::GetLength() const {
    return m_horizontal ? GetClientRect().Width() : GetClientRect().Height();
}

NQRect NQScrollbar::GetSection(int32_t from, int32_t to) const {
    const NQRect client = GetClientRect();
    return m_horizontal ? NQRect(from, 0, to, client.bottom) : NQRect(0, from, client.right, to);
}

int32_t NQScrollbar::GetLastPos() const {
    return m_info.nMax - static_cast<int32_t>(m_info.nPage) + 1;
}

int32_t NQScrollbar::GetThumbLength() const {
    const double units = static_cast<double>(m_info.nMax) - m_info.nMin + 1;
    const double track = GetLength() - 2 * GetThickness();
    return std::max(TruncateToInt(track * m_info.nPage / units + 0.5), Scale(kShortestThumb));
}

NQRect NQScrollbar::GetThumbRect() const {
    if (!IsNeeded())
        return {};
    const int32_t thickness = GetThickness();
    const int32_t length = GetThumbLength();
    const double ratio = static_cast<double>(m_info.nPos - m_info.nMin) / (GetLastPos() - m_info.nMin);
    const int32_t start = thickness + TruncateToInt((GetLength() - 2 * thickness - length) * ratio);
    return GetSection(start, start + length);
}

int32_t NQScrollbar::GetPosAt(const NQPoint& point) const {
    const int32_t thickness = GetThickness();
    const int32_t freeLength = GetLength() - 2 * thickness - GetThumbLength();
    const double ratio =
        freeLength > 0 ? static_cast<double>(Along(point) - m_grabOffset - thickness) / freeLength : 0.0;
    return TruncateToInt((GetLastPos() - m_info.nMin) * std::clamp(ratio, 0.0, 1.0) + m_info.nMin + 0.5);
}

bool NQScrollbar::SetPos(int32_t position, bool redraw) {
    position = HasSomethingToScroll(m_info) ? std::clamp(position, m_info.nMin, GetLastPos()) : 0;
    if (position == m_info.nPos)
        return false;
    m_info.nPos = position;
    if (redraw)
        Redraw();
    FireCallback(kScrolled, false, position);
    return true;
}

bool NQScrollbar::CanScroll() const {
    return IsShown() && m_owner && !(m_owner->GetStyle() & WS_DISABLED);
}

bool NQScrollbar::ScrollByLines(double lines) {
    const double distance = m_lineIsPage ? std::copysign(m_info.nPage, lines) : std::round(m_lineStep * lines);
    return SetPos(TruncateToInt(std::min<double>(m_info.nPos + distance, m_info.nMax)));
}

bool NQScrollbar::ScrollByWheel(int32_t delta) {
    if (m_pressedPart != Part::None || !CanScroll())
        return false;
    const double notches = static_cast<double>(NQSignedWheelDelta(delta)) / WHEEL_DELTA;
    const double lines = std::abs(notches) * GetWheelLines();
    return ScrollByLines(notches > 0 ? -lines : lines);
}

bool NQScrollbar::Scroll(const NQPoint& point) {
    if (!CanScroll())
        return false;
    const auto page = static_cast<int32_t>(m_info.nPage);
    switch (m_pressedPart) {
    case Part::BackArrow:
        return ScrollByLines(-kStandardLines);
    case Part::ForwardArrow:
        return ScrollByLines(kStandardLines);
    case Part::Thumb:
        return SetPos(GetPosAt(point));
    case Part::Track:
        return SetPos(m_info.nPos + std::clamp(GetPosAt(point) - m_info.nPos, -page, page));
    case Part::None:
        break;
    }
    return false;
}

void NQScrollbar::HitTestPart(const NQPoint& point) {
    const int32_t at = Along(point);
    const int32_t thumbLength = GetThumbLength();
    const int32_t inThumb = at - Along(GetThumbRect().TopLeft());
    m_grabOffset = thumbLength / 2;

    if (at < GetThickness()) {
        m_pressedPart = Part::BackArrow;
    } else if (at >= GetLength() - GetThickness()) {
        m_pressedPart = Part::ForwardArrow;
    } else if (NQIsKeyDown(VK_SHIFT)) {
        m_pressedPart = Part::Thumb;
    } else if (inThumb >= 0 && inThumb <= thumbLength) {
        m_pressedPart = Part::Thumb;
        m_grabOffset = inThumb;
    } else {
        m_pressedPart = Part::Track;
    }
}

void NQScrollbar::OnLButtonDown(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    SetCapture();
    if (NQWndPtr::IsInside(NQWndPtr::GetFocusWindow(), m_owner))
        SetFocus();
    if (!probe.IsAlive())
        return;

    HitTestPart(point);
    if (m_pressedPart == Part::Track)
        SetTimer(kTimerTrackRepeat, kTrackDelayMs);
    else if (m_pressedPart != Part::Thumb)
        SetTimer(kTimerArrowRepeat, kArrowDelayMs);
    Redraw();
    Scroll(point);
}

void NQScrollbar::TrackMouseMove(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::TrackMouseMove(point);
    if (!probe.IsAlive())
        return;

    if (m_enlargeOnHover && !m_enlarged)
        SetTimer(kTimerEnlarge, kEnlargeDelayMs);
    Redraw();
    if (m_pressedPart == Part::Thumb)
        Scroll(point);
}

void NQScrollbar::OnLButtonUp(const NQPoint& /*point*/) {
    ReleaseCapture();
    KillTimer(kTimerTrackRepeat);
    KillTimer(kTimerArrowRepeat);
    m_pressedPart = Part::None;
    Redraw();
    if (m_owner && HasFocus())
        m_owner->SetFocus();
}

void NQScrollbar::OnMouseLeave() {
    NQControlWnd::OnMouseLeave();
    KillTimer(kTimerEnlarge);
    Redraw();
    m_enlarged = false;
    if (m_enlargeOnHover)
        LayOutParent();
}

void NQScrollbar::OnTimer(uint32_t id) {
    switch (id) {
    case kTimerTrackRepeat:
        RepeatScroll(kTimerTrackRepeat, kTrackIntervalMs);
        break;
    case kTimerArrowRepeat:
        RepeatScroll(kTimerArrowRepeat, kArrowIntervalMs);
        break;
    case kTimerEnlarge:
        KillTimer(kTimerEnlarge);
        m_enlarged = true;
        LayOutParent();
        break;
    default:
        NQControlWnd::OnTimer(id);
    }
}

void NQScrollbar::RepeatScroll(Timer timer, uint32_t intervalMs) {
    KillTimer(timer);
    const NQWndDeleteProbe probe(this);
    Scroll(NQGetCursorPosInWindow(this));
    if (probe.IsAlive() && m_pressedPart != Part::None)
        SetTimer(timer, intervalMs);
}

void NQScrollbar::LayOutParent() {
    if (auto* parent = dynamic_cast<NQLayoutWnd*>(m_parent.Get()))
        parent->RecalcLayout();
}
