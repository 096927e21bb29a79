// The 2D host in a window of 800 by 600 with its script editor open, as the player shows them.
#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/command_table.h"
#include "editor/editor_dlg.h"
#include "editor/editor_toolbar.h"
#include "editor/property_list_ctrl.h"
#include "support/host_2d_fixture.h"
#include "ui/controls/basic/checkbox.h"
#include "ui/controls/basic/label.h"
#include "ui/report/editing/universal_edit.h"
#include "vis2d/layer_group.h"

// A flush over the upper half, then a layer of a transform and a text, then an empty layer. The layers add their
// pictures, which leaves the flush to show.
inline constexpr char kLayeredScript[] = R"(<WZV Version="1.0">
  <Component GUID="36267E6D-70E1-435e-9E2A-428EEA2D3C7E" Name="Flush">
    <Properties><Color>0xFF0000</Color><Rectangle>0;0;1;0.5</Rectangle></Properties>
  </Component>
  <Layer>
    <Properties><OutputMode>2</OutputMode></Properties>
    <Component GUID="EB13A0B7-0B36-4bea-B95A-92ED8FEA86CD" Name="Transform"/>
    <Component GUID="BBEC668A-420F-4faa-856D-880DACE05B5B" Name="Text"/>
  </Layer>
  <Layer><Properties><OutputMode>2</OutputMode></Properties></Layer>
</WZV>)";

inline constexpr uint32_t kLayeredFlushColor = 0xFF0000;  // What the script's flush paints, as the screen reads it.

// The frame rate that the editor's player reports, which its status line shows as "59.9 fps".
constexpr int32_t kEditorFrameRateTimes1000 = 59'940;

inline constexpr int32_t kEditorCommand = 1002;  // The host's "Visualization Kelmor" entry.
inline constexpr int32_t kInsertFlush = kInsertComponentBase + 1;
inline constexpr int32_t kInsertText = kInsertComponentBase + 5;

// How often a test's timer looks in on a menu or a dialog whose loop runs below the test.
inline constexpr UINT kPollMs = 20;

// Whether the window, or a control in it, holds the focus.
inline bool HoldsFocus(HWND window) {
    const HWND focus = ::GetFocus();
    return focus && (focus == window || ::IsChild(window, focus));
}

// Runs an action from inside whatever loop dispatches this thread's messages, as soon as `find` answers a visible
// window that holds the focus: the way to act in a menu or a modal dialog that a call below the test runs. Keys queued
// before the focus has arrived would go to the window that had it.
//
// A window that never takes the focus, or that is still open long after the action, fails the test and is told to
// close, so that the loop below cannot wait for ever. Either means that the keys went elsewhere.
class WhenShown {
public:
    WhenShown(std::function<HWND()> find, std::function<void(HWND)> action)
        : m_find(std::move(find)), m_action(std::move(action)) {
        s_active = this;
        m_timer = ::SetTimer(nullptr, 0, kPollMs, &WhenShown::OnTimer);
    }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;
    ~WhenShown() {
        ::KillTimer(nullptr, m_timer);
        s_active = nullptr;
    }

    [[nodiscard]] bool HasRun() const { return m_ranOn != nullptr; }

private:
    static constexpr DWORD kPatienceMs = 10'000;  // Generous, since it only ever runs out when the test fails.

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        WhenShown* self = s_active;
        if (!self || self->m_gaveUp)
            return;
        const HWND window = self->m_find();
        if (!window || !::IsWindowVisible(window)) {
            self->m_shownMs = 0;
            return;
        }
        const DWORD now = ::GetTickCount();
        if (!self->m_shownMs)
            self->m_shownMs = now;
        if (!self->HasRun()) {
            if (HoldsFocus(window))
                self->Run(window, now);
            else if (now - self->m_shownMs > kPatienceMs)
                self->GiveUp(window, "never took the focus");
        } else if (window == self->m_ranOn && now - self->m_ranMs > kPatienceMs) {
            self->GiveUp(window, "stayed open after the action");
        }
    }

    void Run(HWND window, DWORD now) {
        m_ranOn = window;
        m_ranMs = now;
        m_action(window);
    }

    void GiveUp(HWND window, const char* what) {
        m_gaveUp = true;
        ADD_FAILURE() << "The window " << what << ". The focus was in " << ClassOf(::GetFocus()) << ", the foreground "
                      << ClassOf(::GetForegroundWindow()) << ".";
        ::PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    }

    static std::string ClassOf(HWND window) {
        char name[64] = "none";
        if (window)
            ::GetClassNameA(window, name, sizeof name);
        return name;
    }

    static inline WhenShown* s_active = nullptr;
    std::function<HWND()> m_find;
    std::function<void(HWND)> m_action;
    UINT_PTR m_timer = 0;
    DWORD m_shownMs = 0;
    HWND m_ranOn = nullptr;
    DWORD m_ranMs = 0;
    bool m_gaveUp = false;
};

