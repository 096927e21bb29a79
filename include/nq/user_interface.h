#pragma once

#include <cstddef>
#include <cstdint>

#include "nq/win32.h"

// What a message box shows and what it answers. Whoever makes the record owns every BSTR in it.
struct NQMessageBoxRecord {
    static constexpr int32_t kMaxButtons = 256;

    BSTR text;
    BSTR caption;
    uint32_t wantsAnswer;
    BSTR extraText;
    BSTR extraDefault;
    BSTR extraSecondText;
    uint32_t extraFlag;
    uint32_t buttonSet;  // This and the fields below are the tools module's.
    BSTR buttons[kMaxButtons];
    BSTR defaultButton;
    BSTR cancelButton;
    uint32_t icon;
    BSTR helpTopic;
    uint32_t modal;
    int32_t timeoutMs;
    BSTR timeoutButton;
    BSTR resultText;
    BSTR extraResult;
};

static_assert(sizeof(NQMessageBoxRecord) == 2168 && offsetof(NQMessageBoxRecord, resultText) == 2152);

class INQWaitMessageCallback {
public:
    virtual void OnCancel() = 0;

protected:
    ~INQWaitMessageCallback() = default;
};

class INQWaitMessage {
public:
    virtual void SetText(const wchar_t* text) = 0;
    // Removes the message and frees the object.
    virtual void Close() = 0;
    void Delete() { Close(); }

protected:
    ~INQWaitMessage() = default;
};

// Boxes and dialogs. All but the wait message are modal.
class INQUserInterface {
public:
    // `buttons` is MB_OK or MB_YESNO; the two results are IDOK, IDYES or IDNO.
    virtual void PrepareMessageBox(NQMessageBoxRecord* record, uint32_t buttons, int32_t defaultResult,
                                   int32_t cancelResult) = 0;
    virtual BSTR GetDefaultText() = 0;
    virtual void ShowMessageBox(NQMessageBoxRecord* record) = 0;
    virtual int32_t ResultFromText(const wchar_t* resultText) = 0;

    // Appears after the delay. With a callback the user can cancel it.
    virtual INQWaitMessage* ShowWaitMessage(const wchar_t* text, uint32_t delayMs,
                                            INQWaitMessageCallback* callback = nullptr) = 0;

    // A filter is descriptions and patterns in turn, each followed by "|". The answer is empty when cancelled.
    virtual BSTR ShowOpenFileDialog(HWND owner, const wchar_t* filter) = 0;
    virtual BSTR ShowSaveFileDialog(HWND owner, const wchar_t* proposedPath, const wchar_t* filter) = 0;

protected:
    ~INQUserInterface() = default;
};
