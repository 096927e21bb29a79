/*
 * Shows two tooltips for the item under the cursor: one with text supplied by a subclass, and one
 * that lays a cell's whole text over its cut-off display. Mouse moves hide or rearm both windows,
 * and the provider behind a window supplies the key, text, delay and place. A key holds an item's
 * address, which may outlive the item, so it is resolved again through GetTooltipItem before the
 * item is used. The providers exist between OnInitialize and OnTerminate, and the handlers here
 * accept that they may be null.
 */
#include "ui/report/view/tooltip_report_ctrl.h"

#include "core/containers/string_array.h"
#include "core/text/tokenizer.h"
#include "runtime/app/tools.h"
#include "ui/controls/tooltip/tooltip_wnd.h"

namespace {

constexpr int32_t kTruncationDelayMs = 50;

}  // namespace

// Describes the item under the cursor, through a tooltip window of its own.
class NQReportCtrlTooltip : public ITooltipGetInfo {
public:
    explicit NQReportCtrlTooltip(NQTooltipReportCtrl& control) : m_control(control) {
        m_window.SetOwner(&control);
        m_window.SetProvider(this);
        m_window.GetSettings().tracksKey = true;
    }
    // The window is a member, so it still exists here and is destroyed after this body.
    ~NQReportCtrlTooltip() override { m_window.Hide(); }

    [[nodiscard]] NQTooltipWnd& GetWindow() { return m_window; }

    // The cursor comes in screen coordinates. The column is part of the key, so two cells of one
    // item have different keys.
    NQTooltipKey GetKey(const NQPoint& cursor) override {
        int32_t column = kNoColumn;
        NQReportCtrlItem* item = m_control.ItemFromPoint(m_control.ScreenToClient(cursor), &column);
        return {reinterpret_cast<intptr_t>(item), column, 0};
    }

    NQRect GetCursorRect(const NQTooltipKey& key, const NQPoint& cursor) override {
        if (const NQReportCtrlItem* item = m_control.GetTooltipItem(key)) {
            const NQRect row = m_control.GetItemViewRect(*item);
            // An item narrower than the items area, such as a tile 120 wide in an area of 400,
            // answers with its own rectangle, clipped to the control's window. Full-width rows and
            // keys without an item use the default.
            if (row.Width() < m_control.GetItemsArea().Width())
                return m_control.ClientToScreenRect(row).Intersection(m_control.GetWindowRect());
        }
        return ITooltipGetInfo::GetCursorRect(key, cursor);
    }

protected:
    NQTooltipReportCtrl& m_control;

private:
    NQTooltipWnd m_window;
};

namespace {

class NQReportCtrlMainTooltip final : public NQReportCtrlTooltip {
public:
    using NQReportCtrlTooltip::NQReportCtrlTooltip;

    bool GetInfo(const NQTooltipKey& key, NQString& text, NQTooltipPicture& picture, bool& slow) override {
        // A cut text of several lines is the other tooltip's.
        if (NQReportCtrlItem* item = m_control.GetTooltipItem(key)) {
            // A cut text without a line break is not declined, so both tooltips may have something
            // to say about it.
            const auto column = static_cast<int32_t>(key.column);
            if (m_control.IsTextTruncated(*item, column) && item->GetCellText(column).Find(L'\n') >= 0)
                return false;
        }
        // This is reached even when the key has no living item, so an override must resolve the
        // key itself.
        return m_control.GetTooltip(key, text, picture, slow);
    }
    bool FetchSlow(const NQTooltipKey& key, NQString& text, NQTooltipPicture& picture) override {
        return m_control.FetchTooltip(key, text, picture);
    }
    int32_t GetShowDelay(const NQTooltipKey& key) override { return m_control.GetTooltipDelay(key); }
};

// Lays the whole text of a cut cell exactly over it.
class NQReportCtrlTruncationTooltip final : public NQReportCtrlTooltip {
public:
    explicit NQReportCtrlTruncationTooltip(NQTooltipReportCtrl& control) : NQReportCtrlTooltip(control) {
        GetWindow().GetSettings().obeysSetting = false;
    }

    bool GetInfo(const NQTooltipKey& key, NQString& text, NQTooltipPicture& /*picture*/, bool& slow) override {
        NQReportCtrlItem* item = m_control.GetTooltipItem(key);
        const auto column = static_cast<int32_t>(key.column);
        // An item that is gone is treated like a text that fits: there is nothing to show.
        const std::optional<NQTruncatedText> truncated = item ? m_control.IsTextTruncated(*item, column) : std::nullopt;
        if (!truncated)
            return false;
        text = item->GetCellText(column);
        slow = false;
        // The values "a;b;c" become three lines. The control's own IsTextTruncated leaves
        // multiValue false, so this applies when an override sets it.
        if (truncated->multiValue && !text.IsEmpty() && FindText(text.GetString(), L";", kFindIgnoreCase) >= 0) {
            NQStringArray values;
            NQStringTokenizer(text.GetString(), L";").SplitInto(&values);
            text = values.Join(L"\r\n");
        }
        return true;
    }
    int32_t GetShowDelay(const NQTooltipKey&) override { return kTruncationDelayMs; }
    bool WantsFrame() override { return false; }

