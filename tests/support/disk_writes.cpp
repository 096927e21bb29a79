#include "support/disk_writes.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr std::wstring_view kLongPathPrefix = LR"(\\?\)";
constexpr DWORD kLastingMove = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

// Comparable with another path to the same file: absolute, without the long-path prefix, in lower case.
std::wstring Comparable(std::wstring path) {
    if (path.starts_with(kLongPathPrefix))
        path.erase(0, kLongPathPrefix.size());
    path = std::filesystem::absolute(path).lexically_normal().wstring();
    std::ranges::transform(path, path.begin(), [](wchar_t letter) { return std::towlower(letter); });
    return path;
}

}  // namespace

DiskWriteWatch::DiskWriteWatch(HMODULE module, const std::filesystem::path& folder, std::optional<Call> failing)
    : m_folder(Comparable(folder.wstring()) + L'\\'), m_failing(failing) {
    EXPECT_FALSE(s_active) << "one watch at a time";
    s_active = this;
    const auto patch = [module](std::optional<ScopedImport>& patched, const char* name, auto replacement) {
        if (auto** slot = FindImport<std::remove_pointer_t<decltype(replacement)>>(module, name))
            patched.emplace(slot, replacement);
        else
            ADD_FAILURE() << "The module imports no " << name;
    };
    patch(m_write, "WriteFile", &Write);
    patch(m_flush, "FlushFileBuffers", &Flush);
    patch(m_move, "MoveFileExW", &Move);
}

DiskWriteWatch::~DiskWriteWatch() {
    m_move.reset();
    m_flush.reset();
    m_write.reset();
    s_active = nullptr;
}

std::vector<DiskWriteWatch::Event> DiskWriteWatch::Events() const {
    const std::scoped_lock lock(m_lock);
    return m_events;
}

std::optional<std::filesystem::path> DiskWriteWatch::Watched(const std::filesystem::path& path) const {
    std::wstring comparable = Comparable(path.wstring());
    if (!comparable.starts_with(m_folder))
        return std::nullopt;
    return comparable;
}

std::optional<std::filesystem::path> DiskWriteWatch::Watched(HANDLE file) const {
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = ::GetFinalPathNameByHandleW(file, path, std::size(path), FILE_NAME_NORMALIZED);
    if (length == 0 || length >= std::size(path))
        return std::nullopt;
    return Watched(std::filesystem::path(path));
}

bool DiskWriteWatch::Note(Event event) {
    const std::scoped_lock lock(m_lock);
    const Call call = event.call;
    m_events.push_back(std::move(event));
    return m_failing == call;
}

BOOL WINAPI DiskWriteWatch::Write(HANDLE file, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* overlapped) {
    DiskWriteWatch& self = *s_active;
    const auto original = self.m_write->Original<decltype(Write)>();
    const std::optional<std::filesystem::path> path = self.Watched(file);
    if (!path || !self.Note({.call = Call::Write, .file = *path}))
        return original(file, bytes, count, written, overlapped);
    original(file, bytes, count / 2, written, overlapped);
    ::SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

BOOL WINAPI DiskWriteWatch::Flush(HANDLE file) {
    DiskWriteWatch& self = *s_active;
    const std::optional<std::filesystem::path> path = self.Watched(file);
    LARGE_INTEGER size{};
    ::GetFileSizeEx(file, &size);
    if (path && self.Note({.call = Call::Flush, .file = *path, .size = size.QuadPart})) {
        ::SetLastError(ERROR_IO_DEVICE);
        return FALSE;
    }
    return self.m_flush->Original<decltype(Flush)>()(file);
}

BOOL WINAPI DiskWriteWatch::Move(const wchar_t* from, const wchar_t* to, DWORD flags) {
    DiskWriteWatch& self = *s_active;
    const std::optional<std::filesystem::path> path = self.Watched(from);
    if (path &&
        self.Note({.call = Call::Move, .file = *path, .target = Comparable(to ? to : L""), .moveFlags = flags})) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return self.m_move->Original<decltype(Move)>()(from, to, flags);
}

testing::AssertionResult SavedDurably(const std::vector<DiskWriteWatch::Event>& events,
                                      const std::filesystem::path& target, int64_t size) {
    using Call = DiskWriteWatch::Call;
    const std::filesystem::path place = Comparable(target.wstring());
    const auto move = std::ranges::find_if(
        events, [&](const auto& event) { return event.call == Call::Move && event.target == place; });
    if (move == events.end())
        return testing::AssertionFailure() << "nothing was moved to " << target;
    if ((move->moveFlags & kLastingMove) != kLastingMove)
        return testing::AssertionFailure() << "the move did not wait for the disk: flags " << move->moveFlags;
    if (move->file.parent_path() != place.parent_path())
        return testing::AssertionFailure() << move->file << " is not beside the target";
    const auto flush = std::find_if(
        events.begin(), move, [&](const auto& event) { return event.call == Call::Flush && event.file == move->file; });
    if (flush == move)
        return testing::AssertionFailure() << move->file << " was not flushed before it was moved";
    if (flush->size != size)
        return testing::AssertionFailure() << "the flush came at " << flush->size << " of " << size << " bytes";
    if (std::any_of(std::next(flush), move, [&](const auto& event) { return event.file == move->file; }))
        return testing::AssertionFailure() << move->file << " changed after its flush";
    return testing::AssertionSuccess();
}
