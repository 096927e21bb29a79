/*
 * Turns log calls into lines that go first to the observer and then to the file. Log and LogNarrow
 * both end in LogText, which adds the time, thread and category for the file only. Append holds
 * m_lock for the whole write, and opens the file on the first line and again after each renaming.
 */
#include "tools/logger.h"

#include <cstdio>

#include "common/text.h"
#include "core/convert/format.h"

namespace {

std::string TimeAndThread() {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d %5lu ", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, ::GetCurrentThreadId());
    return text;
}

}  // namespace

void Logger::Log(uint32_t channels, const wchar_t* category, const wchar_t* format, const NQFormatArg* const* args,
                 int32_t count) {
    NQString text;
    NQFormatArgs(TextOf(format).data(), args, count, &text);
    LogText(channels, TextOf(category).data(), static_cast<const wchar_t*>(text));
}

void Logger::LogNarrow(uint32_t channels, const char* category, const char* format, const NQFormatArg* const* args,
                       int32_t count) {
    Log(channels, FromUtf8(category ? category : "").c_str(), FromUtf8(format ? format : "").c_str(), args, count);
}

void Logger::LogText(uint32_t channels, const wchar_t* category, const std::wstring& text) {
    m_observer.Notify([&](INQToolsObserver& observer) { observer.OnLogLine(channels, category, text.c_str()); });
    Append(TimeAndThread() + ToUtf8(category) + ": " + ToUtf8(text) + "\r\n");
}

void Logger::Append(const std::string& line) {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    NQCriticalSectionLock lock(m_lock);
    if (!m_file) {
        // With append access alone, Windows puts each write at the current end of the file. The
        // right to read attributes is for GetFileSizeEx below.
        m_file.Reset(::CreateFileW(m_path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                   OPEN_ALWAYS, 0, nullptr));
    }
    DWORD written = 0;
    // A line that cannot be written is dropped. If opening failed, m_file is still empty, so the
    // next line tries again.
    if (!m_file || !::WriteFile(m_file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr))
        return;

    LARGE_INTEGER size{};
    // The line that reaches the 4 MiB limit still belongs to the old file. The handle is closed
    // before the move, and the next line creates a new file.
    if (::GetFileSizeEx(m_file.Get(), &size) && size.QuadPart >= kFullFileBytes) {
        m_file.Reset();
        ::MoveFileExW(m_path.c_str(), (m_path + L".old").c_str(), MOVEFILE_REPLACE_EXISTING);
    }
}