    // A negative width or height stands for a size not yet set, and is filled in from the cell's
    // text plus padding. The corner moves up and left by kPadding, so with a padding of 3 a text
    // at 100, 50 puts the window at 97, 47. If the text is no longer cut, the rectangle stays as
    // it was.
    void PlaceRect(const NQTooltipKey& key, NQRect& rect) override {
        NQReportCtrlItem* item = m_control.GetTooltipItem(key);
        const std::optional<NQTruncatedText> truncated =
            item ? m_control.IsTextTruncated(*item, static_cast<int32_t>(key.column)) : std::nullopt;
        if (!truncated)
            return;
        const NQRect& text = truncated->screenRect;
        const int32_t width = rect.Width() < 0 ? text.Width() + kPadding : rect.Width();
        const int32_t height = rect.Height() < 0 ? text.Height() + kPadding : rect.Height();
        rect = NQRect::At({text.left - kPadding, text.top - kPadding}, {width, height});
    }
};

}  // namespace

// Constructor and destructor are defined here because the header only declares
// NQReportCtrlTooltip, and unique_ptr needs the whole type to delete it.
NQTooltipReportCtrl::NQTooltipReportCtrl() = default;

NQTooltipReportCtrl::~NQTooltipReportCtrl() = default;

void NQTooltipReportCtrl::OnInitialize() {
    NQReportCtrl::OnInitialize();
    // A tooltip that already exists is kept, so a repeated call does not replace it.
    if (!m_mainTooltip)
        m_mainTooltip = std::make_unique<NQReportCtrlMainTooltip>(*this);
    if (!m_truncationTooltip)
        m_truncationTooltip = std::make_unique<NQReportCtrlTruncationTooltip>(*this);
}

void NQTooltipReportCtrl::OnTerminate() {
    // The tooltips refer to this control and their windows are owned by it, so they go before the
    // base class shuts down.
    m_mainTooltip.reset();
    m_truncationTooltip.reset();
    NQReportCtrl::OnTerminate();
}

NQReportCtrlItem* NQTooltipReportCtrl::GetTooltipItem(const NQTooltipKey& key) const {
    // The address must not be dereferenced before ValidateItem, which leaves null in the local
    // pointer when the item is gone.
    auto* item = reinterpret_cast<NQReportCtrlItem*>(static_cast<intptr_t>(key.item));
    ValidateItem(item);
    return item;
}

std::optional<NQTruncatedText> NQTooltipReportCtrl::IsTextTruncated(const NQReportCtrlItem& item, int32_t /*column*/) {
    const NQItemParts parts = item.LayoutParts(*this);
    const int32_t width = parts.text.Width();
    // A text exactly as wide as its room fits: 120 in 120 is not cut, 120 in 80 is. A hidden row
    // or a width of zero or less has no place to lay the text over.
    if (parts.row.IsEmpty() || width <= 0 || width >= item.GetIdealWidth(kWidthExact | kWidthBare))
        return std::nullopt;
    NQRect text = parts.text;
    if (!text.IsEmpty())
        text = text.Moved(GetItemsArea().TopLeft());
    return NQTruncatedText{ClientToScreenRect(text), false};
}

void NQTooltipReportCtrl::TrackMouseMove(const NQPoint& point) {
    // While the user edits, drags a lasso or has a menu open, or the control is busy, both
    // tooltips are hidden instead of rearmed. The base class gets the move in either case.
    const bool quiet = IsEditing(Closing::Counts) || IsBusy() || IsMenuOpen() || IsLassoActive();
    for (NQReportCtrlTooltip* tooltip : {m_mainTooltip.get(), m_truncationTooltip.get()}) {
        if (!tooltip)
            continue;
        NQTooltipWnd& window = tooltip->GetWindow();
        if (quiet) {
            window.Hide();
        } else {
            window.SetProvider(tooltip);
            window.Rearm();
        }
    }
    NQReportCtrl::TrackMouseMove(point);
}

void NQTooltipReportCtrl::OnLButtonDown(const NQPoint& point) {
    // A click hides the main tooltip and leaves the one over the cut text alone.
    if (m_mainTooltip)
        m_mainTooltip->GetWindow().Hide();
    NQReportCtrl::OnLButtonDown(point);
}

// The windows are hidden but the objects stay, so the next mouse move can rearm them.
void NQTooltipReportCtrl::DestroyTooltip() {
    for (NQReportCtrlTooltip* tooltip : {m_mainTooltip.get(), m_truncationTooltip.get()}) {
        if (tooltip)
            tooltip->GetWindow().Hide();
    }
    NQReportCtrl::DestroyTooltip();
}

void NQTooltipReportCtrl::OnChange(uint32_t changes) {
    // A scroll moves the text away from under the tooltip laid over it, so that one is hidden and
    // its key forgotten. The main tooltip is not tied to the text's position and is left alone.
    if ((changes & kChangeScroll) && m_truncationTooltip) {
        m_truncationTooltip->GetWindow().Hide();
        m_truncationTooltip->GetWindow().ClearKey();
    }
    NQReportCtrl::OnChange(changes);
}
