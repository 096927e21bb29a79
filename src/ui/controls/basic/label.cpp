#include "ui/controls/basic/label.h"

#include <cmath>

#include "runtime/app/tools.h"
#include "runtime/shell/message_box.h"
#include "runtime/shell/shell.h"
#include "ui/controls/look.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

// Scaled.
constexpr int32_t kSeparatorHeight = 2;
constexpr int32_t kFramePadding = 6;
// Not scaled.
constexpr int32_t kFrameInset = 2;
constexpr int32_t kSeparatorGap = 8;
constexpr int32_t kArrowStripWidth = 13;
constexpr int32_t kArrowRows = 3;

constexpr double kMostLinesToCenter = 1.9;  // A label that has no room for two lines centres its one.
constexpr int32_t kClippedTooltipDelayMs = 1;

NQTypedWndPtr<NQStatic> AddLabel(NQCompositeWnd& host, const NQString& text, uint32_t options) {
    auto label = std::make_unique<NQStatic>();
    label->CreateLabel(&host, text);
    label->ModifyOptions(0, options);
    return host.AdoptControl(std::move(label));
}

void DrawArrow(INQImage& surface, const NQPoint& center, NQColor color) {
    for (int32_t row = 0; row < kArrowRows && surface.IsValid(); ++row) {
        const int32_t halfWidth = kArrowRows - 1 - row;
        const int32_t y = center.y - kArrowRows / 2 + row;
        surface.DrawLine({center.x - halfWidth, y}, {center.x + halfWidth, y}, color);
    }
}

void DrawSeparator(INQImage& surface, const NQRect& area, int32_t left) {
    const int32_t height = NQStatic::GetSeparatorHeight();
    const int32_t top = area.top + (area.Height() - height) / 2;
    NQDrawEtchedRect(surface, {left, top, area.right, top + height}, NQEtching::Sunken);
}

}  // namespace

NQTypedWndPtr<NQStatic> NQCompositeWnd::AddStatic(const NQString& text) {
    return AddLabel(*this, text, 0);
}

NQTypedWndPtr<NQStatic> NQCompositeWnd::AddStaticWithMargin(const NQString& text) {
    return AddLabel(*this, text, NQStatic::kFrame);
}

NQTypedWndPtr<NQStatic> NQCompositeWnd::AddEmptyStatic() {
    return AddLabel(*this, {}, NQStatic::kSeparator);
}

bool NQCompositeWnd::AddAttachedLabel(const NQWndPtr& control, const NQString& text) {
    const NQTypedWndPtr<NQStatic> label = AddStatic(text);
    label->ModifyTextFlags(0, kTextMiddle);
    return AttachLabel(control, label);
}

int32_t NQStatic::GetSeparatorHeight() {
    return Scale(kSeparatorHeight);
}

void NQStatic::SetLink(NQLinkMode mode, const NQString& target) {
    m_linkMode = mode;
    m_linkTarget = target;
}

NQString NQStatic::GetDisplayText() const {
    const NQString caption = GetText();
    return Has(kTranslate) && !caption.IsEmpty() ? TranslateText(caption) : caption;
}

uint32_t NQStatic::GetLayoutFlags() const {
    return kTextEllipsis | m_textFlags | (m_lineCount == 1 ? kTextSingleLine : kTextLeft);
}

NQSize NQStatic::GetIdealSize(const NQSizeRequest& request) {
    const NQString text = GetDisplayText();
    if (Has(kSeparator) && text.IsEmpty())
        return {kNoSize, GetSeparatorHeight()};

    const int32_t limit = request.widthHint > 0 ? request.widthHint : kUnlimitedWidth;
    const NQSize size = m_lineCount > 1 ? NQSize{limit, NQMeasureText(L"", m_font.Get()).cy * m_lineCount}
                                        : NQMeasureText(text, m_font.Get(), GetLayoutFlags(), limit);
    const int32_t padding = Has(kFrame) ? Scale(kFramePadding) : 0;
    const int64_t withArrow = int64_t{size.cx} + (Has(kDropDownArrow) ? kArrowStripWidth : 0);
    const int64_t width = std::max<int64_t>(withArrow, m_minimumWidth) + padding;
    return {static_cast<int32_t>(std::min<int64_t>(width, kUnlimitedWidth)), size.cy + padding};
}

