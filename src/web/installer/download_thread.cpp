#include "web/installer/download_thread.h"

#include "runtime/app/process_block.h"
#include "runtime/app/tools.h"

namespace {

constexpr uint32_t kWaitMessageDelayMs = 500;
constexpr DWORD kPumpIntervalMs = 20;

}  // namespace

bool DependencyDownloadThread::Download(const NQString& address, const NQFilename& target, NQByteBuffer* buffer,
                                        const NQString& waitText) {
    m_address = address;
    m_target = target;
    m_buffer = buffer;
    if (!IsUserInterfaceThread())
        return DoDownload();

    NQOwned<INQWaitMessage> waitMessage;
    if (INQUserInterface* userInterface = GetUserInterface())
        waitMessage.reset(userInterface->ShowWaitMessage(waitText, kWaitMessageDelayMs, this));
    if (!Start())
        return false;
    while (IsRunning()) {
        DispatchPendingMessages();
        WaitForStopOrHandle(kPumpIntervalMs);
    }
    return GetResult();
}

bool DependencyDownloadThread::SetStopFlag(bool stop) {
    if (stop && IsRunning())
        m_cancel.SetCancelled(true);
    return NQThread::SetStopFlag(stop);
}

bool DependencyDownloadThread::Run() {
    return DoDownload() && !IsStopRequested();
}

bool DependencyDownloadThread::DoDownload() {
    if (m_buffer)
        return m_loader.Load(m_address, *m_buffer);
    return m_loader.DownloadToFile(m_address, m_target) && m_target.Exists();
}
