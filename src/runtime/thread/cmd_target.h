#pragma once

#include <cstdint>
#include <optional>

#include "core/containers/array.h"
#include "core/object/critical_section.h"
#include "core/text/nq_string.h"
#include "nq/win32.h"
#include "runtime/thread/cmd_target_events.h"
#include "runtime/thread/delete_probe.h"

struct NQCmd {
    uint32_t id = 0;
    int64_t a = 0;
    int64_t b = 0;
    int64_t c = 0;
    bool isTimerRequest = false;  // Queued by SetTimer or KillTimer; never reaches OnCommand.
};

class INQCmdTarget {
public:
    // Chooses the commands that one pump takes.
    class IPumpFilter {
    public:
        // False leaves the command in the queue.
        virtual bool Accept(const NQCmd& command) = 0;
        // False drops it without running it.
        virtual bool Dispatch(const NQCmd& /*command*/) { return true; }

    protected:
        ~IPumpFilter() = default;
    };

    virtual ~INQCmdTarget() = default;

    [[nodiscard]] virtual bool IsValid() const = 0;
    // From any thread. Commands run on the owner thread, in order, when it next dispatches messages.
    virtual bool Post(uint32_t id, int64_t a = 0, int64_t b = 0, int64_t c = 0) = 0;
    virtual bool PostCommand(const NQCmd& command) = 0;
    // Run OnCommand at once, on the calling thread.
    virtual bool Send(uint32_t id, int64_t a = 0, int64_t b = 0, int64_t c = 0) = 0;
    virtual bool SendCommand(const NQCmd& command) = 0;
    // Runs nothing on a thread other than the owner.
    virtual void PumpCommands(IPumpFilter* filter = nullptr) = 0;
    // From any thread.
    virtual bool SetTimer(uint32_t id, int32_t periodMs) = 0;
    virtual bool KillTimer(uint32_t id) = 0;

protected:
    // Either may delete the target.
    virtual bool OnCommand(const NQCmd& /*command*/) { return false; }
    virtual void OnTimer(uint32_t /*id*/) {}
};

// Commands and timers for an object without a window of its own. The thread that makes it is its owner, and deletes it.
class NQCmdTarget : public INQCmdTarget, public INQCmdTargetEvents, public NQDeleteProbeHost {
public:
    NQCmdTarget();
    ~NQCmdTarget() override;

    [[nodiscard]] bool IsValid() const override { return ::IsWindow(m_window); }
    bool Post(uint32_t id, int64_t a = 0, int64_t b = 0, int64_t c = 0) override { return PostCommand({id, a, b, c}); }
    bool PostCommand(const NQCmd& command) override;
    bool Send(uint32_t id, int64_t a = 0, int64_t b = 0, int64_t c = 0) override { return SendCommand({id, a, b, c}); }
    bool SendCommand(const NQCmd& command) override { return OnCommand(command); }
    void PumpCommands(IPumpFilter* filter = nullptr) override;
    bool SetTimer(uint32_t id, int32_t periodMs) override;
    bool KillTimer(uint32_t id) override;

    void OnEvent(uint32_t id) override;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    [[nodiscard]] static NQCmdTarget* FromWindow(HWND window);

    [[nodiscard]] bool IsOwnerThread() const { return ::GetCurrentThreadId() == m_ownerThreadId; }
    [[nodiscard]] std::optional<NQCmd> TakeNextCommand(IPumpFilter* filter);
    bool RequestTimerChange(const NQCmd& request);
    bool ChangeTimer(const NQCmd& request);

    NQCriticalSection m_queueLock;
    const DWORD m_ownerThreadId = ::GetCurrentThreadId();
    NQArray<NQCmd> m_queue;
    HWND m_window = nullptr;
    NQString m_className;
};
