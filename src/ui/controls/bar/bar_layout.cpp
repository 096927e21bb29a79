// The widths and places of a toolbar's items.

#include "runtime/app/tools.h"
#include "ui/controls/bar/bar.h"

namespace {

constexpr wchar_t kWidestTime[] = L"12:42 PM";

constexpr int32_t kGap = 12;
constexpr int32_t kCompactGap = 2;
constexpr int32_t kOverflowWidth = 16;
constexpr int32_t kOverflowId = 10'000'000;

// Not scaled.
constexpr int32_t kCaptionPadding = 8;
constexpr int32_t kCompactCaptionPadding = 2;
constexpr int32_t kNarrowestCutItem = 32;

constexpr uint32_t kClockRedrawMs = 30'000;
constexpr uint32_t kStatePollMs = 1000;

}  // namespace

void NQBar::InvalidateLayout() {
    m_itemsNeedLayout = true;
    Redraw();
}

void NQBar::OnLayout(CLayoutHelper& helper) {
    NQControlWnd::OnLayout(helper);
    InvalidateLayout();
}

NQSize NQBar::GetIdealSize(const NQSizeRequest&) {
    EnsureLaidOut();
    return m_itemsSize;
}

void NQBar::EnsureLaidOut() {
    if (!std::exchange(m_itemsNeedLayout, false))
        return;

    for (int32_t stale; (stale = FindItemOfKind(NQBarItemKind::Overflow)) != kNoItem;)
        m_items.RemoveAt(stale);

    const NQRect client = GetClientRect();
    int32_t x = 0;
    for (NQBarItem& item : m_items) {
        item.rect = NQRect::At({x, 0}, {MeasureItem(item), client.Height() - 1});
        x = item.rect.right;
    }
    m_itemsSize = {x, std::max(GetMinItemHeight(), m_iconSize.cy) + 2 * kIconPadding};
    if (x > client.Width() && client.Width() > 0)
        InsertOverflowButton(client);
    RestartTimers();
}

bool NQBar::ShowsCaption(const NQBarItem& item) {
    return m_textMode == NQBarTextMode::All || (m_textMode == NQBarTextMode::Selective && ShowsItemText(item));
}

int32_t NQBar::MeasureItem(const NQBarItem& item) {
    const int32_t gap = Scale(item.flags & kBarItemCompact ? kCompactGap : kGap);
    switch (item.kind) {
    case NQBarItemKind::Menu:
    case NQBarItemKind::Text:
        return NQMeasureText(item.caption, m_font.Get(), kTextSingleLine | kTextMnemonics).cx + gap;
    case NQBarItemKind::Clock:
        return NQMeasureText(kWidestTime, m_font.Get(), kTextSingleLine | kTextMnemonics).cx + gap;
    case NQBarItemKind::Separator:
        return gap;
    case NQBarItemKind::Command:
    case NQBarItemKind::DropDown:
        return MeasureButton(item);
    default:
        return 0;
    }
}

int32_t NQBar::MeasureButton(const NQBarItem& item) {
    int32_t width = item.kind == NQBarItemKind::DropDown ? Scale(kArrowRoom) : 0;
    if (ShowsCaption(item)) {
        width += NQMeasureText(item.caption, m_font.Get(), kTextSingleLine).cx;
        width += item.flags & kBarItemCompact ? kCompactCaptionPadding : kCaptionPadding;
    }
    return m_icons ? width + m_iconSize.cx + 2 * kIconPadding : width;
}

// The button goes before the first item that it touches. That one is cut short; those after it are hidden.
void NQBar::InsertOverflowButton(const NQRect& client) {
    const NQRect button{client.right - Scale(kOverflowWidth), client.top, client.right, client.Height() - 1};
    NQBarItem* cut =
        std::ranges::find_if(m_items, [&](const NQBarItem& item) { return item.rect.right >= button.left; });
    cut->rect.right = button.left;
    if (cut->rect.Width() < kNarrowestCutItem || !(cut->IsButton() || cut->OpensMenu()))
        cut->rect = {};
    std::for_each(cut + 1, m_items.end(), [](NQBarItem& item) { item.rect = {}; });
    m_items.InsertAt(static_cast<int32_t>(cut - m_items.begin()),
                     {.kind = NQBarItemKind::Overflow, .id = kOverflowId, .rect = button});
}

void NQBar::RestartTimers() {
    KillTimer(kTimerClock);
    if (FindItemOfKind(NQBarItemKind::Clock) != kNoItem)
        SetTimer(kTimerClock, kClockRedrawMs);
    if (WantsStateTimer())
        SetTimer(kTimerPollStates, kStatePollMs);
    else
        KillTimer(kTimerPollStates);
}

int32_t NQBar::FindItemOfKind(NQBarItemKind kind) const {
    return m_items.FindIndex([kind](const NQBarItem& item) { return item.kind == kind; });
}

int32_t NQBar::ItemFromPoint(const NQPoint& point) const {
    return m_items.FindIndex([&](const NQBarItem& item) { return item.rect.Contains(point); });
}
