// The host can go while the editor waits in a menu, a box, a dialog or a cell's drop-down.

#include "editor/editor_fixture.h"

namespace {

using EditorLifetime = EditorTest;

// Deletes the host from inside the next modal loop, once a window of that class shows.
class HostDeleter {
public:
    HostDeleter(std::unique_ptr<C2DVisualizations>& host, const wchar_t* windowClass)
        : m_host(host), m_windowClass(windowClass) {
        s_active = this;
        m_timer = ::SetTimer(nullptr, 0, kPollMs, &HostDeleter::OnTimer);
    }
    ~HostDeleter() {
        ::KillTimer(nullptr, m_timer);
        s_active = nullptr;
    }
    bool deleted = false;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (s_active && !s_active->deleted && ::IsWindowVisible(::FindWindowW(s_active->m_windowClass, nullptr))) {
            s_active->deleted = true;
            s_active->m_host.reset();
        }
    }

    static inline HostDeleter* s_active = nullptr;
    std::unique_ptr<C2DVisualizations>& m_host;
    const wchar_t* m_windowClass;
    UINT_PTR m_timer = 0;
};

TEST_F(EditorLifetime, TheHostGoesWhileAToolbarMenuIsOpen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const int32_t menu : {int32_t{kMenuFile}, int32_t{kMenuInsert}}) {
        HostDeleter deleter(m_host, kMenuWindowClass);
        ASSERT_TRUE(ClickWhenReady(Editor().GetHwnd(), [&] { return ToolbarItemCenter(menu); })) << menu;
        EXPECT_TRUE(PumpUntil([&] { return deleter.deleted; })) << menu;
        PumpMessages();
        EXPECT_FALSE(FindMenuWindow());
        ASSERT_NO_FATAL_FAILURE(Start());
    }
}

TEST_F(EditorLifetime, TheHostGoesWhileACellsDropDownIsOpen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(0);
    NQReportCtrlItem* row = PropertyRow(L"OnEquation");
    HostDeleter deleter(m_host, kMenuWindowClass);
    ASSERT_TRUE(ClickWhenReady(Editor().GetHwnd(), [&] { return CellCenter(*row); }));
    EXPECT_TRUE(PumpUntil([&] { return deleter.deleted; }));
    PumpMessages();
    EXPECT_FALSE(FindMenuWindow());
}

// The host asks its own question as it takes the editor along; after that the editor's command has nothing to go on.
TEST_F(EditorLifetime, TheHostGoesWhileABoxOrAFileDialogWaits) {
    const std::wstring script = (m_scripts / L"Layers.wzv").wstring();
    struct Case {
        const char* name;
        int32_t command;
        bool modified;
        std::vector<int32_t> boxAnswers;  // The host's question, when there are changes, comes first.
        const wchar_t* fileAnswer;
    };
    for (const Case& step : {Case{"save question", kCommandNew, true, {IDNO, IDYES}, nullptr},
                             Case{"no selection", kCommandRemove, false, {IDOK}, nullptr},
                             Case{"open dialog", kCommandOpen, false, {}, script.c_str()},
                             Case{"save dialog", kCommandSaveAs, true, {IDNO}, script.c_str()}}) {
        ASSERT_NO_FATAL_FAILURE(Start());
        if (step.modified)
            Editor().ExecuteCommand(kInsertFlush);
        for (const int32_t answer : step.boxAnswers)
            m_tools.QueueBoxAnswer(answer);
        if (step.fileAnswer)
            m_tools.QueueFileAnswer(step.fileAnswer);
        m_tools.WhileNextWaits([&] { m_host.reset(); });
        Editor().ExecuteCommand(step.command);
        EXPECT_FALSE(m_host) << step.name;
        EXPECT_EQ(ReadWholeFile(script), kLayeredScript) << step.name;
    }
}

TEST_F(EditorLifetime, TheHostGoesWhileTheOptionsAreOpen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    HostDeleter deleter(m_host, kPopupWindowClass);
    Editor().ExecuteCommand(kCommandOptions);
    EXPECT_TRUE(deleter.deleted);
    EXPECT_FALSE(FindSettingsDialog());
}

}  // namespace
