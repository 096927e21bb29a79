// Thin services over the operating system.
#pragma once

#include <map>
#include <string>

#include "base/unique_handle.h"
#include "core/object/critical_section.h"
#include "nq/tools.h"

class DateService final : public INQDateService {
public:
    double ParseDate(const wchar_t* text) override;
    double GetLocalOffsetDays() override;
};

class FileSystemService final : public INQFileSystemService {
public:
    bool CanCreate(const wchar_t* path) override;
    bool Exists(const wchar_t* path) override;
    bool IsFile(const wchar_t* path) override;
};

// A lock belongs to the thread that took it, and is free again when that thread ends.
class NamedLocks final : public INQToolsLocks {
public:
    bool Lock(const wchar_t* name, uint32_t timeoutMs) override;
    void Unlock(const wchar_t* name) override;

private:
    [[nodiscard]] HANDLE MutexOf(const wchar_t* name);

    NQCriticalSection m_lock;
    std::map<std::wstring, UniqueHandle> m_mutexes;
};
