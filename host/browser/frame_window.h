#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "nq/geometry.h"
#include "nq/win32.h"

// A mouse or key message. A mouse position is in the window's coordinates, the wheel's too.
struct UserInput {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Shows a page's latest frame in a child of another process's window. It stays hidden until there is a frame, so that
// the parent's own waiting text shows. Its thread must have initialised COM.
class FrameWindow {
public:
    using InputHandler = std::function<void(const UserInput&)>;
    using FrameRequest = std::function<void()>;
    using ParentGone = std::function<void()>;

    // `askForFrame` has the engine send the page's picture again. `onParentGone` runs on this window's thread when the
    // parent has taken the window along; it must not delete this object there and then.
    FrameWindow(HWND parent, InputHandler onInput, FrameRequest askForFrame, ParentGone onParentGone);
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;
    ~FrameWindow();

    // False once the parent has gone, or when it was gone before the window could be made.
    [[nodiscard]] bool IsOpen() const { return m_window != nullptr; }

    void Place(const NQRect& rect, bool visible);
    void ExpectParentToRepaint();
    // A still page sends no further frame, and the engine drops frames while earlier ones wait to be acknowledged: the
    // last frame to arrive after a load may show the page before it was done. So once the frames have paused, this
    // asks for the present picture, and again a few times when that does not come.
    void ExpectFrame();
    // Takes the bytes of a picture file.
    void ShowFrame(std::string_view picture);
    void SetOverLink(bool overLink);
    void SetFocus();

private:
    struct Frame {
        NQSize size;
        std::vector<uint32_t> pixels;  // Top-down rows.
    };

    // Without pixels when the bytes are no picture.
    [[nodiscard]] static Frame DecodeFrame(std::string_view picture);

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInput(UserInput input);
    void OnPaint();
    void DrawFrame(HDC dc) const;
    void Refresh();
    void ShowNextFrame();
    void OnRepaintTimer();
    void OnFrameTimer();

    HWND m_window = nullptr;  // Null again when the parent has taken it along.
    InputHandler m_onInput;
    FrameRequest m_askForFrame;
    ParentGone m_onParentGone;
    bool m_isBeingDestroyed = false;  // By this object, rather than by the parent.
    bool m_wantsToShow = false;
    bool m_overLink = false;
    Frame m_frame;
    Frame m_nextFrame;
    int m_eagerRepaintsLeft = 0;
    int m_frameRequestsLeft = 0;
    bool m_hasAskedForFrame = false;
};
