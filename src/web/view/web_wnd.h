#pragma once

#include <memory>

#include "nq/color.h"
#include "ui/core/paint/draw_wnd.h"
#include "web/protocol/web.h"

class INQWeb_RpcSend;
class INQWebCallback_RpcReceive;

// An address stays as it is; anything else is a local path, and becomes "file://" and the path with forward slashes.
[[nodiscard]] NQString MakeBrowserAddress(const NQString& address);

// A child window that shows web content. The browser process puts a window of its own inside; where that is missing,
// this one shows a waiting or problem text. Subclasses override the events they care about.
class NQWebWnd : public NQDrawWnd, public INQWebCallback {
public:
    // Launches the browser process when none runs. That may dispatch messages, and so delete any window.
    NQWebWnd();
    ~NQWebWnd() override;

    bool Create(const NQWndPtr& parent);

    // The window's commands. They live in an object of their own because the toolkit has a Destroy too.
    [[nodiscard]] INQWeb& GetWeb();
    // Takes an address or a local path.
    bool Navigate(const NQString& address);

    [[nodiscard]] bool IsBrowserWindowOpen() const { return m_browserWindowOpen; }
    [[nodiscard]] static NQString GetEngineName();
    // What the window shows where the browser's does not cover it.
    [[nodiscard]] NQString GetPlaceholderText() const;

    void OnInitialize() override;
    void OnTerminate() override;
    void OnTimer(uint32_t id) override;
    void OnLayout(CLayoutHelper& helper) override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void SetFocus() override;

    void OnBeforeNavigate(const wchar_t* address, const wchar_t* postData, bool primaryFrame, bool* cancel) override;
    void OnNavigateComplete(const wchar_t*) override {}
    void OnTitleChanged(const wchar_t*) override {}
    void OnStatusChanged(const wchar_t*) override {}
    void OnDocumentComplete(const wchar_t*, bool, bool) override {}
    void OnPopup(const wchar_t*, bool, bool*) override {}
    void OnDownload(const wchar_t*, const wchar_t*, const wchar_t*, int64_t) override {}
    void OnNeedWindowLayout() override { RecalcLayout(); }
    void OnUserInput(uint32_t, int64_t, int64_t, bool* handled) override { *handled = false; }
    // The browser's window came only after OnInitialize, in a browser that was started anew. What was sent before it
    // reached no browser.
    virtual void OnBrowserWindowOpenedLate() {}

private:
    class Commands;

    [[nodiscard]] bool OpenBrowserWindow();
    // In a browser started anew, once the one that refused has ended. False when the window has gone meanwhile.
    bool OpenInNewBrowser();

    NQColor m_backgroundColor;
    NQColor m_textColor;
    NQString m_guid;
    NQString m_statusText;
    bool m_browserWindowOpen = false;
    // The launch found a browser running. One that has begun to end by itself refuses the window, and the view then
    // waits for it to end and opens its window in a new one, once.
    bool m_reusedBrowser = false;
    bool m_awaitingNewBrowser = false;
    bool m_terminating = false;
    std::unique_ptr<INQWeb_RpcSend> m_client;
    std::unique_ptr<Commands> m_commands;
    std::unique_ptr<INQWebCallback_RpcReceive> m_eventServer;  // From OnInitialize to OnTerminate.
};
