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

    FrameWindow(HWND parent, InputHandler onInput);
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;
    ~FrameWindow();

    void Place(const NQRect& rect, bool visible);
    // Takes the bytes of a picture file.
    void ShowFrame(std::string_view picture);
    void SetOverLink(bool overLink);
    void SetFocus();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInput(UserInput input);
    void OnPaint();
    void DrawFrame(HDC dc) const;
    void Refresh();
    bool DecodeFrame(std::string_view picture);

    HWND m_window = nullptr;  // Null again when the parent has taken it along.
    InputHandler m_onInput;
    bool m_wantsToShow = false;
    bool m_overLink = false;
    NQSize m_frameSize;
    std::vector<uint32_t> m_pixels;  // Top-down rows.
};
