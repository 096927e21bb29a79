#pragma once

#include <mutex>
#include <string>

#include "base/unique_handle.h"
#include "nq/reader.h"

// Reads or writes a local file.
class FileReader final : public INQGenericReader {
public:
    explicit FileReader(std::wstring path) : m_path(std::move(path)) {}

    void Delete() override { delete this; }
    bool OpenTarget() override;
    bool Open() override;
    void Close() override;
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t GetSize() override;
    bool Seek(int64_t offsetFromStart) override;
    bool IsComplete() override;

    // A file has no request and no reply.
    BSTR GetInfo(const wchar_t*) override { return nullptr; }
    void SetTimeout(uint32_t) override {}
    void SetRequestBody(const void*, uint32_t) override {}
    void SetRequestInfo(const wchar_t*) override {}
    void SetOption(const wchar_t*, const wchar_t*) override {}

private:
    bool OpenFile(DWORD access, DWORD sharing, DWORD disposition);

    const std::wstring m_path;
    std::mutex m_lock;  // Close may come from another thread.
    UniqueHandle m_file;
};
