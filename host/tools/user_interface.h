#pragma once

#include "nq/user_interface.h"
#include "tools/observer_slot.h"
#include "tools/wait_message.h"

// The system's message boxes and file dialogs, unless an observer answers in their place.
class UserInterface final : public INQUserInterface {
public:
    explicit UserInterface(ObserverSlot& observer) : m_observer(observer) {}

    void PrepareMessageBox(NQMessageBoxRecord* record, uint32_t buttons, int32_t defaultResult,
                           int32_t cancelResult) override;
    BSTR GetDefaultText() override;
    void ShowMessageBox(NQMessageBoxRecord* record) override;
    int32_t ResultFromText(const wchar_t* resultText) override;

    INQWaitMessage* ShowWaitMessage(const wchar_t* text, uint32_t delayMs, INQWaitMessageCallback* callback) override;
    bool CancelWaitMessages() { return m_waitMessages.CancelAll(); }

    BSTR ShowOpenFileDialog(HWND owner, const wchar_t* filter) override;
    BSTR ShowSaveFileDialog(HWND owner, const wchar_t* proposedPath, const wchar_t* filter) override;

private:
    ObserverSlot& m_observer;
    WaitMessages m_waitMessages;
};
