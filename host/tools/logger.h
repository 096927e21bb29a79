#pragma once

#include <string>

#include "base/unique_handle.h"
#include "nq/tools.h"
#include "tools/observer_slot.h"

// Appends lines to a file in UTF-8. A full file becomes "NAME.old", so the log never takes more than two files' room.
class Logger final : public NQLogger {
public:
    static constexpr int64_t kFullFileBytes = 4 << 20;

    Logger(std::wstring path, ObserverSlot& observer) : m_path(std::move(path)), m_observer(observer) {}

    void Log(uint32_t channels, const wchar_t* category, const wchar_t* format, const NQFormatArg* const* args,
             int32_t count) override;
    void LogNarrow(uint32_t channels, const char* category, const char* format, const NQFormatArg* const* args,
                   int32_t count) override;

    void LogText(uint32_t channels, const wchar_t* category, const std::wstring& text);

private:
    void Append(const std::string& line);

    const std::wstring m_path;
    ObserverSlot& m_observer;
    NQCriticalSection m_lock;
    UniqueHandle m_file;
};
