#include "ui/report/view/report_draw.h"

#include "runtime/app/images.h"
#include "runtime/app/settings.h"
#include "runtime/app/tools.h"
#include "runtime/thread/parallelizer.h"
#include "ui/core/native/redraw_thread.h"
#include "ui/core/paint/soft_edges.h"

namespace {

constexpr float kSmoothScrollFramesPerSecond = 60.0f;

struct ThemeColorSlot {
    NQColor NQListColors::*color;
    NQThemeColor normal;
    NQThemeColor alternative;  // The same as `normal` where the alternative theme keeps the colour.
};

constexpr ThemeColorSlot kThemeColors[] = {
    {&NQListColors::text, NQThemeColor::Text, NQThemeColor::TreeText},
    {&NQListColors::secondText, NQThemeColor::SecondText, NQThemeColor::SecondText},
    {&NQListColors::selectedSecondText, NQThemeColor::SelectedSecondText, NQThemeColor::SelectedSecondText},
    {&NQListColors::selectedText, NQThemeColor::SelectedText, NQThemeColor::TreeSelectedText},
    {&NQListColors::hotText, NQThemeColor::HotText, NQThemeColor::TreeHotText},
    {&NQListColors::disabledText, NQThemeColor::DisabledText, NQThemeColor::DisabledText},
    {&NQListColors::background, NQThemeColor::Background, NQThemeColor::TreeBackground},
    {&NQListColors::selection, NQThemeColor::Selection, NQThemeColor::TreeSelection},
    {&NQListColors::alternateRow, NQThemeColor::AlternateRow, NQThemeColor::AlternateRow},
    {&NQListColors::hotRow, NQThemeColor::HotRow, NQThemeColor::TreeHotRow},
    {&NQListColors::inactiveSelection, NQThemeColor::InactiveSelection, NQThemeColor::InactiveSelection},
    {&NQListColors::disabledBackground, NQThemeColor::DisabledBackground, NQThemeColor::DisabledBackground},
    {&NQListColors::grid, NQThemeColor::Grid, NQThemeColor::TreeGrid},
};

constexpr wchar_t kListSection[] = L"List";

// Disabled when it or a window that holds it is. The chain of parents goes on from a popup to its owner, which holds
// nothing: a modal dialog disables its owner, and the lists in the dialog, or in a drop-down of it, stay usable.
[[nodiscard]] bool IsEnabledInItsWindow(const NQWnd& control) {
    if (!control.IsEnabled())
        return false;
    for (NQWndPtr window = control.GetParent(); window; window = window->GetParent()) {
        if (!window->IsEnabled())
            return false;
        if (window->IsTopLevel())
            break;
    }
    return true;
}

}  // namespace

NQListColors NQListColors::Load(bool alternative) {
    NQListColors colors;
    for (const auto& [member, normal, other] : kThemeColors) {
        const bool replaced = alternative && other != normal;
        colors.*member = GetThemeColor(replaced ? other : normal, replaced ? nullptr : kListSection);
    }
    return colors;
}

bool NQListTheme::ReadShadingSetting() {
    return OpenSettingsKey(kPropertiesKey).GetInt(L"View - Show List Grid Lines", 1) != 0;
}

// Paints the items that may be painted on any thread.
class NQReportCtrlDraw::Worker final : public IThreadParallelizerWorker {
public:
    Worker(NQReportCtrlDraw& control, CGDIBuffer& buffer, const NQReportPaintPass& pass, const NQItemArray& items)
        : m_control(control), m_buffer(buffer), m_pass(pass), m_items(items) {}

    void DoIndex(int32_t index, int32_t /*threadNumber*/) override {
        m_control.PaintItem(m_pass, *m_items[index], m_buffer);
    }

private:
    NQReportCtrlDraw& m_control;
    CGDIBuffer& m_buffer;
    const NQReportPaintPass& m_pass;
    const NQItemArray& m_items;
};

NQReportCtrlDraw::NQReportCtrlDraw() = default;

NQReportCtrlDraw::~NQReportCtrlDraw() {
    m_redrawThread.reset();
    ReleaseFont();
}

void NQReportCtrlDraw::OnInitialize() {
    NQControlWnd::OnInitialize();
    ApplyTheme();
}

void NQReportCtrlDraw::OnTerminate() {
    // The redraw thread calls into the control, which must not outlive it.
    FinishSmoothScroll();
    m_redrawThread.reset();
    ReleaseFont();
    NQControlWnd::OnTerminate();
}

void NQReportCtrlDraw::ApplyTheme() {
    OnChange(kChangeEverything);
    SetFont(static_cast<INQFont*>(nullptr));
    m_theme.colors = NQListColors::Load(m_theme.alternative);
    if (m_theme.alternative)
        m_theme.style = NQListTheme::Style::Popup;
}

