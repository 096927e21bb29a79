/*
 * Stands in for the user of the tools module: as its observer, ScriptedTools records log lines,
 * message boxes and file dialogs, and answers the latter two from queues that the test fills
 * beforehand. A box or dialog without a queued answer fails the test, and so does an answer left
 * over at the end.
 */
#include "support/scripted_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/unique_handle.h"
#include "nq/tools.h"

namespace {

// Looked up anew each time, since the module may be gone by the time the destructor asks; null
// then.
INQToolsTestControl* FindTestControl() {
    const HMODULE module = ::GetModuleHandleW(kToolsModuleName);
    auto* entry = module ? FindExport<NQToolsTestControlEntry>(module, kToolsTestControlEntryName) : nullptr;
    return entry ? entry() : nullptr;
}

}  // namespace

INQToolsTestControl& ToolsTestControl() {
    INQToolsTestControl* control = FindTestControl();
    if (!control)
        throw std::logic_error("The tools module is not started");
    return *control;
}

ScriptedTools::ScriptedTools() {
    ToolsTestControl().SetObserver(this);
}

ScriptedTools::~ScriptedTools() {
    EXPECT_TRUE(m_boxAnswers.empty()) << "An expected message box never came";
    EXPECT_TRUE(m_fileAnswers.empty()) << "An expected file dialog never came";
    if (INQToolsTestControl* control = FindTestControl()) {
        control->SetObserver(nullptr);
        control->SetScaleFactor(0.0);
        control->ForgetQuit();
        for (int32_t service = 0; service < kToolsServiceCount; ++service)
            control->WithholdService(static_cast<NQToolsService>(service), false);
    }
}

// A copy, so that the caller can go through it without the lock while further lines arrive.
std::vector<ScriptedTools::LogLine> ScriptedTools::Log() const {
    const std::lock_guard lock(m_logLock);
    return m_log;
}

bool ScriptedTools::HasLogged(std::wstring_view part) const {
    return std::ranges::any_of(Log(), [&](const LogLine& line) {
        // Category and text are joined first, so a search for "audio: started" can span both.
        return (line.category + L": " + line.text).find(part) != std::wstring::npos;
    });
}

void ScriptedTools::OnLogLine(uint32_t channels, const wchar_t* category, const wchar_t* text) {
    const std::lock_guard lock(m_logLock);
    m_log.push_back({channels, category, text});
}

int32_t ScriptedTools::AnswerMessageBox(const wchar_t* text, const wchar_t* caption, uint32_t buttons) {
    m_boxes.push_back({text, caption, buttons});
    // Runs before the queue is looked at, so the action can still supply the answer to this very
    // box.
    RunWhileWaiting();
    if (m_boxAnswers.empty()) {
        ADD_FAILURE() << "Unexpected message box: " << text;
        return buttons == MB_YESNO ? IDNO : IDOK;
    }
    const int32_t answer = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return answer;
}

void ScriptedTools::RunWhileWaiting() {
    // Emptied before it runs: an action that brings up another box does not start itself again,
    // and may set a new action.
    if (std::function<void()> action = std::exchange(m_whileWaiting, nullptr))
        action();
}

BSTR ScriptedTools::AnswerOpenFileDialog(HWND owner, const wchar_t* filter) {
    return AnswerFileDialog({false, owner, L"", filter});
}

BSTR ScriptedTools::AnswerSaveFileDialog(HWND owner, const wchar_t* proposedPath, const wchar_t* filter) {
    return AnswerFileDialog({true, owner, proposedPath, filter});
}

// Keeps the same order as AnswerMessageBox. The returned string is newly allocated, the caller's
// to free, and empty when no answer was queued.
BSTR ScriptedTools::AnswerFileDialog(FileDialog dialog) {
    m_fileDialogs.push_back(std::move(dialog));
    RunWhileWaiting();
    if (m_fileAnswers.empty()) {
        ADD_FAILURE() << "Unexpected file dialog";
        return ::SysAllocString(L"");
    }
    BSTR answer = ::SysAllocString(m_fileAnswers.front().c_str());
    m_fileAnswers.pop_front();
    return answer;
}
