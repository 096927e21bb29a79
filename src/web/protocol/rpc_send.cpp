#include "web/protocol/rpc_send.h"

#include "nq/browser.h"
#include "runtime/shell/text_forms.h"

void INQWeb_RpcSend::Destroy() {
    SendCommand(WebCommand::kDestroy);
}

bool INQWeb_RpcSend::Navigate(const wchar_t* address) {
    return SendText(WebCommand::kNavigate, WebKey::kUrl, address);
}

bool INQWeb_RpcSend::Refresh() {
    return SendPacket(MakeRequest(WebCommand::kRefresh));
}

bool INQWeb_RpcSend::Back() {
    return SendPacket(MakeRequest(WebCommand::kBack));
}

bool INQWeb_RpcSend::Forward() {
    return SendPacket(MakeRequest(WebCommand::kForward));
}

void INQWeb_RpcSend::SetFocus() {
    SendPacket(MakeRequest(WebCommand::kSetFocus));
}

bool INQWeb_RpcSend::Position(const NQRect* rect, bool visible) {
    NQIpcPacket request = MakeRequest(WebCommand::kPosition);
    request.SetString(WebKey::kPosition, FormatRect(rect ? *rect : NQRect{}, L","));
    request.SetInt(WebKey::kVisible, visible);
    return SendPacket(request);
}

BSTR INQWeb_RpcSend::GetURL() {
    const NQString address = SendCommandWithValue(WebCommand::kGetUrl, WebKey::kBrowserHwnd, FormatBrowserWindow());
    return ::SysAllocString(address == L"0" ? L"" : address.GetString());
}

void INQWeb_RpcSend::SetScrollbarsVisible(bool visible) {
    SendNumber(WebCommand::kSetScrollbarsVisible, WebKey::kVisible, visible);
}

void INQWeb_RpcSend::SetContextMenuEnabled(bool enabled) {
    SendNumber(WebCommand::kSetContextMenuEnabled, WebKey::kEnabled, enabled);
}

void INQWeb_RpcSend::SetFilterStatusMessages(bool filter) {
    SendNumber(WebCommand::kSetFilterStatusMessages, WebKey::kFilter, filter);
}

void INQWeb_RpcSend::SetSupportCustomProtocol(bool support) {
    SendNumber(WebCommand::kSetSupportCustomProtocol, WebKey::kSupport, support);
}

void INQWeb_RpcSend::SetActiveScriptPack(int32_t scriptPack) {
    SendNumber(WebCommand::kSetActiveScriptPack, WebKey::kScriptPack, scriptPack);
}

void INQWeb_RpcSend::ExecuteCommand(int32_t code, int32_t param) {
    NQIpcPacket request = MakeRequest(WebCommand::kExecuteCommand);
    request.SetInt(WebKey::kCode, code);
    request.SetInt(WebKey::kParam, param);
    SendPacket(request);
}

bool INQWeb_RpcSend::OpenBrowserWindow(HWND window, const wchar_t* guid) {
    m_browserWindow = window;
    return SendText(WebCommand::kOpenBrowserWindow, WebKey::kGuid, guid);
}

void INQWeb_RpcSend::CloseBrowserWindow() {
    SendPacket(MakeRequest(WebCommand::kCloseBrowserWindow));
}

NQString INQWeb_RpcSend::FormatBrowserWindow() const {
    return NQString(reinterpret_cast<int64_t>(m_browserWindow));
}

NQIpcPacket INQWeb_RpcSend::MakeRequest(const wchar_t* command) const {
    NQIpcPacket request;
    request.SetString(NQIpcPacket::kCommand, command);
    request.SetString(WebKey::kBrowserHwnd, FormatBrowserWindow());
    return request;
}

bool INQWeb_RpcSend::SendNumber(const wchar_t* command, const wchar_t* key, int32_t value) const {
    return SendText(command, key, NQString(value));
}

bool INQWeb_RpcSend::SendText(const wchar_t* command, const wchar_t* key, const wchar_t* value) const {
    NQIpcPacket request = MakeRequest(command);
    request.SetString(key, value);
    return SendPacket(request);
}
