// How the edit control, which has no handle of its own, takes text from an input method through its host's.
#include <vector>

#include "base/scope_guard.h"
#include "runtime/app/images.h"
#include "runtime/app/log.h"
#include "runtime/app/tools.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/edit/window/edit_ctrl.h"
#include "ui/edit/window/ime_composition_wnd.h"

namespace {

constexpr int32_t kLeastCompositionWidth = 100;
constexpr int32_t kCompositionWidthPercent = 120;  // Of the text's.
constexpr uint32_t kCompositionExStyle = WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;

// Serves the log only: the requests named here are all declined.
struct RequestName {
    WPARAM request;
    const char* text;
};

constexpr RequestName kRequestNames[] = {
    {IMR_COMPOSITIONWINDOW, "request composition window info"},
    {IMR_CANDIDATEWINDOW, "request candiate window info"},
    {IMR_COMPOSITIONFONT, "request composition font"},
    {IMR_RECONVERTSTRING, "request reconvert string"},
    {IMR_CONFIRMRECONVERTSTRING, "request confirm reconversion string"},
    {IMR_DOCUMENTFEED, "request document feed"},
};

const char* GetRequestName(WPARAM request) {
    const auto* row = std::ranges::find(kRequestNames, request, &RequestName::request);
    return row == std::end(kRequestNames) ? "unknown request" : row->text;
}

// The input context's string of that kind. Nothing when there is no context, or the input method refuses.
std::optional<NQString> ReadCompositionString(HWND host, DWORD kind, const NQTimedLogScope& log) {
    const HIMC context = ::ImmGetContext(host);
    if (!context) {
        log.Log("NULL context");
        return std::nullopt;
    }
    // Every context obtained must be released, and the guard does so on each of the returns below.
    const ScopeGuard release([host, context] { ::ImmReleaseContext(host, context); });
    // The first call asks only for the size, in bytes. Zero is an empty string, while a negative
    // number is an error.
    const LONG bytes = ::ImmGetCompositionStringW(context, kind, nullptr, 0);
    if (bytes < 0)
        return std::nullopt;
    // Six bytes make three characters and one spare, so four elements. The spare also keeps the
    // buffer from being empty when the size is zero.
    std::vector<wchar_t> text(static_cast<size_t>(bytes) / sizeof(wchar_t) + 1);
    const LONG read = ::ImmGetCompositionStringW(context, kind, text.data(), bytes);
    if (read < 0)
        return std::nullopt;
    // The length comes from the second call's count, because the input method doesn't terminate
    // the string.
    return NQString(std::wstring_view(text.data(), static_cast<size_t>(read) / sizeof(wchar_t)));
}

}  // namespace

bool NQEditCtrl::OnIMERequest(WPARAM request, LPARAM data) {
    const NQTimedLogScope log("NQEditCtrl::OnIMERequest");
    log.Log("%I64d, %I64d", static_cast<int64_t>(request), static_cast<int64_t>(data));
    // Only the question of where a character stands on the screen is answered, and it needs a
    // structure to fill in. Everything else is logged and declined.
    if (request != IMR_QUERYCHARPOSITION || !data) {
        log.Log(GetRequestName(request));
        return false;
    }
    // Wherever the caret is: the whole text area.
    const NQRect area = ClientToScreenRect(m_textArea);
    log.Log("query char position");
    // The caller owns the structure and reads the answer from it in place. All positions are in
    // screen coordinates, and the answer is the same whichever character was asked about.
    auto& position = *reinterpret_cast<IMECHARPOSITION*>(data);
    position.dwSize = sizeof position;
    position.dwCharPos = 0;
    position.pt = {area.left, area.top};
    position.cLineHeight = 2 * GetFontHeight();
    position.rcDocument = {area.left, area.top, area.right, area.bottom};
    return true;
}

