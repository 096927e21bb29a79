#include "runtime/app/tools.h"
#include "ui/controls/basic/button_base.h"
#include "ui/controls/look.h"
#include "ui/controls/scroll/scrollbar.h"
#include "ui/core/paint/gdi_buffer.h"

namespace {

constexpr int32_t kThicknessWithoutSkin = 16;
constexpr int32_t kPlainTrackShade = 60;

struct ArrowSkin {
    NQSkinName face;
    NQSkinName glyph;
};

struct BarSkin {
    NQSkinName track;
    NQSkinName thumb;
    ArrowSkin back;
    ArrowSkin forward;
};

constexpr BarSkin kHorizontalSkin{kSkinScrollHorizontalBackground,
                                  kSkinScrollHorizontalHandle,
                                  {kSkinScrollLeftArrow, kSkinScrollLeftGlyph},
                                  {kSkinScrollRightArrow, kSkinScrollRightGlyph}};
constexpr BarSkin kVerticalSkin{kSkinScrollVerticalBackground,
                                kSkinScrollVerticalHandle,
                                {kSkinScrollUpArrow, kSkinScrollUpGlyph},
                                {kSkinScrollDownArrow, kSkinScrollDownGlyph}};

const BarSkin& SkinOf(bool horizontal) {
    return horizontal ? kHorizontalSkin : kVerticalSkin;
}

INQSkinPart* FindPart(INQSkin* skin, const NQSkinName& name) {
    INQSkinPart* part = skin ? skin->GetPart(name) : nullptr;
    return part && part->IsUsable() ? part : nullptr;
}

void DrawOverTrack(INQSkinPart& part, INQImage& surface, const NQRect& rect, int32_t frame) {
    part.GetImage()->SetDrawMode(NQDrawMode::ConstantAlpha);
    part.Draw(&surface, rect, frame);
}

}  // namespace

int32_t NQScrollbar::GetThickness() const {
    int32_t thickness = kThicknessWithoutSkin;
    if (INQSkinPart* track = FindPart(m_skin, SkinOf(m_horizontal).track))
        thickness = m_horizontal ? track->GetNaturalSize().cy : track->GetNaturalSize().cx;
    return m_enlarged && m_enlargeOnHover ? 2 * thickness : thickness;
}

int32_t NQScrollbar::GetPartFrame(Part part, const NQRect& rect, const NQPoint& cursor) const {
    NQVisualState state = rect.Contains(cursor) ? NQVisualState::Hot : NQVisualState::Normal;
    if (!IsNeeded())
        state = NQVisualState::Disabled;
    else if (part == m_pressedPart)
        state = NQVisualState::Pressed;
    return static_cast<int32_t>(state);
}

bool NQScrollbar::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    INQImage& surface = *buffer.GetSurface();
    surface.FillRect(area, kColorBlack, kTransparent);
    DrawTrack(surface, cursor);
    if (IsNeeded())
        DrawThumb(surface, cursor);
    DrawArrow(surface, Part::BackArrow, cursor);
    DrawArrow(surface, Part::ForwardArrow, cursor);
    return true;
}

void NQScrollbar::DrawTrack(INQImage& surface, const NQPoint& cursor) const {
    const NQRect rect = GetClientRect();
    if (INQSkinPart* part = FindPart(m_skin, SkinOf(m_horizontal).track)) {
        const int32_t lastFrame = std::max(part->GetFrameCount() - 1, 0);
        part->Draw(&surface, rect, std::min(GetPartFrame(Part::Track, rect, cursor), lastFrame));
    } else {
        surface.FillRect(rect, NQShadeColor(GetThemeColor(NQThemeColor::Face), kPlainTrackShade));
    }
}

void NQScrollbar::DrawThumb(INQImage& surface, const NQPoint& cursor) const {
    const NQRect rect = GetThumbRect();
    if (INQSkinPart* part = FindPart(m_skin, SkinOf(m_horizontal).thumb)) {
        DrawOverTrack(*part, surface, rect, GetPartFrame(Part::Thumb, rect, cursor));
    } else {
        surface.FillRect(rect, GetThemeColor(NQThemeColor::Face));
        NQDrawEtchedRect(surface, rect, m_pressedPart == Part::Thumb ? NQEtching::Sunken : NQEtching::Raised);
    }
}

void NQScrollbar::DrawArrow(INQImage& surface, Part arrow, const NQPoint& cursor) const {
    const bool isBack = arrow == Part::BackArrow;
    const ArrowSkin& skin = isBack ? SkinOf(m_horizontal).back : SkinOf(m_horizontal).forward;
    const int32_t start = isBack ? 0 : GetLength() - GetThickness();
    const NQRect rect = GetSection(start, start + GetThickness());
    for (const NQSkinName& name : {skin.face, skin.glyph}) {
        if (INQSkinPart* part = FindPart(m_skin, name))
            DrawOverTrack(*part, surface, rect, GetPartFrame(arrow, rect, cursor));
    }
}

bool NQScrollbarStumpWnd::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& /*cursor*/) {
    buffer->FillRect(area, kColorBlack, kTransparent);
    if (INQSkinPart* part = FindPart(m_skin, kSkinScrollStump))
        part->Draw(buffer.GetSurface(), area);
    else
        buffer->FillRect(area, GetThemeColor(NQThemeColor::Face));
    return true;
}
