#include "browser/frame_window.h"

#include <shlwapi.h>
#include <wincodec.h>

#include <algorithm>

#include "base/com_ptr.h"
#include "common/programs.h"

namespace {

constexpr wchar_t kWindowClass[] = L"NQWeb Browser";

// Wine paints over another process's child whenever the top-level window repaints, and does not tell it. That is sure
// to happen soon after a layout or a navigation.
constexpr UINT_PTR kRepaintTimer = 1;
constexpr UINT kRepaintIntervalMs = 200;
constexpr UINT kEagerRepaintIntervalMs = 10;
constexpr int kEagerRepaints = 25;

// Between two pages the engine may send an empty frame. It is shown only when no other follows.
constexpr UINT_PTR kEmptyFrameTimer = 2;
constexpr UINT kEmptyFrameDelayMs = 1000;
constexpr uint32_t kEmptyPixel = 0xFFFFFFFF;

// How long the frames of a load or a layout must pause before the engine is asked for the present picture, and how
// often it is asked when that does not come either.
constexpr UINT_PTR kFrameTimer = 3;
constexpr UINT kFrameWaitMs = 750;
constexpr int kFrameRequests = 4;

bool IsInputMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST);
}

ComPtr<IWICBitmapSource> DecodePicture(std::string_view bytes) {
    const auto stream = ComPtr<IStream>::Adopt(
        ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICBitmapSource> pixels;
    if (stream &&
        SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                     factory.PutVoid())) &&
        SUCCEEDED(
            factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Put())) &&
        SUCCEEDED(decoder->GetFrame(0, frame.Put())))
        ::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), pixels.Put());
    return pixels;
}

}  // namespace

FrameWindow::FrameWindow(HWND parent, InputHandler onInput, FrameRequest askForFrame, ParentGone onParentGone)
    : m_onInput(std::move(onInput)), m_askForFrame(std::move(askForFrame)), m_onParentGone(std::move(onParentGone)) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassW(&windowClass);

    m_window = ::CreateWindowExW(WS_EX_NOPARENTNOTIFY, kWindowClass, L"", WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                                 windowClass.hInstance, nullptr);
    if (m_window)
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

FrameWindow::~FrameWindow() {
    m_isBeingDestroyed = true;
    if (m_window)
        ::DestroyWindow(m_window);
}

void FrameWindow::Place(const NQRect& rect, bool visible) {
    m_wantsToShow = visible;
    if (!m_window)
        return;
    const HWND top = ::GetAncestor(m_window, GA_ROOT);
    RECT covered{};
    ::GetWindowRect(m_window, &covered);
    ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&covered), 2);
    ::MoveWindow(m_window, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    Refresh();
    // The module moves its own windows first. A paint of this one that was under way meanwhile may have landed on
    // what the module has shown there since, so the module paints that again.
    ::RedrawWindow(top, &covered, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    ExpectParentToRepaint();
    ExpectFrame();
}

void FrameWindow::ExpectParentToRepaint() {
    if (m_window && IsRunningUnderWine()) {
        m_eagerRepaintsLeft = kEagerRepaints;
        ::SetTimer(m_window, kRepaintTimer, kEagerRepaintIntervalMs, nullptr);
    }
}

void FrameWindow::ExpectFrame() {
    if (!m_window)
        return;
    m_frameRequestsLeft = kFrameRequests;
    m_hasAskedForFrame = false;
    ::SetTimer(m_window, kFrameTimer, kFrameWaitMs, nullptr);
}

void FrameWindow::ShowFrame(std::string_view picture) {
    Frame frame = DecodeFrame(picture);
    if (!m_window || frame.pixels.empty())
        return;
    if (m_hasAskedForFrame) {
        m_frameRequestsLeft = 0;
        ::KillTimer(m_window, kFrameTimer);
    } else if (m_frameRequestsLeft > 0) {
        ::SetTimer(m_window, kFrameTimer, kFrameWaitMs, nullptr);  // The pause begins again.
    }
    m_nextFrame = std::move(frame);
    if (std::ranges::all_of(m_nextFrame.pixels, [](uint32_t pixel) { return pixel == kEmptyPixel; }))
        ::SetTimer(m_window, kEmptyFrameTimer, kEmptyFrameDelayMs, nullptr);
    else
        ShowNextFrame();
}

void FrameWindow::SetOverLink(bool overLink) {
    m_overLink = overLink;
}

void FrameWindow::SetFocus() {
    if (m_window)
        ::SetFocus(m_window);
}

LRESULT CALLBACK FrameWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FrameWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->OnMessage(message, wParam, lParam) : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FrameWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_TIMER:
        if (wParam == kRepaintTimer)
            OnRepaintTimer();
        else if (wParam == kFrameTimer)
            OnFrameTimer();
        else
            ShowNextFrame();
        return 0;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, m_overLink ? IDC_HAND : IDC_ARROW));
        return TRUE;
    case WM_NCDESTROY:
        m_window = nullptr;
        if (!m_isBeingDestroyed)
            m_onParentGone();
        return 0;
    default:
        if (!IsInputMessage(message))
            return ::DefWindowProcW(m_window, message, wParam, lParam);
        OnInput({message, wParam, lParam});
        return 0;
    }
}

