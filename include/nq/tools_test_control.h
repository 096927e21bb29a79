#pragma once

#include <cstdint>

#include "nq/win32.h"

// The tools module's second export, through which a test stands in for the user and the display.

// Sees what the module would show or log, and answers in the user's place. No box or dialog appears meanwhile.
class INQToolsObserver {
public:
    // On the thread that logs.
    virtual void OnLogLine(uint32_t channels, const wchar_t* category, const wchar_t* text) = 0;
    virtual void OnWaitMessage(const wchar_t* text) = 0;
    // `buttons` is MB_OK or MB_YESNO; the answer IDOK, IDYES or IDNO.
    virtual int32_t AnswerMessageBox(const wchar_t* text, const wchar_t* caption, uint32_t buttons) = 0;
    virtual BSTR AnswerOpenFileDialog(HWND owner, const wchar_t* filter) = 0;
    virtual BSTR AnswerSaveFileDialog(HWND owner, const wchar_t* proposedPath, const wchar_t* filter) = 0;

protected:
    ~INQToolsObserver() = default;
};

// INQTools's service getters, in their order.
enum class NQToolsService : int32_t {
    Logger,
    Values,
    Strings,
    Translator,
    MainThread,
    Dates,
    FileSystem,
    Locks,
    UserInterface,
    UIManager,
    Skin,
    ListPainter,
};
constexpr int32_t kToolsServiceCount = static_cast<int32_t>(NQToolsService::ListPainter) + 1;

class INQToolsTestControl {
public:
    // Null gives the boxes back to the user. The previous observer is not called once this has returned.
    virtual void SetObserver(INQToolsObserver* observer) = 0;
    // For the scaler, the skin and the default font. Zero follows the display again.
    virtual void SetScaleFactor(double factor) = 0;
    // Presses Cancel on the open wait messages, whether they show yet or not. False when none can be cancelled.
    virtual bool CancelWaitMessages() = 0;
    // Removes every key and value.
    virtual void ClearSettings() = 0;
    // Lets the message pump run again after it has seen WM_QUIT.
    virtual void ForgetQuit() = 0;
    // While withheld, the service's getter answers null, as for a service that could not be made.
    virtual void WithholdService(NQToolsService service, bool withheld) = 0;
    // Whether the latest request for the service let the module make it; false before any.
    virtual bool WasAskedToCreate(NQToolsService service) = 0;

protected:
    ~INQToolsTestControl() = default;
};

constexpr char kToolsTestControlEntryName[] = "GetNQToolsTestControl";
// Null while the module is not started.
using NQToolsTestControlEntry = INQToolsTestControl*();
