#pragma once

#include <memory>

#include "nq/skin.h"
#include "ui/core/native/system_wnd.h"
#include "ui/core/paint/gdi_buffer.h"

class NQWndAnimationHelper;

// What kMessagePrint and kMessagePaintBackground point at.
struct NQPaintRequest {
    NQRect rect;  // In the receiver's client coordinates.
    HDC dc = nullptr;
    INQImage* image = nullptr;  // The target; when null, `dc` is.
    NQPoint destination;
};

// A window that draws into an off-screen buffer and copies the result to the screen in one step. It lets go of the
// buffer when it has not painted for a while.
class NQDrawWnd : public NQSystemWnd {
public:
    static constexpr char kClassName[] = "NQDrawWnd";

    NQDrawWnd();
    ~NQDrawWnd() override;

    // The dialog background.
    virtual void DrawBackground(CGDIBuffer& buffer, const NQRect& rect);
    // Whether an ancestor painted. If none does, `fallBack` asks for the dialog background.
    virtual bool DrawParentBackground(CGDIBuffer& buffer, const NQRect& rect, bool fallBack = true);
    virtual void DrawSkinPart(CGDIBuffer& buffer, const NQRect& rect, const NQSkinName& name, int32_t frame = 0);

    // An empty `rect` becomes the client area. False when there is no buffer, or no window afterwards.
    bool PaintIntoBuffer(HDC dc, NQRect& rect);
    [[nodiscard]] CGDIBuffer& GetDrawBuffer();
    void ReleaseBuffers();
    [[nodiscard]] NQWndAnimationHelper& GetAnimationHelper();

    void OnTimer(uint32_t id) override;
    void OnPaint(HDC dc, const NQRect& invalid) override;
    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQSystemWnd::IsKindOf(name); }
    void OnTerminate() override;
    bool PaintToBuffer(int32_t milliseconds, const NQRect& area = {}) override;
    void StopTransitions() override;
    NQFontHandle GetFont() override { return m_font.Borrow(); }
    void SetFont(INQFont* font, bool redraw = false) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnEraseBackground(HDC) override { return true; }

protected:
    NQFontHandle m_font;
    bool m_keepBuffers = false;
    bool m_releaseWhenIdle = true;

private:
    [[nodiscard]] bool ReleasesWhenIdle() const { return m_releaseWhenIdle && !m_keepBuffers; }
    bool AnswerPaintRequest(const NQPaintRequest& request);

    std::shared_ptr<CGDIBuffer> m_buffer;  // A paint shares it, because Draw may destroy the window.
    std::unique_ptr<NQWndAnimationHelper> m_fades;
    NQOwned<INQImage> m_backgroundCache;
};