// Puts key presses into the system's queue for whatever loop reads it next.
inline void QueueKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (const WORD key : keys) {
        for (const DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        }
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

inline HWND FindMenuWindow() {
    return ::FindWindowW(kMenuWindowClass, nullptr);
}

inline HWND FindSettingsDialog() {
    return ::FindWindowW(nullptr, L"Visualization Settings");
}

class EditorTest : public Host2DTest {
protected:
    EditorTest() : Host2DTest(kEditorFrameRateTimes1000) { WriteWholeFile(m_scripts / L"Layers.wzv", kLayeredScript); }

    // The host asks about changes that are left as it goes; a test that wants to see the question ends it itself.
    ~EditorTest() override {
        if (m_host && m_host->GetEditor() && m_host->GetEditor()->IsValid() && m_host->GetEditor()->IsModified())
            m_tools.QueueBoxAnswer(IDNO);
    }

    // Runs the script and opens the editor over it.
    void Start(const wchar_t* mode = L"Layers") {
        CreateHost(m_factory);
        ASSERT_TRUE(m_host->SetProperty(kPropertyCurrentMode, mode));
        ASSERT_TRUE(PumpUntil([&] { return m_host->GetScript().GetOutputRect().Width() > 8; }));
        ASSERT_TRUE(Command(kEditorCommand));
        ASSERT_TRUE(m_host->GetEditor() && Editor().IsValid());
        ASSERT_TRUE(PumpUntil([&] { return !Editor().GetLayerList()->GetRectInParent().IsEmpty(); }));
    }

    CVisKelmorDlg& Editor() const { return *m_host->GetEditor(); }
    NQReportCtrl& Layers() const { return *Editor().GetLayerList(); }
    CVisKelmorComponentPropertiesListReportCtrl& Properties() const { return *Editor().GetPropertyList(); }
    CVisLayerGroup& Root() const { return m_host->GetScript().GetRootGroup(); }

    // "Flush", "Layer", "  Transform": each item's text, indented by its level.
    std::vector<std::wstring> LayerTexts() const {
        std::vector<std::wstring> texts;
        for (const NQReportCtrlItem* item : Layers().Items(NQItemWalk::Displayed))
            texts.push_back(std::wstring(2 * item->GetLevel(), L' ') + std::wstring(item->GetCellText().View()));
        return texts;
    }

    // The n-th item in tree order, with its piece.
    NQReportCtrlItem* LayerItem(int n) const {
        for (NQReportCtrlItem* item : Layers().Items(NQItemWalk::All)) {
            if (n-- == 0)
                return item;
        }
        return nullptr;
    }

    void SelectLayer(int n) { Layers().SetSelectedItem(LayerItem(n)); }
    void SelectPiece(const CVisLayerPiece* piece) {
        for (NQReportCtrlItem* item : Layers().Items(NQItemWalk::All)) {
            if (reinterpret_cast<CVisLayerPiece*>(item->GetUserData()) == piece)
                Layers().SetSelectedItem(item);
        }
    }

    // "Name=Value" of each row.
    std::vector<std::wstring> PropertyRows() const {
        std::vector<std::wstring> rows;
        for (const NQReportCtrlItem* row : Properties().Items(NQItemWalk::All))
            rows.push_back(std::wstring(row->GetCellText(0).View()) + L"=" + std::wstring(row->GetCellText(1).View()));
        return rows;
    }

    // On the screen; the centre of an empty rectangle while the list has not laid the row out.
    NQPoint CellCenter(const NQReportCtrlItem& row, int32_t column = 1) const {
        return Properties().ClientToScreenRect(Properties().GetCellRect(row, column)).Center();
    }

    NQReportCtrlItem* PropertyRow(const wchar_t* name) const {
        for (NQReportCtrlItem* row : Properties().Items(NQItemWalk::All)) {
            if (row->GetCellText(0) == name)
                return row;
        }
        return nullptr;
    }

    // Opens the value's cell editor with a click, as the user does.
    CUniversalEditCtrl* ClickValue(const wchar_t* name) {
        NQReportCtrlItem* row = PropertyRow(name);
        EXPECT_TRUE(row) << name;
        if (!row)
            return nullptr;
        EXPECT_TRUE(ClickWhenReady(Editor().GetHwnd(), [&] { return CellCenter(*row); })) << name;
        EXPECT_TRUE(PumpUntil([&] { return Properties().GetEditor() != nullptr; }));
        return Properties().GetEditor();
    }

    // Replaces the text of the open cell editor.
    void TypeIntoCell(const wchar_t* text, int endKey = VK_RETURN) {
        TapKeys({VK_CONTROL, 'A'});
        TypeText(text);
        if (endKey)
            TapKey(endKey);
    }

    // The screen's pixel in the upper half of the picture, and one in the lower half.
    bool Shows(uint32_t upper, uint32_t lower = 0) const {
        return PumpUntil([&] {
            const Capture screen = Capture::OfWindow(m_window);
            return screen.At(10, 10) == upper && screen.At(10, screen.height - 10) == lower;
        });
    }

    // Clicks at the point that `where` answers once the click can land only as a user's would: `window` is in front
    // with the focus, painted, and at rest with the point on it, and the pointer has arrived there. Under load a window
    // that has just opened is still taking its place and the focus, a menu that opens before its owner has the focus
    // closes again when the focus comes, and a late motion from the screen can carry the pointer back to where it was.
    [[nodiscard]] static bool ClickWhenReady(HWND window, const std::function<NQPoint()>& where) {
        constexpr std::chrono::milliseconds kPointerRest{20};
        std::optional<NQPoint> last;
        const bool ready = PumpUntil([&] {
            const NQPoint now = where();
            return std::exchange(last, now) == now && ::GetForegroundWindow() == window && HoldsFocus(window) &&
                   ::GetAncestor(::WindowFromPoint(now), GA_ROOT) == window &&
                   Capture::OfWindow(window).CountColors() > 10;
        });
        const POINT point = where();
        const bool arrived = ready && PumpUntil([&] {
                                 MoveMouseTo(point);
                                 PumpFor(kPointerRest);
                                 POINT cursor{};
                                 return ::GetCursorPos(&cursor) && cursor.x == point.x && cursor.y == point.y;
                             });
        if (arrived)
            ClickAt(point);
        return arrived;
    }

    // Saves the editor with an open menu beside it, once the menu has painted.
    void SaveWithMenu(HWND menu, const wchar_t* name) const {
        constexpr std::chrono::milliseconds kMenuPaints{300};
        PumpFor(kMenuPaints);
        RECT area{};
        ::GetWindowRect(menu, &area);
        Capture::OfScreen(Editor().GetWindowRect().Union(area)).Save(name);
    }

    NQPoint ToolbarItemCenter(int32_t id) const {
        CVisKelmorToolbar& bar = *Editor().GetToolbar();
        const int32_t index = bar.GetItems().FindIndex([id](const NQBarItem& item) { return item.id == id; });
        return bar.ClientToScreenRect(bar.GetItems()[index].rect).Center();
    }

    INQVisualizationHostFactory* m_factory = &m_player;
};
