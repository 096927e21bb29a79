/*
 * Decides when a tooltip appears, follows the mouse and goes away. A mouse move leads through
 * Rearm and Track to Arm, whose timer calls Fetch; that asks the provider for content and passes
 * the laid-out picture to ShowFetched, either directly or from the thread that runs the slow part.
 * The thread works on this object's key, text, picture and rectangle, so it is dropped before
 * these change. Hide destroys the window handle, and a later Arm or ShowFetched creates it again.
 */
#include "ui/controls/tooltip/tooltip_wnd.h"

#include "runtime/app/settings.h"
#include "runtime/thread/thread.h"
#include "ui/core/display/units.h"
#include "ui/core/native/window_utilities.h"
#include "ui/core/paint/animation_helper.h"

namespace {

constexpr int32_t kHoverRadius = 60;
constexpr uint32_t kCheckIntervalMs = 100;
constexpr int32_t kFadeInMs = 250;

bool UserWantsTooltips() {
    constexpr int32_t kNone = 0;
    constexpr int32_t kStandard = 1;
    constexpr int32_t kNoneOfThese = 3;
    const int32_t choice = OpenSettingsKey(kPropertiesKey).GetInt(L"View - Tool Tips", kStandard);
    return choice != kNone && choice != kNoneOfThese;
}

}  // namespace

// Runs the slow part of a fetch, and the layout after it.
class CTooltipGetInfoThread final : public NQThread {
public:
    explicit CTooltipGetInfoThread(NQTooltipWnd& tooltip) : m_tooltip(tooltip), m_provider(*tooltip.m_provider) {}
    // Stops in this destructor because m_image is gone, and Run no longer overridden, by the time
    // the base class's runs.
    ~CTooltipGetInfoThread() override { Stop(); }

protected:
    bool Run() override {
        m_provider.FetchSlow(m_tooltip.m_key, m_tooltip.m_fetchedText, m_tooltip.m_fetchedPicture);
        m_image = m_tooltip.Layout(m_provider);
        return PostToMainThread(kFetched);
    }

    bool OnMainThread(int32_t id, intptr_t /*parameter*/) override {
        // Hide may leave a running thread behind with its stop flag set; a result that arrives
        // after that is dropped here.
        if (id == kFetched && !IsStopRequested())
            m_tooltip.ShowFetched(std::move(m_image));  // Deletes this object.
        return true;
    }

private:
    static constexpr int32_t kFetched = 1;

    NQTooltipWnd& m_tooltip;
    ITooltipGetInfo& m_provider;
    NQOwned<INQImage> m_image;
};

NQTooltipWnd::NQTooltipWnd() {
    m_visible = false;
}

NQTooltipWnd::~NQTooltipWnd() {
    m_fetchThread.reset();
    Destroy();
}

bool NQTooltipWnd::SetOwner(const NQWndPtr& owner) {
    m_owner = owner;
    return true;
}

bool NQTooltipWnd::EnsureWindow() {
    return IsValid() || Create(WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, kTooltipWindowClass, L"", WS_POPUP, {}, nullptr);
}

bool NQTooltipWnd::FilterQueuedMessage(const MSG& message) {
    if (message.message == WM_MOUSEMOVE)
        Rearm();
    return false;
}

void NQTooltipWnd::Rearm() {
    const NQPoint cursor = NQGetCursorPosInWindow();
    // Windows also sends mouse moves when the cursor has stood still, and those must not restart
    // the delay. A tooltip that shows is checked even then, as its key may have changed.
    if (std::exchange(m_lastCursor, cursor) != cursor || IsVisible())
        Track(Force::No);
}

void NQTooltipWnd::Track(Force force) {
    if (!m_provider)
        return;
    const NQPoint cursor = NQGetCursorPosInWindow();
    const NQTooltipKey key = m_provider->GetKey(cursor);

    // A fetch under way counts as a tooltip that shows, so small moves do not start it over unless
    // forced or the key changes.
    if (IsVisible() || m_fetchThread) {
        const bool keyChanged = key != m_key;
        if (m_hoverRect.Contains(cursor) && !(keyChanged && m_settings.tracksKey)) {
            if (keyChanged || force == Force::Yes)
                Fetch();
            return;
        }
        Hide();
    }
    Arm(key, cursor);
}

void NQTooltipWnd::Arm(const NQTooltipKey& key, const NQPoint& cursor) {
    m_hoverRect = NQRect::At(cursor, {}).Inflated(kHoverRadius, kHoverRadius);
    const int32_t providersDelay = m_provider->GetShowDelay(key);
    // A provider's delay below 1 falls back to the setting; if that is below 1 too, no timer
    // starts. With 0 from the provider and 500 in the settings, the wait is 500 ms.
    const int32_t delayMs = providersDelay >= 1 ? providersDelay : m_settings.showDelayMs;
    KillTimer(kTimerShow);
    if (delayMs >= 1 && EnsureWindow())
        SetTimer(kTimerShow, delayMs);
}

