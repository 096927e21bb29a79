#include "browser/frame_window.h"

#include <shlwapi.h>
#include <wincodec.h>

#include "base/com_ptr.h"
#include "base/unique_handle.h"
#include "common/programs.h"

namespace {

constexpr wchar_t kWindowClass[] = L"NQWeb Browser";

// Wine paints over another process's child whenever the top-level window repaints, and does not tell it.
constexpr UINT_PTR kRepaintTimer = 1;
constexpr UINT kRepaintIntervalMs = 200;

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

FrameWindow::FrameWindow(HWND parent, InputHandler onInput) : m_onInput(std::move(onInput)) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassW(&windowClass);

    m_window = ::CreateWindowExW(WS_EX_NOPARENTNOTIFY, kWindowClass, L"", WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                                 windowClass.hInstance, nullptr);
    if (!m_window)
        return;
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (IsRunningUnderWine())
        ::SetTimer(m_window, kRepaintTimer, kRepaintIntervalMs, nullptr);
}

FrameWindow::~FrameWindow() {
    if (m_window)
        ::DestroyWindow(m_window);
}

void FrameWindow::Place(const NQRect& rect, bool visible) {
    m_wantsToShow = visible;
    if (!m_window)
        return;
    ::MoveWindow(m_window, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    Refresh();
}

void FrameWindow::ShowFrame(std::string_view picture) {
    if (m_window && DecodeFrame(picture))
        Refresh();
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
        DrawFrame(WindowDC(m_window).Get());
        return 0;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, m_overLink ? IDC_HAND : IDC_ARROW));
        return TRUE;
    case WM_NCDESTROY:
        m_window = nullptr;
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
    if (m_pixels.empty() || !::GetClientRect(m_window, &client))
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_frameSize.cx;
    info.bmiHeader.biHeight = -m_frameSize.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, m_frameSize.cx, m_frameSize.cy, m_pixels.data(), &info,
                    DIB_RGB_COLORS, SRCCOPY);
}

void FrameWindow::Refresh() {
    ::ShowWindow(m_window, m_wantsToShow && !m_pixels.empty() ? SW_SHOWNA : SW_HIDE);
    ::InvalidateRect(m_window, nullptr, FALSE);
}

bool FrameWindow::DecodeFrame(std::string_view picture) {
    const ComPtr<IWICBitmapSource> source = DecodePicture(picture);
    UINT width = 0;
    UINT height = 0;
    if (!source || FAILED(source->GetSize(&width, &height)))
        return false;
    m_frameSize = {static_cast<int32_t>(width), static_cast<int32_t>(height)};
    m_pixels.resize(size_t{width} * height);
    const UINT pitch = width * sizeof(uint32_t);
    return SUCCEEDED(source->CopyPixels(nullptr, pitch, pitch * height, reinterpret_cast<BYTE*>(m_pixels.data())));
}
