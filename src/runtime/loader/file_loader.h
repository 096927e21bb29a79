#pragma once

#include <atomic>
#include <cstdint>

#include "core/containers/string_array.h"
#include "core/object/critical_section.h"
#include "nq/reader.h"
#include "nq/user_interface.h"
#include "runtime/file/filename.h"
#include "runtime/loader/cancel_helper.h"
#include "runtime/loader/load_options.h"

// Loads a local file or an internet resource into memory or into a file, on the caller's thread, and undoes a gzip
// encoding. Any thread may cancel it. One load runs at a time; a second is refused.
class CFileLoader final : public INQWaitMessageCallback, public ICancelHelperCallback {
public:
    enum class TargetMode : uint32_t { Overwrite = 0, FreeNumberedName = 1 };

    // What the reader told of the last request.
    struct Response {
        NQString location;
        NQString allHeaders;
        NQString statusCode;
    };

    // Skips the transfer, with failure and the status "304", when the resource is no newer than `knownTime` and has
    // the size of `file`.
    struct LocalCopy {
        NQFilename file;
        double knownTime = 0.0;
    };

    CFileLoader() { Reset(); }

    [[nodiscard]] NQLoadOptions& GetOptions() { return m_options; }
    [[nodiscard]] const Response& GetResponse() const { return m_response; }
    // Shares the owner's flag, which the loader never clears. Call it while no load runs.
    void SetCancelHelper(CCancelHelper& shared) { m_cancel = &shared; }

    // These two hold for the next load only. The body is not copied.
    void SetRequestHeaders(const NQStringArray& lines);
    void SetRequestBody(const void* body, uint32_t length);
    void Reset();

    // The buffer is empty after a failure.
    bool Load(const NQFilename& source, NQByteBuffer& buffer, const LocalCopy* localCopy = nullptr);
    // Through a reader that was made for `target.file`. `targetOpened` tells whether that file was touched.
    bool Load(const NQFilename& source, INQGenericReader& writer, const LocalCopy& target, bool& targetOpened);
    // `target` becomes the name that was written. After a failure it is empty, and a partly written file is deleted.
    bool DownloadToFile(const NQFilename& source, NQFilename& target, TargetMode mode = TargetMode::Overwrite);

    void SetCancelled(bool cancelled) override;
    void OnCancel() override { SetCancelled(true); }

private:
    struct Job;

    bool RunJob(Job& job);
    [[nodiscard]] NQOwned<INQWaitMessage> ShowWaitMessage(const NQFilename& source);
    void BeginLoad();
    void EndLoad();
    bool LoadDirect(const NQFilename& source, NQByteBuffer& buffer) const;
    bool LoadWithReader(Job& job);
    bool OpenSource(const NQFilename& source);
    [[nodiscard]] bool IsUnchanged(const LocalCopy& localCopy) const;
    bool Transfer(Job& job);
    bool DecodeContent(Job& job) const;

    NQLoadOptions m_options;
    CCancelHelper m_ownCancel;
    CCancelHelper* m_cancel = &m_ownCancel;
    NQStringArray m_requestInfo;  // Names and values in turn.
    const void* m_requestBody = nullptr;
    uint32_t m_requestBodyLength = 0;
    Response m_response;

    NQCriticalSection m_readerLock;  // Keeps a cancel away from a reader that is being released.
    NQOwned<INQGenericReader> m_reader;
    std::atomic<bool> m_busy = false;
};
