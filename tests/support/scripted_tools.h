#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "nq/tools_test_control.h"

// The test control of the tools module, which must be started.
[[nodiscard]] INQToolsTestControl& ToolsTestControl();

// While one of these exists, the test sees the tools module's log and answers its boxes and file dialogs. One that
// finds no answer queued fails the test and is dismissed; an answer that is left over fails it too. In the end the
// scale is the display's again and the message pump has forgotten any WM_QUIT.
class ScriptedTools final : private INQToolsObserver {
public:
    struct Box {
        std::wstring text;
        std::wstring caption;
        uint32_t buttons;
    };

    struct FileDialog {
        bool isSave;
        HWND owner;
        std::wstring proposedPath;
        std::wstring filter;
    };

    struct LogLine {
        uint32_t channels;
        std::wstring category;
        std::wstring text;
    };

    ScriptedTools();
    ScriptedTools(const ScriptedTools&) = delete;
    ScriptedTools& operator=(const ScriptedTools&) = delete;
    ~ScriptedTools();

    // IDOK, IDYES or IDNO.
    void QueueBoxAnswer(int32_t result) { m_boxAnswers.push_back(result); }
    // An empty path cancels the dialog.
    void QueueFileAnswer(std::wstring path) { m_fileAnswers.push_back(std::move(path)); }
    // Runs once, when the next box or file dialog is asked for and before it is answered: what the user or the
    // program does while it waits.
    void WhileNextWaits(std::function<void()> action) { m_whileWaiting = std::move(action); }

    void SetScaleFactor(double factor) { ToolsTestControl().SetScaleFactor(factor); }
    bool CancelWaitMessages() { return ToolsTestControl().CancelWaitMessages(); }
    void ClearSettings() { ToolsTestControl().ClearSettings(); }
    // Until this object goes, the service's getter answers null.
    void WithholdService(NQToolsService service) { ToolsTestControl().WithholdService(service, true); }
    [[nodiscard]] bool WasAskedToCreate(NQToolsService service) { return ToolsTestControl().WasAskedToCreate(service); }

    [[nodiscard]] const std::vector<Box>& Boxes() const { return m_boxes; }
    [[nodiscard]] const std::vector<FileDialog>& FileDialogs() const { return m_fileDialogs; }
    [[nodiscard]] const std::vector<std::wstring>& WaitMessages() const { return m_waitMessages; }
    [[nodiscard]] std::vector<LogLine> Log() const;
    // Whether some line, written as "category: text", contains `part`.
    [[nodiscard]] bool HasLogged(std::wstring_view part) const;

private:
    void OnLogLine(uint32_t channels, const wchar_t* category, const wchar_t* text) override;
    void OnWaitMessage(const wchar_t* text) override { m_waitMessages.emplace_back(text); }
    int32_t AnswerMessageBox(const wchar_t* text, const wchar_t* caption, uint32_t buttons) override;
    BSTR AnswerOpenFileDialog(HWND owner, const wchar_t* filter) override;
    BSTR AnswerSaveFileDialog(HWND owner, const wchar_t* proposedPath, const wchar_t* filter) override;
    BSTR AnswerFileDialog(FileDialog dialog);

    void RunWhileWaiting();

    std::function<void()> m_whileWaiting;
    std::deque<int32_t> m_boxAnswers;
    std::deque<std::wstring> m_fileAnswers;
    std::vector<Box> m_boxes;
    std::vector<FileDialog> m_fileDialogs;
    std::vector<std::wstring> m_waitMessages;

    mutable std::mutex m_logLock;
    std::vector<LogLine> m_log;
};
