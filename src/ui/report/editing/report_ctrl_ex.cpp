#include "ui/report/editing/report_ctrl_ex.h"

#include "nq/string_service.h"
#include "runtime/app/tools.h"
#include "ui/core/native/window_utilities.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr uint32_t kLassoStepMs = 40;       // While the lasso runs, it scrolls towards the cursor this often.
constexpr int32_t kLassoScrollMargin = 36;  // Kept in view around the cursor.
constexpr int32_t kLassoOverhang = 16;      // How far the band may be drawn outside the items area.

[[nodiscard]] NQRect Normalized(const NQPoint& a, const NQPoint& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

[[nodiscard]] bool IsEitherButtonDown() {
    return NQIsKeyDown(VK_LBUTTON) || NQIsKeyDown(VK_RBUTTON);
}

}  // namespace

bool NQReportCtrlEx::MatchesTypedText(const NQString& text, const NQReportCtrlItem& item) {
    INQStringService* strings = NQGetStringService();
    return strings && strings->MatchTypedText(GetCellText(&item, GetClickedColumn()), text);
}

void NQReportCtrlEx::OnTimer(uint32_t id) {
    if (id != kTimerLasso)
        return NQInPlaceEditReportCtrl::OnTimer(id);
    if (m_lassoActive)
        UpdateLasso(NQGetCursorPosInWindow(this));
}

void NQReportCtrlEx::TrackMouseMove(const NQPoint& point) {
    const NQPoint previous = GetLastMousePoint();
    const NQWndDeleteProbe probe(this);
    NQInPlaceEditReportCtrl::TrackMouseMove(point);
    if (!probe.IsAlive())
        return;
    if (m_lassoActive)
        UpdateLasso(point);
    else if (point != previous && m_buttonHeld && IsEitherButtonDown())
        StartLassoOrDrag(point);
}

void NQReportCtrlEx::StartLassoOrDrag(const NQPoint& point) {
    int32_t column = kNoColumn;
    const NQReportCtrlItem* item = ItemFromPoint(point, &column);
    if (item == m_press.item && column == m_press.column)
        return;
    if (CanStartLasso(GetClickPoint())) {
        m_lassoAnchor = m_lassoCorner = ToLassoPoint(GetClickPoint());
        m_lassoActive = true;
        m_lassoMode = NQIsKeyDown(VK_SHIFT) ? NQSelectMode::Add : NQSelectMode::Replace;
        SetTimer(kTimerLasso, kLassoStepMs);
        return;
    }
    if (!m_press.item)
        return;
    m_dragItems = GetActedOnItems();
    if (!m_dragItems.IsEmpty()) {
        m_buttonHeld = false;
        BeginDrag(m_dragItems, point);
    }
}

bool NQReportCtrlEx::CanStartLasso(const NQPoint& /*pressPoint*/) {
    if (!m_lassoEnabled)
        return false;
    if (NQIsKeyDown(VK_LBUTTON))
        return m_leftButtonLasso && !m_press.wasSelected;  // Dragging a selected item drags it.
    return true;
}

// The origin stays where it is: a point that no conversion reaches.
NQPoint NQReportCtrlEx::ToLassoPoint(const NQPoint& point) const {
    if (point == NQPoint{})
        return point;
    return point + GetDisplayedScroll() - GetItemsArea().TopLeft();
}

NQRect NQReportCtrlEx::GetLassoRect() const {
    return Normalized(m_lassoAnchor, m_lassoCorner);
}

void NQReportCtrlEx::UpdateLasso(const NQPoint& point) {
    const NQPoint corner = ToLassoPoint(point);
    const bool changed = corner != m_lassoCorner;
    if (changed && m_lassoMode == NQSelectMode::Add)
        SelectItemsInRect(GetLassoRect(), NQSelectMode::Add, NQSelectState::Deselect);
    ScrollRectIntoView({corner.x, corner.y, corner.x, corner.y}, NQScrollPlacement::Nearest, kLassoScrollMargin,
                       NQScrollMotion::Smooth);
    if (changed) {
        m_lassoCorner = corner;
        SelectItemsInRect(GetLassoRect(), m_lassoMode, NQSelectState::Select);
        Redraw();
    }
    UpdateWindow();
}

void NQReportCtrlEx::EndLasso() {
    if (!m_lassoActive)
        return;
    ResetClickCount();
    m_lassoActive = false;
    KillTimer(kTimerLasso);
    RememberCellUnderCursor();
    Redraw();
    ResetClickCount();
}

void NQReportCtrlEx::RememberCellUnderCursor() {
    RememberCell(NQGetCursorPosInWindow(this));
}

void NQReportCtrlEx::OnLButtonUp(const NQPoint& point) {
    EndLasso();
    NQInPlaceEditReportCtrl::OnLButtonUp(point);
}

void NQReportCtrlEx::OnRButtonUp(const NQPoint& point) {
    EndLasso();
    NQInPlaceEditReportCtrl::OnRButtonUp(point);
}

void NQReportCtrlEx::OnRButtonDown(const NQPoint& point) {
    RememberCell(point);
    NQInPlaceEditReportCtrl::OnRButtonDown(point);
}

void NQReportCtrlEx::PaintOverlay(CGDIBuffer& buffer, const NQRect& itemsArea, const NQRect& /*clip*/) {
    if (!m_lassoActive)
        return;
    NQRect band = GetLassoRect();
    if (!band.IsEmpty())
        band = ContentToClient(band);
    const NQRect limit = itemsArea.Inflated(kLassoOverhang, kLassoOverhang);
    band = {std::max(band.left, limit.left), std::max(band.top, limit.top), std::min(band.right, limit.right),
            std::min(band.bottom, limit.bottom)};
    if (INQSkinPart* lasso = NQGetSkinPart(kSkinLasso); lasso && !band.IsEmpty())
        lasso->Draw(buffer.GetSurface(), band);
}

bool NQReportCtrlEx::GetWindowImage(NQOwned<INQImage>& image, NQRect& area) {
    RemoveStaleItems(m_dragItems);
    if (m_dragItems.IsEmpty())
        return false;
    const NQRect client = GetClientRect();
    CGDIBuffer buffer;
    if (!buffer.Create(client.Width(), client.Height()))
        return false;
    buffer->Fill(GetTheme().colors.background);
    NQReportPaintPass pass = MakePaintPass(NQGetCursorPosInWindow(this));
    for (NQReportCtrlItem* item : m_dragItems)
        PaintItem(pass, *item, buffer);

    image = NQCreateImage({Scale(client.Width()), Scale(client.Height())});
    if (!image)
        return false;
    buffer->DrawAllToImage(image.get(), image->GetBounds());
    const DWORD message = ::GetMessagePos();
    const NQPoint hotspot =
        ScreenToClient({static_cast<int16_t>(LOWORD(message)), static_cast<int16_t>(HIWORD(message))});
    area = NQRect::At(hotspot, client.Size());
    return true;
}
