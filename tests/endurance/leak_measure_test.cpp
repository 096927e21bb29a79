// The measure of what the process holds notices each kind of leak, and a leak of each kind is undone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "base/unique_handle.h"
#include "support/http_server.h"
#include "support/installation.h"
#include "support/process_levels.h"

namespace {

using Undo = std::function<void()>;

// Each entry pairs one leak with the number that has to notice it. `make` leaks one object and
// returns the `Undo` that takes it back, while `level` picks its figure out of a finished
// measurement.
struct Leak {
    const char* kind;
    std::function<size_t(const ProcessLevels&)> level;
    std::function<Undo()> make;
};

// The member is a template argument, so each instance is a plain function with the signature that
// `Leak::level` holds.
template <size_t ProcessLevels::*level>
size_t Count(const ProcessLevels& levels) {
    return levels.*level;
}

// Reads only the first heap in the list, so a measurement has to contain at least one.
size_t ProgramHeap(const ProcessLevels& levels) {
    return levels.heaps[0].blocks;
}

// Asks by the module's file name, because the module is already unloaded when the level is read.
size_t LeftByLeakingModule(const ProcessLevels& levels) {
    return levels.BlocksLeftBehind(L"leak_dll.dll");
}

const Leak kLeaks[] = {
    {"a heap block", ProgramHeap,
     [] {
         auto* block = new int(1);
         return [block] { delete block; };
     }},
    {"a handle", Count<&ProcessLevels::handles>,
     [] {
         HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
         return [event] { ::CloseHandle(event); };
     }},
    {"a drawing object", Count<&ProcessLevels::gdiObjects>,
     [] {
         HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
         return [brush] { ::DeleteObject(brush); };
     }},
    {"a thread", Count<&ProcessLevels::threads>,
     [] {
         // `std::function` needs a callable that can be copied and a `std::thread` can only be
         // moved, hence the shared pointers. The thread's own lambda holds a share of the event
         // too, so the handle stays open while the thread waits on it.
         auto go = std::make_shared<UniqueHandle>(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
         auto thread = std::make_shared<std::thread>([go] { ::WaitForSingleObject(go->Get(), INFINITE); });
         return [go, thread] {
             ::SetEvent(go->Get());
             // The event must be set before this, or the join would wait forever. Without the
             // join, destroying the `std::thread` would end the process.
             thread->join();
         };
     }},
    {"a window", Count<&ProcessLevels::windows>,
     [] {
         HWND window = ::CreateWindowW(L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
         return [window] { ::DestroyWindow(window); };
     }},
    {"a window class", Count<&ProcessLevels::windowClasses>,
     [] {
         WNDCLASSW windowClass{};
         windowClass.lpfnWndProc = ::DefWindowProcW;
         windowClass.hInstance = ::GetModuleHandleW(nullptr);
         windowClass.lpszClassName = L"Talvex Leaked Class";
         ::RegisterClassW(&windowClass);
         return [] { ::UnregisterClassW(L"Talvex Leaked Class", ::GetModuleHandleW(nullptr)); };
     }},
    {"a child process", Count<&ProcessLevels::childProcesses>,
     [] {
         STARTUPINFOW startup{};
         startup.cb = sizeof(startup);
         PROCESS_INFORMATION started{};
         // The quotes keep a path with spaces in one piece. The text is a string of its own
         // because `CreateProcessW` may write to the buffer it is given.
         std::wstring commandLine = L'"' + (InstallationFolder() / L"player.exe").wstring() + L'"';
         ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                          &startup, &started);
         ::CloseHandle(started.hThread);
         // The thread's handle is closed at once, so only the process handle is left to undo.
         // Termination is asynchronous, so the wait makes sure that the child is gone before the
         // next entry takes its first measurement.
         return [process = started.hProcess] {
             ::TerminateProcess(process, 1);
             ::WaitForSingleObject(process, INFINITE);
             ::CloseHandle(process);
         };
     }},
    // An engine, as the browser process leaves its address, that tells of one page it shows.
    {"a browser page", Count<&ProcessLevels::browserPages>,
     [] {
         auto engine = std::make_shared<HttpServer>();
         const std::wstring address =
             engine->Serve("/json/list", HttpServer::Reply(R"([{"type": "page", "url": "file:///C:/Generated.html"},
                                                 {"type": "page", "url": "about:blank"}])"));
         // Takes what follows the last colon. `std::stoi` below stops at the first character that
         // is no digit, so a path after the port does no harm.
         const std::wstring port = address.substr(address.rfind(L':') + 1);
         const std::filesystem::path profile = std::filesystem::temp_directory_path() / L"NQWeb leaked page";
         std::filesystem::create_directory(profile);
         // The stream is a temporary, so the file is written out and closed at the end of this
         // statement, before anything measures it.
         std::wofstream(profile / L"DevToolsActivePort") << std::stoi(port) << L"\n/devtools/browser/leaked\n";
         // `mutable` lets the undo reset its own captured pointer, which stops the server before
         // the folder is removed.
         return [engine, profile]() mutable {
             engine.reset();
             std::filesystem::remove_all(profile);
         };
     }},
    {"a block that an unloaded module left", LeftByLeakingModule,
     [] {
         ::FreeLibrary(::LoadLibraryW(L"leak_dll.dll"));
         // Nothing holds the address of that block once the module is gone, so it stays until the
         // process ends.
         return [] {};
     }},
};

TEST(LeakMeasure, NoticesOneOfEachKind) {
    for (const Leak& leak : kLeaks) {
        SCOPED_TRACE(leak.kind);
        // Measured afresh for every entry, so that a block which stays for good counts as part of
        // the next entry's starting level.
        const ProcessLevels before = MeasureProcessLevels();
        const Undo undo = leak.make();
        const ProcessLevels leaking = MeasureProcessLevels();
        undo();
        EXPECT_GT(leak.level(leaking), leak.level(before)) << before << "\n" << leaking;
        // `ReturnsToLevel` decides with this same comparison, so a leak that raised its count but
        // passed here would go unnoticed in the rounds.
        EXPECT_FALSE(IsAtLevel(leaking, before));
    }
}

}  // namespace
