#pragma once

#include "runtime/ipc/server.h"
#include "web/protocol/web.h"

// The pipe server for a web view's events. It calls the callback on the thread that started it. A handler may delete
// this object.
class INQWebCallback_RpcReceive final : public NQIpcServerThreaded {
public:
    explicit INQWebCallback_RpcReceive(INQWebCallback& callback) : m_callback(callback) {}
    ~INQWebCallback_RpcReceive() override { ServerStop(); }

    void OnRequest(const NQIpcPacket& request, NQIpcPacket& reply) override;

protected:
    [[nodiscard]] bool IsSynchronous(const NQIpcPacket& request) const override;
    [[nodiscard]] bool IsAsynchronous(const NQIpcPacket& request) const override { return !IsSynchronous(request); }

private:
    INQWebCallback& m_callback;
};