// The flags tell which strings have changed. A finished result goes into the text and a string
// still being composed goes to the popup. When one message carries both, only the result is
// handled.
bool NQEditCtrl::OnIMEComposition(WPARAM character, LPARAM flags) {
    const NQTimedLogScope log("NQEditCtrl::OnIMEComposition");
    // What is typed into a password field stays out of the log, both here and where the composing
    // text is logged.
    const bool secret = GetOptions().password;
    if (!secret)
        log.Log("%I64d, 0x%x", static_cast<int64_t>(character), static_cast<uint32_t>(flags));
    const HWND host = NQWndPtr::GetHandleAncestor(this).GetHwnd();
    if (!host) {
        log.Log("host window invlid.  Returning false");
        return false;
    }

    if (flags & GCS_RESULTSTR) {
        m_compositionWnd.reset();
        const std::optional<NQString> result = ReadCompositionString(host, GCS_RESULTSTR, log);
        if (!result)
            return false;
        // Inserting text can run callbacks that delete the control, so the member may be touched
        // afterwards only if the probe says it is alive.
        const NQWndDeleteProbe probe(this);
        InsertText(*result);
        if (probe.IsAlive())
            m_compositionWnd.reset();
        return true;
    }
    if (flags & GCS_COMPSTR) {
        // ShowComposition sets the popup's place only when creating it, so the old one has to go
        // for the new text's width to take effect.
        m_compositionWnd.reset();
        const std::optional<NQString> composing = ReadCompositionString(host, GCS_COMPSTR, log);
        if (!composing)
            return false;
        if (!secret)
            log.Log("%s", composing->GetString());
        ShowComposition(*composing, log);
        return true;
    }
    return false;
}

// The popup lies above the field. With a control height of 24 and text starting at 200, its inner
// part runs from 152 to 176, and the margin is added around that. At a scale of one, a text 150
// wide gives 180, while one of 40 is raised to 100 first and gives 120.
void NQEditCtrl::ShowComposition(const NQString& text, const NQTimedLogScope& log) {
    const int32_t metric = NQGetStandardControlHeight();
    const int32_t top = ClientToScreenRect(m_textArea).top - 2 * metric;
    const int32_t left = ClientToScreenRect(m_textArea).left - NQIMECompositionWnd::kMargin;
    const int32_t width = std::max(NQMeasureText(text).cx, Scale(kLeastCompositionWidth));
    const NQRect place{left, top - NQIMECompositionWnd::kMargin, left + width * kCompositionWidthPercent / 100,
                       top + metric + NQIMECompositionWnd::kMargin};
    if (!m_compositionWnd) {
        log.Log("Creating comp window");
        m_compositionWnd.reset(new NQIMECompositionWnd(text));
        m_compositionWnd->Create(place);
    }
    m_compositionWnd->SetCompositionText(text);
    // Shown without activation, which would end an edit in place.
    m_compositionWnd->SetVisible(true);
}

// Claimed, because the default handling of this message opens the system's own composition window.
bool NQEditCtrl::OnIMEStartComposition(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    const NQTimedLogScope log("NQEditCtrl::OnIMEStartComposition");
    return true;
}

// A cancelled composition brings no result string, so this is where its popup goes away. After a
// result the popup is already gone, hence the test.
bool NQEditCtrl::OnIMEEndComposition(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    const NQTimedLogScope log("NQEditCtrl::OnIMEEndComposition");
    if (m_compositionWnd)
        m_compositionWnd->SetVisible(false);
    m_compositionWnd.reset();
    return true;
}

// Destroyed here while the text member still exists and virtual calls still reach this class, in
// case a message arrives during destruction.
NQIMECompositionWnd::~NQIMECompositionWnd() {
    Destroy();
}

bool NQIMECompositionWnd::Create(const NQRect& screen) {
    return NQDrawWnd::Create(kCompositionExStyle, kIMECompositionWindowClass, L"", WS_POPUP, screen, {});
}

void NQIMECompositionWnd::SetCompositionText(const NQString& text) {
    m_text = text;
    Redraw();
}

bool NQIMECompositionWnd::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& /*cursor*/) {
    INQImage& surface = *buffer.GetSurface();
    surface.Fill(kColorWhite);
    // Takes off the margin that ShowComposition added around the text.
    NQRect text = area.Deflated(kMargin, kMargin);
    const int32_t width = NQMeasureText(m_text).cx;
    // Ends the text at its measured width, which leaves the popup's extra fifth blank. If
    // measuring gives a negative width, the full inner width stays.
    if (width >= 0)
        text.right = text.left + width;
    surface.DrawText(m_text, text, GetThemeColor(NQThemeColor::TooltipText), GetDefaultFont(), kTextLeft);
    return true;
}
