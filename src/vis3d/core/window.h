#pragma once

#include "ui/core/native/system_wnd.h"
#include "vis3d/core/core.h"

constexpr wchar_t kDirect3DWindowClass[] = L"Talvex Direct3D Class";

// The window of a Direct3D scene. Its first paint starts the core, and every paint draws one frame; the core's present
// thread brings the next paint. A subclass builds and feeds the scene in the hooks.
class CDXWnd : public NQSystemWnd {
public:
    explicit CDXWnd(const CDXPlatform& platform = {}) : m_platform(platform) {}
    ~CDXWnd() override;

    void OnInitialize() override;
    void OnTimer(uint32_t id) override;
    void OnPaint(HDC dc, const NQRect& invalid) override;
    void OnLayout(CLayoutHelper& helper) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void OnRButtonDown(const NQPoint& point) override;
    void OnRButtonUp(const NQPoint& point) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) override;
    const wchar_t* GetCursorId(const NQPoint&) override { return IDC_ARROW; }
    LRESULT OnGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS; }

    [[nodiscard]] CDXCore& GetCore() { return m_core; }
    // Whether the mouse and the keys reach the scene; at first they do not.
    void EnableInput(bool enable) { m_inputEnabled = enable; }

protected:
    // False puts the start off until the next paint.
    virtual bool OnBeforeInitialize() { return true; }
    // Builds the scene under the core's root.
    virtual bool OnCreateObjects() { return true; }
    virtual void OnAfterCreateObjects() {}
    // False shows the reason in place of a frame.
    virtual bool CanDraw(NQString& /*reason*/) { return true; }
    virtual void OnBeforeDraw() {}
    virtual void OnAfterDraw() {}

private:
    enum TimerId : uint32_t { kRepaintTimer = 3000, kShowErrorsTimer = 3001 };

    void StartEngine();
    void TakeFocus();
    void PassToScene(DXInput input, uint32_t key = 0);

    CDXPlatform m_platform;
    CDXCore m_core;
    bool m_inputEnabled = false;
};
