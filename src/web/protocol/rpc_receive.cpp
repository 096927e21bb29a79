#include "web/protocol/rpc_receive.h"

#include "nq/browser.h"

namespace {

// A browser reports this for every picture of a page.
constexpr wchar_t kPictureStatusPrefix[] = L"Downloading picture data";

bool GetFlag(const NQIpcPacket& packet, const wchar_t* key) {
    return packet.GetInt(key) != 0;
}

void DispatchBeforeNavigate(INQWebCallback& callback, const NQIpcPacket& request, NQIpcPacket& reply) {
    bool cancel = false;
    callback.OnBeforeNavigate(request.GetString(WebKey::kUrl), request.GetString(WebKey::kPostData),
                              GetFlag(request, WebKey::kPrimaryFrame), &cancel);
    reply.SetInt(WebKey::kCancel, cancel);
}

void DispatchNavigateComplete(INQWebCallback& callback, const NQIpcPacket& request, NQIpcPacket& /*reply*/) {
    callback.OnNavigateComplete(request.GetString(WebKey::kUrl));
}

void DispatchTitleChanged(INQWebCallback& callback, const NQIpcPacket& request, NQIpcPacket& /*reply*/) {
    callback.OnTitleChanged(request.GetString(WebKey::kTitle));
}

void DispatchStatusChanged(INQWebCallback& callback, const NQIpcPacket& request, NQIpcPacket& /*reply*/) {
    const NQString status = request.GetString(WebKey::kStatus);
    if (!status.StartsWith(kPictureStatusPrefix, NQCase::Ignore))
        callback.OnStatusChanged(status);
}

void DispatchDocumentComplete(INQWebCallback& callback, const NQIpcPacket& request, NQIpcPacket& /*reply*/) {
    callback.OnDocumentComplete(request.GetString(WebKey::kUrl), GetFlag(request, WebKey::kSuccess),
                                GetFlag(request, WebKey::kPrimaryFrame));
}

void DispatchPopup(INQWebCallback& callback, const NQIpcPacket& request, NQIpcPacket& reply) {
    bool cancel = false;
    callback.OnPopup(request.GetString(WebKey::kUrl), GetFlag(request, WebKey::kInitiatedByUser), &cancel);
    reply.SetInt(WebKey::kCancel, cancel);
}

void DispatchDownload(INQWebCallback& callback, const NQIpcPacket& request, NQIpcPacket& /*reply*/) {
    callback.OnDownload(request.GetString(WebKey::kUrl), request.GetString(WebKey::kMimeType),
                        request.GetString(WebKey::kSuggestedFileName), request.GetInt64(WebKey::kFileBytes));
}

void DispatchNeedWindowLayout(INQWebCallback& callback, const NQIpcPacket& /*request*/, NQIpcPacket& /*reply*/) {
    callback.OnNeedWindowLayout();
}

void DispatchUserInput(INQWebCallback& callback, const NQIpcPacket& request, NQIpcPacket& reply) {
    bool handled = false;
    callback.OnUserInput(static_cast<uint32_t>(request.GetInt(WebKey::kMessage)), request.GetInt64(WebKey::kWParam),
                         request.GetInt64(WebKey::kLParam), &handled);
    reply.SetInt(WebKey::kHandled, handled);
}

enum class BrowserWaits : bool { No, Yes };

struct Event {
    const wchar_t* name;
    BrowserWaits waits;
    void (*dispatch)(INQWebCallback& callback, const NQIpcPacket& request, NQIpcPacket& reply);
};

constexpr Event kEvents[] = {
    {WebEvent::kBeforeNavigate, BrowserWaits::Yes, DispatchBeforeNavigate},
    {WebEvent::kNavigateComplete, BrowserWaits::No, DispatchNavigateComplete},
    {WebEvent::kTitleChanged, BrowserWaits::No, DispatchTitleChanged},
    {WebEvent::kStatusChanged, BrowserWaits::No, DispatchStatusChanged},
    {WebEvent::kDocumentComplete, BrowserWaits::No, DispatchDocumentComplete},
    {WebEvent::kPopup, BrowserWaits::No, DispatchPopup},
    {WebEvent::kDownload, BrowserWaits::No, DispatchDownload},
    {WebEvent::kNeedWindowLayout, BrowserWaits::No, DispatchNeedWindowLayout},
    {WebEvent::kUserInput, BrowserWaits::Yes, DispatchUserInput},
};

const Event* FindEvent(const NQIpcPacket& request) {
    const NQString command = request.GetString(NQIpcPacket::kCommand);
    for (const Event& event : kEvents) {
        if (command.EqualsNoCase(event.name))
            return &event;
    }
    return nullptr;
}

}  // namespace

void INQWebCallback_RpcReceive::OnRequest(const NQIpcPacket& request, NQIpcPacket& reply) {
    if (const Event* event = FindEvent(request))
        event->dispatch(m_callback, request, reply);
}

bool INQWebCallback_RpcReceive::IsSynchronous(const NQIpcPacket& request) const {
    const Event* event = FindEvent(request);
    return event && event->waits == BrowserWaits::Yes;
}
