#include "base/scope_guard.h"
#include "runtime/app/os_functions.h"
#include "ui/core/display/units.h"
#include "ui/core/native/system_wnd.h"
#include "ui/core/native/touch.h"
#include "ui/core/native/window_utilities.h"

namespace {

constexpr UINT kMessageTabletFlick = 0x02CB;
constexpr WORD kCommandCode1800 = 0x1800;
constexpr UINT kFlashCount = 3;
constexpr DWORD kFlashIntervalMs = 150;

NQPoint PointOf(LPARAM packed) {
    return {static_cast<int16_t>(LOWORD(packed)), static_cast<int16_t>(HIWORD(packed))};
}

NQPoint ScaledPointOf(LPARAM packed) {
    return NQPixelsToUnits(PointOf(packed));
}

template <class Parameter>
NQWndPtr WindowOf(Parameter handle) {
    return NQWndPtr(reinterpret_cast<HWND>(handle));
}

template <class T>
T* PointerOf(LPARAM parameter) {
    return reinterpret_cast<T*>(parameter);
}

// A flick's data word holds a 5-bit command code, then a 3-bit direction.
constexpr int kFlickCommandBits = 5;
constexpr uint32_t kFlickDirectionMask = 0x7;

uint32_t FlickDirectionOf(WPARAM flickData) {
    return flickData >> kFlickCommandBits & kFlickDirectionMask;
}

struct PointMessage {
    UINT id;
    void (NQWndEvents::*handler)(const NQPoint&);
};

constexpr PointMessage kPointMessages[] = {
    {WM_MOUSEMOVE, &NQWnd::OnMouseMove},         {WM_NCMOUSEMOVE, &NQWnd::OnNcMouseMove},
    {WM_LBUTTONDOWN, &NQWnd::OnLButtonDown},     {WM_LBUTTONUP, &NQWnd::OnLButtonUp},
    {WM_MBUTTONDOWN, &NQWnd::OnMButtonDown},     {WM_MBUTTONUP, &NQWnd::OnMButtonUp},
    {WM_RBUTTONDOWN, &NQWnd::OnRButtonDown},     {WM_RBUTTONUP, &NQWnd::OnRButtonUp},
    {WM_LBUTTONDBLCLK, &NQWnd::OnLButtonDblClk},
};

struct KeyMessage {
    UINT id;
    void (NQWndEvents::*handler)(uint32_t, uint32_t, uint32_t);
};

constexpr KeyMessage kKeyMessages[] = {
    {WM_KEYDOWN, &NQWnd::OnKeyDown},
    {WM_KEYUP, &NQWnd::OnKeyUp},
    {WM_CHAR, &NQWnd::OnChar},
};

struct ImeMessage {
    UINT id;
    bool (NQWndEvents::*handler)(WPARAM, LPARAM);
};

constexpr ImeMessage kImeMessages[] = {
    {WM_IME_SETCONTEXT, &NQWnd::OnIMESetContext},
    {WM_IME_NOTIFY, &NQWnd::OnIMENotify},
    {WM_IME_CHAR, &NQWnd::OnIMEChar},
    {WM_IME_REQUEST, &NQWnd::OnIMERequest},
    {WM_IME_COMPOSITION, &NQWnd::OnIMEComposition},
    {WM_IME_STARTCOMPOSITION, &NQWnd::OnIMEStartComposition},
    {WM_IME_ENDCOMPOSITION, &NQWnd::OnIMEEndComposition},
};

template <class Row, size_t Count>
const Row* FindRow(const Row (&table)[Count], UINT id) {
    const Row* row = std::ranges::find(table, id, &Row::id);
    return row == std::end(table) ? nullptr : row;
}

}  // namespace

LRESULT NQSystemWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const NQWndDeleteProbe probe(this);
    if (LRESULT result = 0; FilterMessage(message, wParam, lParam, result))
        return result;
    if (message == kMessageIdentify)
        return reinterpret_cast<LRESULT>(static_cast<NQWnd*>(this));

    for (const auto dispatch :
         {&NQSystemWnd::DispatchLife, &NQSystemWnd::DispatchFrame, &NQSystemWnd::DispatchMouse,
          &NQSystemWnd::DispatchKeyboard, &NQSystemWnd::DispatchCommand, &NQSystemWnd::DispatchSystem}) {
        if (const Answer answer = (this->*dispatch)({message, wParam, lParam}, probe))
            return *answer;
    }
    return Default();
}

NQSystemWnd::Answer NQSystemWnd::DispatchLife(const Message& message, const NQWndDeleteProbe& probe) {
    const auto [id, wParam, lParam] = message;
    switch (id) {
    case WM_CREATE:
        return HandleCreate(PointerOf<CREATESTRUCTW>(lParam), probe);
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy();
        return 0;
    case WM_SHOWWINDOW:
        OnShowWindow(wParam != 0, static_cast<uint32_t>(lParam));
        return 0;
    case WM_ENABLE:
        OnEnable(wParam != 0);
        return 0;
    case WM_PAINT:
        HandlePaint(probe);
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(OnGetFont());
    case WM_TIMER:
        if (IsRunning(NQScope::WithAncestors))
            OnTimer(static_cast<uint32_t>(wParam));
        return 0;
    default:
        return {};
    }
}

