#include "runtime/thread/cmd_target.h"

#include "runtime/app/log.h"

namespace {

constexpr wchar_t kClassPrefix[] = L"Talvex Command Target Window Class - ";
constexpr UINT kWakeMessage = 0x87D0;

enum TimerRequest : uint32_t { kSetTimer = 1, kKillTimer = 2 };  // a: the timer's id, b: its period.

class TimerRequestFilter final : public INQCmdTarget::IPumpFilter {
public:
    bool Accept(const NQCmd& command) override { return command.isTimerRequest; }
};

HINSTANCE GetExecutableInstance() {
    return ::GetModuleHandleW(nullptr);
}

// Every target has a class of its own, so that it can take that class away with it.
NQString MakeClassName(const void* target) {
    constexpr uint64_t kMultiplier = 33;
    uint64_t number = reinterpret_cast<uintptr_t>(GetExecutableInstance());
    number = number * kMultiplier + GetMonotonicMilliseconds();
    number = number * kMultiplier + reinterpret_cast<uintptr_t>(target);
    return NQFormat(L"%s0x%X", kClassPrefix, number);
}

}  // namespace

NQCmdTarget::NQCmdTarget() : m_className(MakeClassName(this)) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetExecutableInstance();
    windowClass.lpszClassName = m_className;
    ::RegisterClassW(&windowClass);

    m_window = ::CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_NOPARENTNOTIFY, m_className, nullptr, 0, 0, 0, 0, 0,
                                 ::GetDesktopWindow(), nullptr, windowClass.hInstance, nullptr);
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

NQCmdTarget::~NQCmdTarget() {
    if (NQCmdTarget::IsValid()) {
        ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(::DefWindowProcW));
        ::DestroyWindow(m_window);
    }
    ::UnregisterClassW(m_className, GetExecutableInstance());
}

NQCmdTarget* NQCmdTarget::FromWindow(HWND window) {
    wchar_t buffer[MAX_PATH] = {};
    ::GetClassNameW(window, buffer, std::size(buffer));
    const NQString className = buffer;
    if (!className.StartsWith(kClassPrefix, NQCase::Ignore))
        return nullptr;
    auto* target = reinterpret_cast<NQCmdTarget*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return target && className.EqualsNoCase(target->m_className) ? target : nullptr;
}

LRESULT NQCmdTarget::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        NQCmdTarget* target = message == WM_TIMER || message == kWakeMessage ? FromWindow(window) : nullptr;
        if (target && message == WM_TIMER)
            target->OnTimer(static_cast<uint32_t>(wParam));
        else if (target)
            target->PumpCommands();
    } catch (const std::exception& error) {
        NQLog(L"NQCmdTarget::WindowProcedure", L"A handler failed: %s", error.what());
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void NQCmdTarget::OnEvent(uint32_t id) {
    if (id == kPumpCommandsEvent)
        PumpCommands();
    else
        OnTimer(id);
}

bool NQCmdTarget::PostCommand(const NQCmd& command) {
    if (!IsValid())
        return false;
    // Posts under the lock too: once that is left, the command may run and delete this target.
    NQCriticalSectionLock lock(m_queueLock);
    m_queue.Add(command);
    return ::PostMessageW(m_window, kWakeMessage, reinterpret_cast<WPARAM>(this), 0);
}

void NQCmdTarget::PumpCommands(IPumpFilter* filter) {
    if (!IsValid())
        return;
    const NQDeleteProbe probe(this);
    while (const std::optional<NQCmd> command = TakeNextCommand(filter)) {
        if (command->isTimerRequest)
            ChangeTimer(*command);
        else
            OnCommand(*command);
        if (probe.IsDeleted())
            return;
    }
}

// Starts at the front each time, because a handler may have pumped the queue itself.
std::optional<NQCmd> NQCmdTarget::TakeNextCommand(IPumpFilter* filter) {
    NQCriticalSectionLock lock(m_queueLock);
    for (int32_t index = 0; index < m_queue.GetCount(); ++index) {
        const NQCmd command = m_queue[index];
        if (filter && !filter->Accept(command))
            continue;
        if (filter && !filter->Dispatch(command)) {
            m_queue.RemoveAt(index--);
        } else if (IsOwnerThread()) {
            m_queue.RemoveAt(index);
            return command;
        }
    }
    return std::nullopt;
}

bool NQCmdTarget::SetTimer(uint32_t id, int32_t periodMs) {
    return RequestTimerChange({.id = kSetTimer, .a = id, .b = std::max(periodMs, 1), .isTimerRequest = true});
}

bool NQCmdTarget::KillTimer(uint32_t id) {
    return RequestTimerChange({.id = kKillTimer, .a = id, .isTimerRequest = true});
}

bool NQCmdTarget::RequestTimerChange(const NQCmd& request) {
    if (!IsValid())
        return false;
    if (!IsOwnerThread())
        return PostCommand(request);

    // What other threads asked for earlier comes first.
    TimerRequestFilter earlierRequests;
    PumpCommands(&earlierRequests);
    return ChangeTimer(request);
}

bool NQCmdTarget::ChangeTimer(const NQCmd& request) {
    if (request.id == kSetTimer)
        return ::SetTimer(m_window, request.a, static_cast<UINT>(request.b), nullptr) != 0;
    return ::KillTimer(m_window, request.a);
}