void NQReportCtrlDraw::SetFont(INQFont* font) {
    // The description is read before anything is released: `font` may be the control's own.
    NQFontHandle copy = (font ? NQFontDescriptor(font->GetDescriptor()) : NQFontDescriptor::Of(nullptr)).CreateFont();
    if (!copy)
        return;
    m_font.Reset(copy.Get());
    m_ownFont = std::move(copy);
    m_textHeight = m_ownFont->GetHeight();
    m_averageCharWidth = m_ownFont->GetAverageCharWidth();
    OnChange(kChangeItemSize);
}

void NQReportCtrlDraw::SetFont(NQFontHandle font, bool redraw) {
    SetFont(font.Get());
    if (redraw)
        Redraw();
}

void NQReportCtrlDraw::ReleaseFont() {
    m_font.Reset();
    m_ownFont.Reset();
}

NQFontHandle NQReportCtrlDraw::GetFont() const {
    return m_ownFont ? m_ownFont.Borrow() : NQFontHandle(GetDefaultFont(), NQOwnership::Borrowed);
}

void NQReportCtrlDraw::SetIconImages(NQOwned<INQImage> strip) {
    m_iconImages = std::move(strip);
    Redraw();
}

void NQReportCtrlDraw::OnChange(uint32_t changes) {
    if (!m_repaintRequested && changes != 0) {
        m_repaintRequested = true;
        Redraw();
    }
    NQReportCtrlLayout::OnChange(changes);
}

void NQReportCtrlDraw::OnAfterLayout() {
    Redraw();
    m_lastPaintedScroll = kNoPoint;
}

void NQReportCtrlDraw::StartSmoothScroll() {
    if (!IsValid()) {
        FinishSmoothScroll();
        return;
    }
    m_redrawThread = std::make_unique<NQRedrawThread>();
    m_redrawThread->Start(kSmoothScrollFramesPerSecond, this);
}

void NQReportCtrlDraw::StopSmoothScroll() {
    m_redrawThread.reset();
}

void NQReportCtrlDraw::UpdateHotState(const NQPoint& cursor) {
    RecalcLayout();
    m_stepping = true;
    StepSmoothScroll();
    m_stepping = false;
    const NQPoint scroll = GetDisplayedScroll();
    if (scroll != m_lastPaintedScroll) {
        m_lastPaintedScroll = scroll;
        StopTransitions();
        OnScrolled();
    }
    NQControlWnd::UpdateHotState(cursor);
}

void NQReportCtrlDraw::AdjustRedrawRect(NQRect& rect) {
    if (m_stepping) {
        rect = {};
        return;
    }
    if (!IsAnimating())
        return;
    if (IsCurrentThread())
        RecalcLayout();
    rect = rect.Union(GetItemsArea().Intersection(GetClientRect()));
}

NQReportPaintPass NQReportCtrlDraw::MakePaintPass(const NQPoint& cursor) {
    NQReportPaintPass pass;
    pass.cursor = cursor;
    pass.screenCursor = ClientToScreen(cursor);
    const NQWndPtr host = GetHostWindow();
    pass.cursorOverControl =
        GetClientRect().Contains(cursor) && host && ::WindowFromPoint(pass.screenCursor) == host->GetHwnd();
    pass.focused = HasFocusWithin();
    pass.disabled = !IsEnabledInItsWindow(*this);
    return pass;
}

bool NQReportCtrlDraw::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    if (m_changeMask != 0) {
        UpdateCheckStates();
        m_changeMask = 0;
        m_repaintRequested = false;
    }
    NQRect clip = buffer->GetClip();
    if (clip.IsEmpty())
        clip = area;
    const NQReportPaintPass pass = MakePaintPass(cursor);
    RecalcLayout();
    if (!clip.Intersection(GetItemsArea()).IsEmpty())
        PaintContent(buffer, clip, pass);
    if (HasBorder())
        PaintBorder(buffer);
    DrawControls(buffer, area, cursor);
    if (m_redrawThread)
        m_redrawThread->SignalPaintDone();
    return true;
}

void NQReportCtrlDraw::PaintContent(CGDIBuffer& buffer, const NQRect& clip, const NQReportPaintPass& pass) {
    PaintBackground(buffer, GetFrameRect(), clip, pass.disabled);
    const NQRect& items = GetItemsArea();
    uint32_t edges = 0;
    if (GetDisplayedScroll().y > 0)
        edges |= NQSoftEdges::kTop;
    if (GetDisplayedScroll().y < GetVerticalScrollMax())
        edges |= NQSoftEdges::kBottom;
    NQSoftEdges softEdges;
    if (edges)
        softEdges.Draw(buffer.GetSurface(), items, clip, edges);
    {
        const NQClipScope clipToItems(*buffer.GetSurface(), clip.Intersection(items));
        PaintItems(buffer, clip, pass);
        PaintOverlay(buffer, items, clip);
    }
    softEdges.DrawBack(*buffer.GetSurface());
}

