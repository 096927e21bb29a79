#pragma once

#include "ui/controls/scroll/middle_scroll_art.h"
#include "ui/core/native/system_wnd.h"

constexpr wchar_t kMiddleScrollWindowClass[] = L"Talvex Middle Scroll Window Class";

class IMiddleScrollOwner {
public:
    // Negative steps go left or up.
    virtual void OnMiddleScroll(int32_t stepX, int32_t stepY) = 0;

protected:
    ~IMiddleScrollOwner() = default;
};

// Scrolling by the middle button: a disc marks where it was pressed, and the owner scrolls the faster the farther the
// cursor is from there. Any key, button or turn of the wheel ends it. The object lives as long as its window.
class CMiddleScrollHelper final : public NQSystemWnd {
public:
    static constexpr uint32_t kTimerTick = 8171;

    // `parent` is the owner's window: the owner is called only while that exists. `origin` is on the screen and
    // `directions` are NQScrollDirections; without any, nothing starts.
    static bool Start(IMiddleScrollOwner& owner, const NQWndPtr& parent, const NQPoint& origin, uint32_t directions);

    bool OnCreate(CREATESTRUCTW* create) override;
    void OnTerminate() override;
    void OnNcDestroy() override;
    void OnTimer(uint32_t id) override;
    void OnPaint(HDC dc, const NQRect& invalid) override;
    void TrackMouseMove(const NQPoint&) override { UpdateDirection(); }
    void OnLButtonDown(const NQPoint&) override { ReleaseCapture(); }
    void OnMButtonDown(const NQPoint&) override { ReleaseCapture(); }
    void OnRButtonDown(const NQPoint&) override { ReleaseCapture(); }
    void OnXButtonDown(const NQPoint&, uint32_t) override { ReleaseCapture(); }
    void OnLButtonUp(const NQPoint&) override { EndIfMoved(); }
    void OnMButtonUp(const NQPoint&) override { EndIfMoved(); }
    void OnRButtonUp(const NQPoint&) override { EndIfMoved(); }
    void OnXButtonUp(const NQPoint&, uint32_t) override { EndIfMoved(); }
    void OnCaptureChanged(const NQWndPtr& newCapture) override;

private:
    CMiddleScrollHelper(IMiddleScrollOwner& owner, const NQWndPtr& parent, const NQPoint& origin, uint32_t directions);

    static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) noexcept;
    void TakeInput();
    void UpdateDirection();
    void EndIfMoved();

    IMiddleScrollOwner& m_owner;
    NQWndPtr m_ownerWindow;
    NQPoint m_origin;
    uint32_t m_directions;
    NQMiddleScrollArt m_art;
    UniqueHook m_keyboardHook;
    UniqueHook m_mouseHook;
    bool m_moved = false;  // Then it was a drag, which ends with its release; a click runs on.
    NQPoint m_step;
};