NQSystemWnd::Answer NQSystemWnd::DispatchFrame(const Message& message, const NQWndDeleteProbe& probe) {
    const auto [id, wParam, lParam] = message;
    switch (id) {
    case WM_SIZE:
        OnSize(static_cast<uint32_t>(wParam), PointOf(lParam).x, PointOf(lParam).y);
        return 0;
    case WM_SIZING:
        OnSizing(static_cast<uint32_t>(wParam), *PointerOf<NQRect>(lParam));
        return 0;
    case WM_MOVING:
        OnMoving(*PointerOf<NQRect>(lParam));
        return 0;
    case WM_GETMINMAXINFO:
        HandleMinMaxInfo(PointerOf<MINMAXINFO>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(PointerOf<WINDOWPOS>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(PointerOf<WINDOWPOS>(lParam));
        return 0;
    case WM_NCCALCSIZE:
        OnNcCalcSize(wParam != 0, PointerOf<NCCALCSIZE_PARAMS>(lParam));
        return 0;
    case WM_NCHITTEST:
        return OnNcHitTest(ScaledPointOf(lParam));
    case WM_NCACTIVATE:
        return OnNcActivate(wParam != 0);
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), WindowOf(lParam), HIWORD(wParam) != 0);
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != 0, static_cast<uint32_t>(lParam));
        return 0;
    case WM_DPICHANGED:
        return OnDpiChanged(HIWORD(wParam), lParam ? *PointerOf<NQRect>(lParam) : NQRect())
                   ? 0
                   : DefaultUnlessDeleted(probe);
    default:
        return {};
    }
}

NQSystemWnd::Answer NQSystemWnd::DispatchMouse(const Message& message, const NQWndDeleteProbe& probe) {
    const auto [id, wParam, lParam] = message;
    if (const PointMessage* row = FindRow(kPointMessages, id)) {
        (this->*row->handler)(ScaledPointOf(lParam));
        return 0;
    }
    switch (id) {
    case WM_XBUTTONDOWN:
        OnXButtonDown(ScaledPointOf(lParam), HIWORD(wParam));
        return 0;
    case WM_XBUTTONUP:
        OnXButtonUp(ScaledPointOf(lParam), HIWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnMouseWheelRaw(HIWORD(wParam), ScreenToClient(ScaledPointOf(lParam)), LOWORD(wParam));
        return 0;
    case WM_MOUSEHWHEEL:
        OnMouseHWheel(HIWORD(wParam), ScreenToClient(ScaledPointOf(lParam)));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(WindowOf(lParam));
        return 0;
    case WM_SETCURSOR:
        return HandleSetCursor(message, probe);
    case WM_CONTEXTMENU:
        return OnContextMenu(WindowOf(wParam), PointOf(lParam)) ? 0 : DefaultUnlessDeleted(probe);
    case WM_TOUCH:
        NQDispatchTouch(NQUser32Functions(), wParam, lParam);
        return 0;
    case WM_GESTURE:
        HandleGesture(lParam);
        return DefaultUnlessDeleted(probe);
    case kMessageTabletFlick:
        OnFlick(PointOf(lParam), FlickDirectionOf(wParam));
        return TRUE;
    default:
        return {};
    }
}

NQSystemWnd::Answer NQSystemWnd::DispatchKeyboard(const Message& message, const NQWndDeleteProbe& probe) {
    const auto [id, wParam, lParam] = message;
    if (const KeyMessage* row = FindRow(kKeyMessages, id)) {
        (this->*row->handler)(static_cast<uint32_t>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    if (const ImeMessage* row = FindRow(kImeMessages, id))
        return (this->*row->handler)(wParam, lParam) ? TRUE : DefaultUnlessDeleted(probe);
    switch (id) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        HandleFocusChange(message);
        return DefaultUnlessDeleted(probe);
    case WM_GETDLGCODE:
        return OnGetDlgCode();
    case WM_HOTKEY:
        OnHotKey(wParam, lParam);
        return 0;
    default:
        return {};
    }
}

NQSystemWnd::Answer NQSystemWnd::DispatchCommand(const Message& message, const NQWndDeleteProbe& probe) {
    const auto [id, wParam, lParam] = message;
    LRESULT result = 0;
    switch (id) {
    case WM_COMMAND:
        return HandleCommand(wParam);
    case WM_SYSCOMMAND:
        return OnSysCommand(wParam, lParam);
    case WM_APPCOMMAND:
        result = Default();
        return result != 0 || probe.IsDeleted() ? result : OnAppCommand(wParam, lParam);
    case WM_NOTIFY:
        if (NMHDR* header = PointerOf<NMHDR>(lParam))
            OnNotify(static_cast<uint32_t>(header->idFrom), header->code, header, &result);
        return result;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam), WindowOf(lParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), WindowOf(lParam));
        return 0;
    case kMessageFramework:
        return OnFrameworkMessage(wParam, lParam);
    default:
        return {};
    }
}

