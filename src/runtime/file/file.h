#pragma once

#include <cstdint>

#include "base/unique_handle.h"
#include "runtime/file/filename.h"

// A file name, how to open it, and the handle.
class NQFile : public NQFilename {
public:
    enum Access : uint32_t { kRead = 1, kWrite = 2, kReadAttributes = 4 };
    enum Share : uint32_t { kShareNone = 0, kShareRead = 1, kShareWrite = 2, kShareDelete = 4 };
    enum class Creation : uint32_t { CreateAlways, CreateNew, OpenAlways, OpenExisting, TruncateExisting };

    struct Options {
        uint32_t access = kRead;
        uint32_t share = kShareNone;
        Creation creation = Creation::OpenExisting;
        bool randomAccess = false;
        bool sequentialScan = false;
        bool deleteOnClose = false;
        bool noBuffering = false;
    };

    NQFile(const NQFilename& name, const Options& options) : NQFilename(name), m_options(options) {}

    // Closes the present handle first.
    bool Open();
    void Close() { m_handle.Reset(); }
    // Null while the file is not open.
    [[nodiscard]] HANDLE GetHandle() const { return m_handle.Get(); }

    // Whether all `count` bytes were transferred.
    [[nodiscard]] bool Read(void* bytes, int64_t count);
    [[nodiscard]] bool Write(const void* bytes, int64_t count);

private:
    Options m_options;
    UniqueHandle m_handle;
};