void FrameWindow::OnInput(UserInput input) {
    if (input.message == WM_MOUSEWHEEL || input.message == WM_MOUSEHWHEEL) {
        POINT point{MAKEPOINTS(input.lParam).x, MAKEPOINTS(input.lParam).y};
        ::ScreenToClient(m_window, &point);
        input.lParam = MAKELPARAM(point.x, point.y);
    }
    // A scrollbar's thumb may be dragged out of the window.
    if (input.message == WM_LBUTTONDOWN)
        ::SetCapture(m_window);
    else if (input.message == WM_LBUTTONUP)
        ::ReleaseCapture();
    m_onInput(input);
}

void FrameWindow::OnPaint() {
    PAINTSTRUCT paint{};
    DrawFrame(::BeginPaint(m_window, &paint));
    ::EndPaint(m_window, &paint);
}

// After a resize the old frame is stretched until the engine has laid the page out again.
void FrameWindow::DrawFrame(HDC dc) const {
    RECT client{};
    if (m_frame.pixels.empty() || !::GetClientRect(m_window, &client))
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_frame.size.cx;
    info.bmiHeader.biHeight = -m_frame.size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, m_frame.size.cx, m_frame.size.cy,
                    m_frame.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void FrameWindow::Refresh() {
    ::ShowWindow(m_window, m_wantsToShow && !m_frame.pixels.empty() ? SW_SHOWNA : SW_HIDE);
    ::InvalidateRect(m_window, nullptr, FALSE);
}

void FrameWindow::ShowNextFrame() {
    ::KillTimer(m_window, kEmptyFrameTimer);
    if (m_nextFrame.pixels.empty())
        return;
    m_frame = std::exchange(m_nextFrame, {});
    Refresh();
}

void FrameWindow::OnRepaintTimer() {
    // Painting an update asks where the window's ancestors are now. A device context from GetDC knows only of the
    // moves that this process made, not that the module has since hidden or shrunk them, and would paint over its
    // other windows.
    ::RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (m_eagerRepaintsLeft > 0 && --m_eagerRepaintsLeft == 0)
        ::SetTimer(m_window, kRepaintTimer, kRepaintIntervalMs, nullptr);
}

void FrameWindow::OnFrameTimer() {
    if (m_frameRequestsLeft <= 0) {
        ::KillTimer(m_window, kFrameTimer);
        return;
    }
    --m_frameRequestsLeft;
    m_hasAskedForFrame = true;
    m_askForFrame();
}

FrameWindow::Frame FrameWindow::DecodeFrame(std::string_view picture) {
    const ComPtr<IWICBitmapSource> source = DecodePicture(picture);
    UINT width = 0;
    UINT height = 0;
    if (!source || FAILED(source->GetSize(&width, &height)))
        return {};
    std::vector<uint32_t> pixels(size_t{width} * height);
    const UINT pitch = width * sizeof(uint32_t);
    if (FAILED(source->CopyPixels(nullptr, pitch, pitch * height, reinterpret_cast<BYTE*>(pixels.data()))))
        return {};
    return {{static_cast<int32_t>(width), static_cast<int32_t>(height)}, std::move(pixels)};
}