NQSystemWnd::Answer NQSystemWnd::DispatchSystem(const Message& message, const NQWndDeleteProbe&) {
    const auto [id, wParam, lParam] = message;
    switch (id) {
    case WM_QUERYENDSESSION:
        return OnQueryEndSession();
    case WM_ENDSESSION:
        OnEndSession(wParam != 0);
        return 0;
    case WM_POWERBROADCAST:
        return OnPowerBroadcast(wParam);
    case WM_DEVICECHANGE:
        return OnDeviceChange(static_cast<uint32_t>(wParam), lParam);
    case WM_DISPLAYCHANGE:
        OnDisplayChange(static_cast<uint32_t>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        return 0;
    case WM_DRAWCLIPBOARD:
        OnDrawClipboard();
        return 0;
    case WM_CHANGECBCHAIN:
        OnChangeCBChain(WindowOf(wParam), WindowOf(lParam));
        return 0;
    default:
        return {};
    }
}

LRESULT NQSystemWnd::HandleCreate(CREATESTRUCTW* create, const NQWndDeleteProbe& probe) {
    constexpr LRESULT kRefuseCreation = -1;
    if (!OnCreate(create) || probe.IsDeleted())
        return kRefuseCreation;
    if (WantsTouch()) {
        if (const NQUser32Functions user32; user32.registerTouchWindow)
            user32.registerTouchWindow(GetHwnd(), 0);
    }
    return Default();
}

void NQSystemWnd::HandlePaint(const NQWndDeleteProbe& probe) {
    const HWND handle = GetHwnd();
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(handle, &paint);
    const ScopeGuard endPaint([&] { ::EndPaint(handle, &paint); });
    if (!dc || probe.IsDeleted() || m_inPaint || m_paintingStopped)
        return;

    m_inPaint = true;
    const ScopeGuard leavePaint([&] {
        if (!probe.IsDeleted())
            m_inPaint = false;
    });
    OnPaint(dc, paint.rcPaint);
}

void NQSystemWnd::HandleMinMaxInfo(MINMAXINFO* info) {
    const NQSize minimum = GetMinTrackSize();
    if (minimum.cx != kNoSize)
        info->ptMinTrackSize.x = minimum.cx;
    if (minimum.cy != kNoSize)
        info->ptMinTrackSize.y = minimum.cy;
    OnGetMinMaxInfo(info);
}

LRESULT NQSystemWnd::HandleSetCursor(const Message& message, const NQWndDeleteProbe& probe) {
    const auto [hitTest, mouseMessage] = PointOf(message.lParam);
    const bool isPress =
        mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_MBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN;
    if (hitTest == HTERROR && isPress) {
        PointOutModalPopup();
        return FALSE;
    }
    return OnSetCursor(WindowOf(message.wParam), hitTest, mouseMessage) ? TRUE : DefaultUnlessDeleted(probe);
}

// The user clicked this window while a modal popup keeps it disabled.
void NQSystemWnd::PointOutModalPopup() {
    const NQWndPtr popup = GetLastActivePopup();
    if (!popup || !popup->IsEnabled())
        return;
    if (!popup->HasFocus(NQFocusScope::SelfOrInside)) {
        popup->BringToForeground();
        return;
    }
    ::MessageBeep(MB_ICONEXCLAMATION);
    FLASHWINFO flash{sizeof flash, popup->GetHwnd(), FLASHW_ALL, kFlashCount, kFlashIntervalMs};
    ::FlashWindowEx(&flash);
}

bool NQSystemWnd::OnSetCursor(const NQWndPtr& /*window*/, int32_t /*hitTest*/, int32_t /*mouseMessage*/) {
    const wchar_t* cursor = GetCursorId(NQGetCursorPosInWindow(this));
    if (cursor)
        ::SetCursor(::LoadCursorW(nullptr, cursor));
    return cursor != nullptr;
}

LRESULT NQSystemWnd::HandleCommand(WPARAM wParam) {
    if (IsAttached())
        return Default();
    if (!IsRunning(NQScope::WithAncestors))
        return 0;
    if (HIWORD(wParam) == kCommandCode1800)
        OnCommand1800(LOWORD(wParam));
    else
        OnCommand(LOWORD(wParam), HIWORD(wParam));
    return 0;
}

void NQSystemWnd::HandleFocusChange(const Message& message) {
    INQFocusManager* manager = GetFocusManager();
    if (!manager)
        return;
    const NQWndPtr other = WindowOf(message.wParam);
    if (message.id == WM_SETFOCUS)
        manager->OnFocusGained(this, other.Get());
    else
        manager->OnFocusLost(this, other.Get());
}

void NQSystemWnd::HandleGesture(LPARAM gesture) {
    const NQUser32Functions user32;
    GESTUREINFO info{};
    info.cbSize = sizeof info;
    if (user32.getGestureInfo && user32.getGestureInfo(reinterpret_cast<HGESTUREINFO>(gesture), &info))
        OnGesture(&info);
}
