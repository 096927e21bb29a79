#pragma once

#include "runtime/ipc/client.h"
#include "web/protocol/web.h"

// Sends each command to the browser process as one request, and blocks until it is answered.
class INQWeb_RpcSend final : public INQWeb, public NQIpcClient {
public:
    using NQIpcClient::NQIpcClient;

    void Delete() override { delete this; }
    void Destroy() override;
    bool Navigate(const wchar_t* address) override;
    bool Refresh() override;
    bool Back() override;
    bool Forward() override;
    void SetFocus() override;
    bool Position(const NQRect* rect, bool visible) override;
    BSTR GetURL() override;
    void SetScrollbarsVisible(bool visible) override;
    void SetContextMenuEnabled(bool enabled) override;
    void SetFilterStatusMessages(bool filter) override;
    void SetSupportCustomProtocol(bool support) override;
    void SetActiveScriptPack(int32_t scriptPack) override;
    void ExecuteCommand(int32_t code, int32_t param) override;

    // Every later command names this window, whatever the answer. The GUID names the pipe for its events.
    bool OpenBrowserWindow(HWND window, const wchar_t* guid);
    void CloseBrowserWindow();

private:
    [[nodiscard]] NQString FormatBrowserWindow() const;
    [[nodiscard]] NQIpcPacket MakeRequest(const wchar_t* command) const;
    bool SendNumber(const wchar_t* command, const wchar_t* key, int32_t value) const;
    bool SendText(const wchar_t* command, const wchar_t* key, const wchar_t* value) const;

    HWND m_browserWindow = nullptr;
};