bool NQTooltipWnd::IsCursorOnOwner() const {
    const NQPoint cursor = NQGetCursorPosInWindow();
    if (!m_owner || !m_owner->IsVisible() || !m_hoverRect.Contains(cursor))
        return false;
    const NQWndPtr under = NQWndPtr::FromPoint(cursor);
    // The tooltip itself may lie under the cursor without that counting as leaving the owner.
    if (!under || !(under->IsKindOf(kTooltipWndKind) || NQWndPtr::IsInside(under, m_owner)))
        return false;
    return m_settings.showsWithoutHover || NQWndPtr::IsMouseOver(m_owner, cursor);
}

bool NQTooltipWnd::ShouldShow() const {
    return m_provider && IsCursorOnOwner() && (!m_settings.obeysSetting || UserWantsTooltips());
}

bool NQTooltipWnd::Fetch() {
    m_fetchThread.reset();
    KillTimer(kTimerShow);
    if (!ShouldShow()) {
        Hide();
        return false;
    }

    m_key = m_provider->GetKey(NQGetCursorPosInWindow());
    m_replacesShown = IsVisible();
    m_fetchedText.Empty();
    m_fetchedPicture.Borrow(nullptr);
    bool slow = false;
    m_provider->GetInfo(m_key, m_fetchedText, m_fetchedPicture, slow);
    if (slow) {
        // From here on the result comes through ShowFetched, so true means that the thread has
        // started, not that anything shows.
        m_fetchThread = std::make_unique<CTooltipGetInfoThread>(*this);
        return m_fetchThread->Start(THREAD_PRIORITY_LOWEST);
    }
    ShowFetched(Layout(*m_provider));
    return IsVisible();
}

void NQTooltipWnd::ShowFetched(NQOwned<INQImage> image) {
    // When the thread's callback is the caller, this deletes it; the image survives because it was
    // moved into the parameter first.
    m_fetchThread.reset();
    m_image = std::move(image);
    if (!m_image || !ShouldShow() || !EnsureWindow()) {
        Hide();
        return;
    }

    // A tooltip that replaces another appears at once. A new one copies the screen, which has to
    // happen before MoveWindow covers it.
    if (IsVisible())
        DropPictures();
    else
        StartFadeIn();
    MoveWindow(m_windowRect, kMoveTopmost | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetTimer(kTimerCheck, kCheckIntervalMs);
    Redraw();
    KillTimer(kTimerAutoHide);
    if (m_settings.autoHideMs > 0)
        SetTimer(kTimerAutoHide, m_settings.autoHideMs);
}

// The window is opaque, so it starts as a picture of what it covers.
void NQTooltipWnd::StartFadeIn() {
    // The screen is read in device pixels and the copy is kept in units, hence the stretch: where
    // 200 units are 300 pixels, 300 columns shrink to 200. Without a copy the tooltip appears with
    // no fade.
    const NQRect pixels = NQUnitsToPixels(m_windowRect);
    if (pixels.IsEmpty() || !m_screenBeneath.Create(m_windowRect.Width(), m_windowRect.Height()))
        return;
    const WindowDC screen(nullptr);
    ::StretchBlt(m_screenBeneath->GetDC(), 0, 0, m_windowRect.Width(), m_windowRect.Height(), screen.Get(), pixels.left,
                 pixels.top, pixels.Width(), pixels.Height(), SRCCOPY);
    ::GdiFlush();
    GetAnimationHelper().StartAnimation(m_screenBeneath.GetSurface(), m_screenBeneath->GetBounds(), kFadeInMs);
}

void NQTooltipWnd::DropPictures() {
    StopTransitions();
    ReleaseBuffers();
    m_screenBeneath.Release();
}

bool NQTooltipWnd::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& /*cursor*/) {
    if (m_screenBeneath.CanDraw())
        m_screenBeneath->DrawAllToImage(buffer.GetSurface(), area);
    if (m_image)
        m_image->DrawAllToImage(buffer.GetSurface(), area);
    return m_image != nullptr;
}

void NQTooltipWnd::OnTimer(uint32_t id) {
    if (!IsValid())
        return;
    switch (id) {
    case kTimerAutoHide:
        Hide();
        break;
    case kTimerShow:
        Fetch();
        break;
    case kTimerCheck:
        // Catches what no mouse move here reports, such as the cursor going to another window or
        // the owner being hidden.
        if (IsVisible() && !ShouldShow())
            Hide();
        break;
    default:
        NQDrawWnd::OnTimer(id);
    }
}

void NQTooltipWnd::Hide() {
    if (m_fetchThread)
        m_fetchThread->SetStopFlag(true);
    if (m_fetchThread && !m_fetchThread->IsRunning())  // Hiding never waits for a slow provider.
        m_fetchThread.reset();
    if (IsVisible())
        NQDrawWnd::Hide();
    m_image.reset();
    // If a stopping thread remains, the cleared rectangle makes the next Track arm afresh instead
    // of waiting for its dropped result.
    m_hoverRect = {};
    Destroy();
}

void NQTooltipWnd::ClearKey() {
    m_fetchThread.reset();
    m_key = {};
}

void NQTooltipWnd::OnTerminate() {
    for (const Timer timer : {kTimerAutoHide, kTimerShow, kTimerCheck})
        KillTimer(timer);
    DropPictures();
    NQDrawWnd::OnTerminate();
}
