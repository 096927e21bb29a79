// How the edit control answers the mouse: clicks, drags, the wheel, links and the pointer's shape.
#include "runtime/app/log.h"
#include "ui/controls/basic/button.h"
#include "ui/core/native/window_utilities.h"
#include "ui/edit/markup/scanner.h"
#include "ui/edit/window/edit_ctrl.h"

void NQEditCtrl::OnLButtonDown(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::OnLButtonDown(point);
    if (!probe.IsAlive() || GetCaptureControl() || IsOverControl(point, NQHitPurpose::Press))
        return;
    OnClickAt(point, PositionFromPoint(point, kHitPieceUnderPoint));
}

bool NQEditCtrl::IsOverControl(const NQPoint& point, NQHitPurpose purpose) {
    constexpr bool kUseCapture = false;
    return ControlFromPoint(point, purpose, kUseCapture, NQNesting::Direct) != nullptr;
}

bool NQEditCtrl::OnClickAt(const NQPoint& point, const NQEditCtrlCursor& cursor) {
    const NQEditCtrlLayout::Piece* piece = GetLayout().GetPiece(cursor.piece);
    if (piece && piece->IsActiveLink()) {
        NQEditCtrlMarkupScanner scanner;
        scanner.ScanTo(GetLayout().GetToken(cursor.piece).GetText(), GetLayout().GetMarkupPosition(cursor.piece));
        return OnTagClicked(scanner);
    }

    const NQWndDeleteProbe probe(this);
    if (IsEditing()) {
        GetSelection().SetFromPoint(point, NQIsKeyDown(VK_SHIFT) ? NQSelectionEnds::Anchor : NQSelectionEnds::Both);
        GetSelection().MakeValid();
        SetFocus();
        Redraw();
    } else {
        const NQEditCtrlCursor at = PositionFromPoint(point, kHitNearestPosition);
        OnContentChanged(&at);
    }
    if (!probe.IsAlive())
        return true;
    m_dragging = true;
    SetCapture();
    return true;
}

void NQEditCtrl::TrackMouseMove(const NQPoint& point) {
    if (m_dragging) {
        GetSelection().Set(PositionFromPoint(point, kHitNearestPosition), NQSelectionEnds::Anchor);
        BringIntoView(GetSelection().anchor);
        GetSelection().MakeValid();
        Redraw();
    }
    // Links light up under the mouse.
    if (m_frameStyle == NQEditFrameStyle::ComboBox) {
        Redraw();
    } else {
        RedrawLineAt(GetLastMousePoint());
        RedrawLineAt(point);
    }
    NQControlWnd::TrackMouseMove(point);
}

void NQEditCtrl::RedrawLineAt(const NQPoint& point) {
    for (int32_t i = 0; i < GetLayout().GetLineCount(); ++i) {
        NQRect line = GetLayout().GetLine(i);
        if (!line.IsEmpty())
            line = line.Moved({0, -GetScrollOffset().y});
        if (line.Contains(point))
            RedrawRect(line);
    }
}

void NQEditCtrl::OnLButtonUp(const NQPoint& point) {
    m_dragging = false;
    ReleaseMouseCapture();
    NQControlWnd::OnLButtonUp(point);
}

void NQEditCtrl::ReleaseMouseCapture() {
    // Whether or not the focus is still here: a capture that outlives the drag would keep the host's mouse.
    if (!GetCaptureControl())
        ReleaseCapture();
}

void NQEditCtrl::OnLButtonDblClk(const NQPoint& /*point*/) {
    NQEditCtrlSelection& selection = GetSelection();
    if (GetOptions().password) {
        selection.MoveToStart(NQEditSpan::Text, NQSelectionEnds::Caret);
        selection.MoveToEnd(NQEditSpan::Text, NQSelectionEnds::Anchor);
    } else {
        selection.MoveToStart(NQEditSpan::Word, NQSelectionEnds::Caret);
        selection.MoveToEnd(NQEditSpan::Word, NQSelectionEnds::Anchor);
    }
    BringIntoView(selection.caret);
    BringIntoView(selection.anchor);
    Redraw();
}

void NQEditCtrl::OnMouseWheel(int32_t delta, const NQPoint& point) {
    NQScrollbar* vertical = m_scrollbars.GetVertical();
    if (!vertical || !IsScrollbarShown()) {
        NQControlWnd::OnMouseWheel(delta, point);
        return;
    }
    vertical->ScrollByWheel(delta);
    UpdateScrollbars();
}

const wchar_t* NQEditCtrl::GetCursorId(const NQPoint& point) {
    if (m_goButton && m_goButton->IsVisible() && m_goButton->HitTest(point, NQHitPurpose::Lookup))
        return IDC_IBEAM;
    if (GetCaptureControl() || IsOverControl(point, NQHitPurpose::Move))
        return IDC_ARROW;
    const NQEditCtrlCursor under = PositionFromPoint(point, kHitPieceUnderPoint);
    const NQEditCtrlLayout::Piece* piece = GetLayout().GetPiece(under.piece);
    if (piece && piece->IsActiveLink())
        return IDC_HAND;
    if (const NQEditCtrlToken* token = under.GetToken(); token && token->IsAtomic())
        return IDC_HAND;
    if (!PositionFromPoint(point, kHitNearestPosition).IsValid() || GetOptions().readOnly)
        return IDC_ARROW;
    return IDC_IBEAM;
}

LRESULT NQEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if ((message != WM_KEYDOWN && message != WM_KEYUP) || wParam != VK_CONTROL)
        return 0;
    NQLog(L"NQEditCtrl::WindowProc", L"WM_KEYDOWN, %d, %d", static_cast<int32_t>(message),
          static_cast<int32_t>(wParam));
    RedrawLineAt(NQGetCursorPosInWindow(this));
    return 1;
}

void NQEditCtrl::OnMouseLeave() {
    NQControlWnd::OnMouseLeave();
    Redraw();
}