NQColor NQStatic::ChooseColor() const {
    switch (GetVisualState()) {
    case NQVisualState::Disabled:
        return NQColorOrTheme(m_colors.disabled, NQThemeColor::LabelDisabledText);
    case NQVisualState::Hot:
        return NQColorOrTheme(m_colors.hot, NQThemeColor::LabelHotText);
    default:
        return NQColorOrTheme(m_colors.text, NQThemeColor::LabelText);
    }
}

uint32_t NQStatic::GetDrawFlags(const NQString& text, int32_t height) const {
    uint32_t flags = GetLayoutFlags();
    if (IsInteractive() && !Has(GetVisualState() == NQVisualState::Hot ? kNoHotUnderline : kNoUnderline))
        flags |= kTextUnderline;
    if (!(flags & (kTextMiddle | kTextBottom)) && text.Find(L'\n') < 0 &&
        height <= std::lround(NQMeasureText(L"", m_font.Get()).cy * kMostLinesToCenter))
        flags |= kTextMiddle;
    return flags;
}

bool NQStatic::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& /*cursor*/) {
    INQImage& surface = *buffer.GetSurface();
    const NQString text = GetDisplayText();
    const NQColor color = ChooseColor();

    NQRect room = area;
    if (Has(kFrame)) {
        NQDrawEtchedRect(surface, area, NQEtching::Sunken);
        room = room.Deflated(kFrameInset, kFrameInset);
    }
    if (Has(kDropDownArrow)) {
        room.right -= kArrowStripWidth;
        DrawArrow(surface, {room.right + kArrowStripWidth / 2, room.Center().y}, color);
    }
    const NQRect drawn = surface.DrawText(text, room, color, m_font.Get(), GetDrawFlags(text, room.Height()));
    if (Has(kSeparator))
        DrawSeparator(surface, area, drawn.right + (text.IsEmpty() ? 0 : kSeparatorGap));
    m_textRect = drawn.Moved(-area.TopLeft());
    return true;
}

bool NQStatic::IsEnabledAndVisible(NQHitPurpose purpose, NQScope scope) const {
    return (purpose != NQHitPurpose::Press || IsInteractive()) && NQButtonBase::IsEnabledAndVisible(purpose, scope);
}

bool NQStatic::HitTestClient(const NQPoint& point, NQHitPurpose purpose) {
    return NQButtonBase::HitTestClient(point, purpose) &&
           (purpose == NQHitPurpose::Geometry || Has(kClickAnywhere) || m_textRect.Contains(point));
}

void NQStatic::OnClicked() {
    if (m_linkMode == NQLinkMode::Callback)
        FireCallback(kClicked);
    else if (m_linkMode == NQLinkMode::OpenTarget)
        OpenTarget();
}

void NQStatic::OpenTarget() {
    const NQString target = m_linkTarget;
    const NQWndDeleteProbe probe(this);  // The shell may pump messages.
    if (!OpenLink(target)) {
        ::MessageBeep(MB_ICONERROR);
        ShowMessageBox(TranslateText(L"Can't open link:\r\n\r\n") + target, TranslateText(L"Information"));
    } else if (probe.IsAlive()) {
        Redraw();
    }
}

bool NQStatic::IsTextClipped() const {
    return m_textFlags & kTextRight ? m_textRect.left <= 0 : m_textRect.right >= GetClientRect().right;
}

NQString NQStatic::GetTooltipText(const NQPoint& point) {
    if (!Has(kClippedTextTooltip))
        return NQButtonBase::GetTooltipText(point);
    if (!m_textRect.Contains(point) || !IsTextClipped())
        return {};
    SetTooltipAnchor(ClientToScreen(m_textRect.TopLeft() + NQPoint{0, 1}));
    SetTooltipDelay(kClippedTooltipDelayMs);
    return GetText();
}
