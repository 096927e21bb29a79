#include "ui/edit/edit_fixture.h"
#include "ui/edit/window/ime_composition_wnd.h"

namespace {

constexpr wchar_t kComposed[] = L"\u03B1\u03B2\u03B3";  // As a Greek input method composes it.

HWND FindCompositionWindow() {
    return ::FindWindowW(kIMECompositionWindowClass, nullptr);
}

}  // namespace

TEST_F(EditTest, InsertsWhatAnInputMethodFinishesOnceAndShowsWhatItComposes) {
    NQEditCtrl& edit = Add(kSingleLine);
    ClickInto(edit);
    const HWND window = host.GetHwnd();
    const HIMC context = ::ImmGetContext(window);
    ASSERT_TRUE(context);

    ASSERT_TRUE(::ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(kComposed),
                                           sizeof kComposed - sizeof(wchar_t), nullptr, 0));
    EXPECT_TRUE(edit.OnIMEComposition(0, GCS_COMPSTR));
    const HWND popup = FindCompositionWindow();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(::IsWindowVisible(popup));
    RECT placed{};
    ::GetWindowRect(popup, &placed);
    EXPECT_GE(placed.right - placed.left, Scale(100) * 12 / 10);
    EXPECT_EQ(TextOf(edit), L"") << "composing inserts nothing";
    PumpMessages();
    Capture::OfWindow(popup).Save(L"edit_ime_composition");

    ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    if (TextOf(edit).empty()) {
        EXPECT_TRUE(edit.OnIMEComposition(0, GCS_RESULTSTR));
    }
    ::ImmReleaseContext(window, context);
    EXPECT_EQ(TextOf(edit), kComposed);
    EXPECT_FALSE(FindCompositionWindow());
    EXPECT_TRUE(edit.OnIMEChar(kComposed[0], 0)) << "swallowed: the result was inserted already";
    EXPECT_EQ(TextOf(edit), kComposed);
}

TEST_F(EditTest, TellsTheInputMethodWhereItsTextLies) {
    NQEditCtrl& edit = Add(kSingleLine);
    IMECHARPOSITION position{};
    ASSERT_TRUE(edit.OnIMERequest(IMR_QUERYCHARPOSITION, reinterpret_cast<LPARAM>(&position)));
    const NQRect area = edit.ClientToScreenRect(edit.GetTextArea());
    EXPECT_EQ(position.pt.x, area.left);
    EXPECT_EQ(position.pt.y, area.top);
    EXPECT_EQ(position.rcDocument.right, area.right);
    EXPECT_EQ(static_cast<int32_t>(position.cLineHeight), 2 * edit.GetFontHeight());
    EXPECT_FALSE(edit.OnIMERequest(IMR_RECONVERTSTRING, 0));
    EXPECT_TRUE(tools.HasLogged(L"request reconvert string"));
}

TEST_F(EditTest, RefusesCompositionWithoutAHostWindow) {
    NQEditCtrl loose;
    EXPECT_FALSE(loose.OnIMEComposition(0, GCS_RESULTSTR));
    EXPECT_TRUE(tools.HasLogged(L"host window invlid.  Returning false"));
}

TEST_F(EditTest, LogsNoTypedCharacterOfAPassword) {
    NQEditCtrl& plain = Add(kSingleLine);
    NQEditCtrl& secret = Add(kMultiLine, [](NQEditOptions& o) { o.password = true; });
    ClickInto(plain);
    TypeText(L"q");
    ClickInto(secret);
    TypeText(L"z");
    EXPECT_EQ(TextOf(secret), L"z");
    EXPECT_TRUE(tools.HasLogged(L"q, Repeat"));
    EXPECT_FALSE(tools.HasLogged(L"z, Repeat"));
}
