#pragma once

#include "nq/user_interface.h"
#include "runtime/loader/file_loader.h"
#include "runtime/thread/thread.h"

// One download that keeps the user interface alive and that the user can cancel.
class DependencyDownloadThread final : public NQThread, public INQWaitMessageCallback {
public:
    DependencyDownloadThread() { m_loader.SetCancelHelper(m_cancel); }
    ~DependencyDownloadThread() override { Stop(); }

    // Into the buffer or, without one, into the target file. The user-interface thread shows the wait text and
    // dispatches its messages until the download is over; any other thread simply downloads.
    bool Download(const NQString& address, const NQFilename& target, NQByteBuffer* buffer, const NQString& waitText);

    bool SetStopFlag(bool stop) override;
    void OnCancel() override { SetStopFlag(true); }

protected:
    bool Run() override;

private:
    bool DoDownload();

    CCancelHelper m_cancel;
    CFileLoader m_loader;  // A member, because a cancel may reach it until the thread has stopped.
    NQString m_address;
    NQFilename m_target;
    NQByteBuffer* m_buffer = nullptr;
};
