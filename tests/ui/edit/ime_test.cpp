#include <cstring>

#include "ui/edit/edit_fixture.h"
#include "ui/edit/window/ime_composition_wnd.h"

namespace {

constexpr wchar_t kComposed[] = L"\u03B1\u03B2\u03B3";  // As a Greek input method composes it.

HWND FindCompositionWindow() {
    return ::FindWindowW(kIMECompositionWindowClass, nullptr);
}

// Sends this program's calls of one imm32 function elsewhere for as long as it lives.
class ImmImportPatch {
public:
    ImmImportPatch(const char* function, void* replacement) {
        const auto target = reinterpret_cast<ULONG_PTR>(::GetProcAddress(::GetModuleHandleW(L"imm32.dll"), function));
        auto* image = reinterpret_cast<uint8_t*>(::GetModuleHandleW(nullptr));
        const auto& dos = *reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
        const auto& headers = *reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos.e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* module = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image + imports.VirtualAddress);
             target && module->Name && !m_slot; ++module) {
            if (::_stricmp(reinterpret_cast<const char*>(image + module->Name), "imm32.dll") != 0)
                continue;
            // Bound already: each slot holds the address of its function. The slots need not be aligned.
            for (uint8_t* slot = image + module->FirstThunk; Read(slot) && !m_slot; slot += sizeof(ULONG_PTR)) {
                if (Read(slot) == target)
                    m_slot = slot;
            }
        }
        if (m_slot)
            m_original = Swap(reinterpret_cast<ULONG_PTR>(replacement));
    }
    ImmImportPatch(const ImmImportPatch&) = delete;
    ImmImportPatch& operator=(const ImmImportPatch&) = delete;
    ~ImmImportPatch() {
        if (m_slot)
            Swap(m_original);
    }

    [[nodiscard]] bool IsApplied() const { return m_slot != nullptr; }
    [[nodiscard]] ULONG_PTR GetOriginal() const { return m_original; }

private:
    static ULONG_PTR Read(const uint8_t* slot) {
        ULONG_PTR value = 0;
        std::memcpy(&value, slot, sizeof value);
        return value;
    }

    ULONG_PTR Swap(ULONG_PTR value) {
        DWORD protection = 0;
        ::VirtualProtect(m_slot, sizeof value, PAGE_READWRITE, &protection);
        const ULONG_PTR previous = Read(m_slot);
        std::memcpy(m_slot, &value, sizeof value);
        ::VirtualProtect(m_slot, sizeof value, protection, &protection);
        return previous;
    }

    uint8_t* m_slot = nullptr;
    ULONG_PTR m_original = 0;
};

// An input method that has no string to give, as it answers with an error code.
LONG WINAPI RefuseCompositionString(HIMC, DWORD, LPVOID, DWORD) {
    return IMM_ERROR_GENERAL;
}

decltype(&::ImmReleaseContext) g_releaseContext = nullptr;
int g_releasedContexts = 0;

BOOL WINAPI CountReleasedContext(HWND window, HIMC context) {
    ++g_releasedContexts;
    return g_releaseContext(window, context);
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

TEST_F(EditTest, AnswersFalseWhenTheInputMethodRefusesItsString) {
    NQEditCtrl& edit = Add(kSingleLine);
    ClickInto(edit);
    const ImmImportPatch refuse("ImmGetCompositionStringW", reinterpret_cast<void*>(&RefuseCompositionString));
    const ImmImportPatch count("ImmReleaseContext", reinterpret_cast<void*>(&CountReleasedContext));
    ASSERT_TRUE(refuse.IsApplied() && count.IsApplied());
    g_releaseContext = reinterpret_cast<decltype(&::ImmReleaseContext)>(count.GetOriginal());
    for (const LPARAM kind : {GCS_RESULTSTR, GCS_COMPSTR}) {
        g_releasedContexts = 0;
        EXPECT_FALSE(edit.OnIMEComposition(0, kind)) << kind;
        EXPECT_EQ(g_releasedContexts, 1) << kind;
    }
    EXPECT_EQ(TextOf(edit), L"");
    EXPECT_FALSE(FindCompositionWindow());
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

    // Nor what an input method composes for it.
    for (NQEditCtrl* edit : {&secret, &plain}) {
        ClickInto(*edit);
        const HIMC context = ::ImmGetContext(host.GetHwnd());
        ASSERT_TRUE(context);
        ::ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(kComposed),
                                   sizeof kComposed - sizeof(wchar_t), nullptr, 0);
        EXPECT_TRUE(edit->OnIMEComposition(0, GCS_COMPSTR));
        EXPECT_EQ(tools.HasLogged(kComposed), edit == &plain);
        ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        ::ImmReleaseContext(host.GetHwnd(), context);
        edit->OnIMEEndComposition(0, 0);
    }
}
