#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/imports.h"

// Watches how one module's files reach the disk: each write, flush and move that it asks of Windows for a file in a
// folder, through its imports of those functions. It can make every such call of one kind fail, a write after half
// of its bytes, as a full disk does. One at a time in a process.
class DiskWriteWatch {
public:
    enum class Call { Write, Flush, Move };
    struct Event {
        Call call;
        std::filesystem::path file{};    // Written, flushed or moved.
        std::filesystem::path target{};  // Where a move puts it.
        DWORD moveFlags = 0;
        int64_t size = 0;  // Of a file flushed, at that moment.
    };

    DiskWriteWatch(HMODULE module, const std::filesystem::path& folder, std::optional<Call> failing = {});
    DiskWriteWatch(const DiskWriteWatch&) = delete;
    DiskWriteWatch& operator=(const DiskWriteWatch&) = delete;
    ~DiskWriteWatch();

    [[nodiscard]] std::vector<Event> Events() const;

private:
    static BOOL WINAPI Write(HANDLE file, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* overlapped);
    static BOOL WINAPI Flush(HANDLE file);
    static BOOL WINAPI Move(const wchar_t* from, const wchar_t* to, DWORD flags);

    // Null for a file outside the folder, or a handle that is no file.
    [[nodiscard]] std::optional<std::filesystem::path> Watched(const std::filesystem::path& path) const;
    [[nodiscard]] std::optional<std::filesystem::path> Watched(HANDLE file) const;
    // Whether the call is to fail.
    bool Note(Event event);

    static inline DiskWriteWatch* s_active = nullptr;
    std::wstring m_folder;  // Comparable, with a backslash at the end.
    std::optional<Call> m_failing;
    mutable std::mutex m_lock;
    std::vector<Event> m_events;
    std::optional<ScopedImport> m_write;
    std::optional<ScopedImport> m_flush;
    std::optional<ScopedImport> m_move;
};

// Whether the file came to `target` as a save that survives a power loss: a file beside it was flushed with all `size`
// bytes, and after that moved into its place in one step that waits for the disk.
[[nodiscard]] testing::AssertionResult SavedDurably(const std::vector<DiskWriteWatch::Event>& events,
                                                    const std::filesystem::path& target, int64_t size);
