#pragma once

#include <cstdint>

#include "nq/geometry.h"
#include "nq/win32.h"

// The commands of a web view. A command that cannot be delivered answers false or empty.
class INQWeb {
public:
    virtual void Delete() = 0;
    virtual void Destroy() = 0;
    virtual bool Navigate(const wchar_t* address) = 0;
    virtual bool Refresh() = 0;
    virtual bool Back() = 0;
    virtual bool Forward() = 0;
    virtual void SetFocus() = 0;
    // A null rectangle is four zeros.
    virtual bool Position(const NQRect* rect, bool visible) = 0;
    // Never null; the caller frees it.
    virtual BSTR GetURL() = 0;
    virtual void SetScrollbarsVisible(bool visible) = 0;
    virtual void SetContextMenuEnabled(bool enabled) = 0;
    virtual void SetFilterStatusMessages(bool filter) = 0;
    virtual void SetSupportCustomProtocol(bool support) = 0;
    virtual void SetActiveScriptPack(int32_t scriptPack) = 0;
    virtual void ExecuteCommand(int32_t code, int32_t param) = 0;

protected:
    ~INQWeb() = default;
};

// The events of a web view, on the user-interface thread and in the order of their arrival. A handler may send
// commands. Each out flag starts false.
class INQWebCallback {
public:
    virtual void OnBeforeNavigate(const wchar_t* address, const wchar_t* postData, bool primaryFrame, bool* cancel) = 0;
    virtual void OnNavigateComplete(const wchar_t* address) = 0;
    virtual void OnTitleChanged(const wchar_t* title) = 0;
    virtual void OnStatusChanged(const wchar_t* status) = 0;
    virtual void OnDocumentComplete(const wchar_t* address, bool success, bool primaryFrame) = 0;
    // The browser does not wait for this event, so it never learns of the cancel.
    virtual void OnPopup(const wchar_t* address, bool initiatedByUser, bool* cancel) = 0;
    virtual void OnDownload(const wchar_t* address, const wchar_t* mimeType, const wchar_t* suggestedFileName,
                            int64_t fileBytes) = 0;
    virtual void OnNeedWindowLayout() = 0;
    virtual void OnUserInput(uint32_t message, int64_t wParam, int64_t lParam, bool* handled) = 0;

protected:
    ~INQWebCallback() = default;
};