void NQReportCtrlDraw::PaintItems(CGDIBuffer& buffer, const NQRect& clip, NQReportPaintPass pass) {
    NQItemArray inView;
    NQReportCtrlItem* first = GetNextItemInView(nullptr);
    // The one before may reach into the view, as a parent reaches over its children.
    if (NQReportCtrlItem* before = first ? GetPrevItem(first, NQItemWalk::Displayed) : nullptr)
        inView.Add(before);
    for (NQReportCtrlItem* item = first; item; item = GetNextItemInView(item))
        inView.Add(item);

    NQItemArray here;
    NQItemArray anywhere;
    for (int32_t i = 0; i < inView.GetCount(); ++i) {
        NQReportCtrlItem* item = inView[i];
        if (!GetPaintArea(*item, i + 1 < inView.GetCount() ? inView[i + 1] : nullptr).Intersects(clip))
            continue;
        (item->CanPaintInParallel() ? anywhere : here).Add(item);
    }

    const ThreadParallelizer parallelizer(std::max(GetWorkerCount(), 1));
    for (const auto number : {NQReportPaintPass::kBeneath, NQReportPaintPass::kItems, NQReportPaintPass::kAbove}) {
        pass.number = number;
        for (NQReportCtrlItem* item : here)
            PaintItem(pass, *item, buffer);
        if (!anywhere.IsEmpty()) {
            Worker worker(*this, buffer, pass, anywhere);
            parallelizer.Run(worker, anywhere.GetCount() - 1);
        }
    }
}

NQRect NQReportCtrlDraw::GetPaintArea(const NQReportCtrlItem& item, const NQReportCtrlItem* next) {
    NQRect area = GetItemViewRect(item);
    const int32_t below = next ? GetItemViewRect(*next).top : GetItemsArea().bottom;
    area.bottom = std::max(area.bottom, below);
    return area;
}

bool NQReportCtrlDraw::PaintItem(const NQReportPaintPass& pass, NQReportCtrlItem& item, CGDIBuffer& buffer) {
    return item.Paint(*this, pass, buffer);
}

void NQReportCtrlDraw::PaintBorder(CGDIBuffer& buffer) {
    const NQColor color = m_theme.colors.text;
    buffer->FrameRect(GetClientRect(), color, color);
}

void NQReportCtrlDraw::PaintBackground(CGDIBuffer& buffer, const NQRect& rect, const NQRect& clip, bool disabled) {
    if (m_theme.alternative && GetSkin() && GetSkin()->HasPart(kSkinTreeBackground))
        m_background.SetSkinPart(kSkinTreeBackground);
    else
        m_background.SetColor(disabled ? m_theme.colors.disabledBackground : m_theme.colors.background);
    m_background.Paint(this, buffer, rect, clip);
}

void NQReportCtrlDraw::PaintCheckBox(NQCheckState state, CGDIBuffer& buffer, const NQRect& rect) {
    INQListPainter* painter = GetListPainter();
    if (!painter)
        return;
    const wchar_t* part = state == NQCheckState::Checked ? kListIconChecked
                          : state == NQCheckState::Mixed ? kListIconGrayedCheck
                                                         : kListIconUnchecked;
    painter->Draw(painter->GetPart(part), buffer.GetSurface(), rect);
}

void NQReportCtrlDraw::PaintIcon(int32_t icon, CGDIBuffer& buffer, const NQRect& rect) {
    if (m_iconImages) {
        m_iconImages->DrawCell(buffer.GetSurface(), rect, icon);
    } else if (INQListPainter* painter = GetListPainter()) {
        painter->Draw(icon, buffer.GetSurface(), rect);
    }
}

void NQReportCtrlDraw::RedrawItem(const NQReportCtrlItem* item) {
    if (!item || item->IsRoot())
        return;
    const auto paintArea = [this](const NQReportCtrlItem& at) {
        NQRect area = GetPaintArea(at, GetNextItemInView(&at));
        if (at.GetColumn() == 0 && !at.IsTile())
            area.left = GetItemsArea().left;
        return area;
    };
    NQRect area = paintArea(*item);
    if (area.IsEmpty())
        return;
    for (const NQReportCtrlItem* parent = item->GetParent(); parent && !parent->IsRoot();
         parent = parent->GetParent()) {
        const NQRect around = paintArea(*parent);
        if (around.Intersects(area))
            area = area.Union(around);
    }
    RedrawRect(area);
}
