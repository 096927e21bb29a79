/*
 * Counts what the process holds by probing the system: handle values and atoms are tried one by
 * one, windows, threads, modules and processes are enumerated, the drawing-object table is read in
 * memory, and browser engines are asked over loopback. MeasureProcessLevels orders the counters so
 * that the measure stays out of its own numbers. One module list serves both the window classes
 * and the modules' heaps. A caller measures before and after its work and hands both results to
 * IsAtLevel. Between measures, only the module handles seen so far and the outcome of starting
 * Winsock are kept.
 */
#include "support/process_levels.h"

#include <winsock2.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "base/unique_handle.h"
#include "nq/win32.h"
#include "support/heap/checked_heap.h"

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

namespace {

constexpr std::wstring_view kProductClassPrefix = L"Talvex";
// Class names, registered messages and clipboard formats are atoms from here on. The system hands out the lowest free
// atom and the lowest free handle, so far past the last one in use there are no more.
constexpr unsigned kFirstStringAtom = 0xC000;
constexpr unsigned kLastAtom = 0xFFFF;
constexpr unsigned kAtomGapPastTheLast = 256;
constexpr uintptr_t kHandleStep = 4;  // Handles are multiples of four.
// 256 steps of four make 1024: with 0x120 as the highest handle in use, the scan gives up at
// 0x520. A larger gap between two live handles would hide the later one.
constexpr uintptr_t kHandleGapPastTheLast = 256 * kHandleStep;
constexpr size_t kMostModulesEverLoaded = 1024;
// An atom's name has at most 255 characters, which leaves one for the terminator.
constexpr size_t kLongestAtomName = 256;

// The system's table of drawing objects, which the process environment block points to. Its entries are laid out as
// the system lays them out; one in use has a type.
constexpr size_t kGdiTableOffset = 0xF8;
constexpr size_t kGdiTableEntries = 0x10000;
struct GdiTableEntry {
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t userPointer;
};
// The table is indexed as an array of this struct, so a changed size would make every entry after
// the first read from the wrong place.
static_assert(sizeof(GdiTableEntry) == 24);
constexpr uint8_t kRegionType = 0x04;  // Of the entry.

// The process id 0 means this process for modules, but threads and processes are listed for the
// whole system, so those callers filter by owner themselves. `dwSize` has to be set before
// `first`, which fails without it. A failed first call visits nothing, and the caller then counts
// zero.
template <typename Entry, typename Visit>
void ForEachSnapshotEntry(DWORD kind, BOOL(WINAPI* first)(HANDLE, Entry*), BOOL(WINAPI* next)(HANDLE, Entry*),
                          const Visit& visit) {
    const UniqueHandle snapshot{::CreateToolhelp32Snapshot(kind, 0)};
    Entry entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = first(snapshot.Get(), &entry); more; more = next(snapshot.Get(), &entry))
        visit(entry);
}

struct Module {
    std::wstring name;
    HMODULE handle;
};

std::vector<Module> ListModules() {
    std::vector<Module> modules;
    // The name is copied into a string because the same entry is overwritten by the next step of
    // the walk.
    ForEachSnapshotEntry(TH32CS_SNAPMODULE, ::Module32FirstW, ::Module32NextW, [&](const MODULEENTRY32W& entry) {
        modules.push_back({entry.szModule, entry.hModule});
    });
    return modules;
}

size_t CountThreads() {
    size_t threads = 0;
    ForEachSnapshotEntry(TH32CS_SNAPTHREAD, ::Thread32First, ::Thread32Next, [&](const THREADENTRY32& entry) {
        threads += entry.th32OwnerProcessID == ::GetCurrentProcessId();
    });
    return threads;
}

size_t CountChildProcesses() {
    size_t children = 0;
    ForEachSnapshotEntry(TH32CS_SNAPPROCESS, ::Process32FirstW, ::Process32NextW, [&](const PROCESSENTRY32W& entry) {
        // Only direct children match; a process started by a child has that child as its parent.
        children += entry.th32ParentProcessID == ::GetCurrentProcessId();
    });
    return children;
}

// GetProcessHandleCount answers 0 under Wine.
size_t CountHandles() {
    size_t handles = 0;
    // `last` moves along with each live handle found, so the end of the scan is pushed back until
    // a whole gap holds none. Asking for the flags serves only as a test of whether the value is a
    // handle; the flags themselves are not used.
    for (uintptr_t value = kHandleStep, last = 0; value < last + kHandleGapPastTheLast; value += kHandleStep) {
        DWORD flags = 0;
        if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++handles;
            last = value;
        }
    }
    return handles;
}

size_t CountGdiObjects() {
    // Taken as plain bytes, since winternl.h gives the table's field no name. Without a table the
    // loop below does not run and the count is zero.
    const auto* environment = reinterpret_cast<const uint8_t*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    const auto* table = *reinterpret_cast<const GdiTableEntry* const*>(environment + kGdiTableOffset);
    size_t objects = 0;
    for (size_t i = 0; table && i < kGdiTableEntries; ++i)
        objects += table[i].type != 0 && table[i].type != kRegionType;
    return objects;
}

bool IsOwnWindow(HWND window) {
    // Stays 0 when the window has been destroyed meanwhile, so that such a window counts as not
    // ours.
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process == ::GetCurrentProcessId();
}

// The window and all its descendants that belong to this process.
size_t CountWindowTree(HWND window) {
    // A window of another process ends the count here, without a look at its descendants.
    if (!IsOwnWindow(window))
        return 0;
    // One for the window itself. EnumChildWindows goes through grandchildren and deeper by itself,
    // so the callback must not recurse, or they would be counted more than once.
    size_t windows = 1;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM count) {
            *reinterpret_cast<size_t*>(count) += IsOwnWindow(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

size_t CountWindows() {
    size_t windows = 0;
    ::EnumWindows(
        [](HWND window, LPARAM count) {
            *reinterpret_cast<size_t*>(count) += CountWindowTree(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    // EnumWindows leaves out message-only windows. They are walked as children of HWND_MESSAGE,
    // each one found being the place from which the next search goes on.
    for (HWND window = nullptr; (window = ::FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr));)
        windows += CountWindowTree(window);
    return windows;
}

// A class outlives the module that registered it, so the modules of earlier measures are asked too. They are kept
// off the heap, which the measure counts.
size_t CountWindowClasses(const std::vector<Module>& modules) {
    // Static, so that a handle noted in one measure is still asked in the next, after its module
    // is gone. Nothing guards the list, so measures must not run on two threads at once. A module
    // loaded again at the same address finds its handle already there and is not asked twice.
    static std::array<HMODULE, kMostModulesEverLoaded> instances{};
    static size_t instanceCount = 0;
    for (const Module& module : modules) {
        const auto known = instances.begin() + instanceCount;
        if (std::find(instances.begin(), known, module.handle) == known && instanceCount < instances.size())
            instances[instanceCount++] = module.handle;
    }

    size_t classes = 0;
    for (unsigned atom = kFirstStringAtom, last = atom; atom <= kLastAtom && atom < last + kAtomGapPastTheLast;
         ++atom) {
        wchar_t name[kLongestAtomName] = {};
        if (!::GlobalGetAtomNameW(static_cast<ATOM>(atom), name, std::size(name)))
            continue;
        // Before the prefix is checked, since an atom with any name shows that the table goes on.
        // Otherwise 256 foreign names in a row would end the scan ahead of the product's later
        // ones.
        last = atom;
        if (!std::wstring_view(name).starts_with(kProductClassPrefix))
            continue;
        // An atom alone does not prove a class, as messages and clipboard formats share the range;
        // only a module that knows the name as its class adds to the count. Two modules that each
        // register the same name count as two.
        for (HMODULE instance : std::span(instances.data(), instanceCount)) {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof(windowClass);
            classes += ::GetClassInfoExW(instance, name, &windowClass) != 0;
        }
    }
    return classes;
}

// Each browser process keeps the address of its engine's debugging interface in a profile folder of its own.
constexpr std::wstring_view kBrowserProfilePrefix = L"NQWeb ";
constexpr wchar_t kEngineAddressFile[] = L"DevToolsActivePort";
// HTTP/1.0 has the server close the connection after its reply, and that close is what ends the
// reading loop in AskLoopback.
constexpr char kPageListRequest[] = "GET /json/list HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
constexpr std::string_view kBlankPage = "about:blank";
constexpr std::string_view kEngineOwnScheme = "chrome:";  // Its start page, which it shows for as long as it runs.

// The whole reply, headers and all; empty when nothing listens.
std::string AskLoopback(uint16_t port, std::string_view request) {
    static const bool started = [] {
        WSADATA data{};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    const SOCKET connection = started ? ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) : INVALID_SOCKET;
    if (connection == INVALID_SOCKET)
        return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(port);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        ::send(connection, request.data(), static_cast<int>(request.size()), 0) == static_cast<int>(request.size())) {
        char chunk[4096];
        // Ends at 0, when the other side has closed, or below 0 on an error; what had arrived by
        // then is still returned.
        for (int count = 0; (count = ::recv(connection, chunk, sizeof(chunk), 0)) > 0;)
            reply.append(chunk, count);
    }
    ::closesocket(connection);
    return reply;
}

size_t CountPagesOfEngine(const std::filesystem::path& profile) {
    std::ifstream addressFile(profile / kEngineAddressFile);
    int port = 0;
    // Only the leading number of the file is read. The range is checked before the cast, which
    // would otherwise turn 65537 into port 1.
    if (!(addressFile >> port) || port <= 0 || port > UINT16_MAX)
        return 0;  // Starting, or ending.
    const std::string reply = AskLoopback(static_cast<uint16_t>(port), kPageListRequest);
    const size_t body = reply.find("\r\n\r\n");
    // The body keeps the blank line in front of it, which JSON skips as white space. With
    // exceptions turned off, an empty or broken reply parses to a value that is no array, and so
    // gives no pages.
    const auto pages = nlohmann::json::parse(body == reply.npos ? "" : reply.substr(body), nullptr, false);
    if (!pages.is_array())
        return 0;
    return std::ranges::count_if(pages, [](const nlohmann::json& page) {
        const std::string address = page.value("url", "");
        // A missing field reads as empty, so an entry without a type is not counted. Of a blank
        // page, a "chrome:" page and one ordinary page, only the last counts.
        return page.value("type", "") == "page" && address != kBlankPage && !address.starts_with(kEngineOwnScheme);
    });
}

size_t CountBrowserPages() {
    std::error_code error;
    size_t pages = 0;
    // With `error` given, a folder that cannot be opened yields an empty walk. A profile whose
    // engine no longer listens adds zero.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
        if (entry.path().filename().native().starts_with(kBrowserProfilePrefix))
            pages += CountPagesOfEngine(entry.path());
    }
    return pages;
}

size_t CountIn(const std::array<ProcessLevels::Heap, ProcessLevels::kMostHeaps>& heaps, std::wstring_view module) {
    // Names are compared exactly, case included, and are stored with at most 31 characters, so a
    // longer one is found only by its first 31.
    const auto heap = std::ranges::find(heaps, module, &ProcessLevels::Heap::Module);
    return heap == heaps.end() ? 0 : heap->blocks;
}

void WriteHeaps(std::ostream& stream, const std::array<ProcessLevels::Heap, ProcessLevels::kMostHeaps>& heaps) {
    for (const ProcessLevels::Heap& heap : heaps) {
        if (!heap.Module().empty())
            stream << std::string(heap.Module().begin(), heap.Module().end()) << ": " << heap.blocks << " blocks, ";
    }
}

}  // namespace

size_t ProcessLevels::HeapBlocks(std::wstring_view module) const {
    return CountIn(heaps, module);
}

size_t ProcessLevels::BlocksLeftBehind(std::wstring_view module) const {
    return CountIn(leftBehind, module);
}

// The order matters: the program's own blocks are read before the strings, JSON and vectors below
// allocate any. A program without counters gets zero blocks, and its left-behind entries stay
// empty.
ProcessLevels MeasureProcessLevels() {
    ProcessLevels levels;
    // First, before this measure makes anything.
    const HeapCounters* programCounters = FindHeapCounters(::GetModuleHandleW(nullptr));
    levels.heaps[0].blocks = programCounters ? programCounters->liveBlocks.load() : 0;
    for (size_t i = 0; programCounters && i < HeapCounters::kMostUnloadedModules && i < ProcessLevels::kMostHeaps;
         ++i) {
        const HeapCounters::LeftBehind& entry = programCounters->leftBehind[i];
        // At most 31 characters go into a zeroed array of 32, so the name keeps its terminator
        // even when it is cut.
        if (entry.taken)
            std::wcsncpy(levels.leftBehind[i].module.data(), entry.module, ProcessLevels::kModuleNameLength - 1);
        levels.leftBehind[i].blocks = entry.blocks;
    }
    ::GetModuleBaseNameW(::GetCurrentProcess(), nullptr, levels.heaps[0].module.data(),
                         ProcessLevels::kModuleNameLength);

    levels.browserPages = CountBrowserPages();  // Before the handles: it opens some for a while.
    levels.handles = CountHandles();
    levels.gdiObjects = CountGdiObjects();
    levels.windows = CountWindows();
    levels.threads = CountThreads();
    levels.childProcesses = CountChildProcesses();
    const std::vector<Module> modules = ListModules();
    levels.windowClasses = CountWindowClasses(modules);

    // The first place is the program's. It turns up in the module list as well and is skipped
    // there by its counters, as are modules that have none. Once the other 15 places are taken,
    // further modules are left out.
    auto heap = levels.heaps.begin() + 1;
    for (const Module& module : modules) {
        const HeapCounters* counters = FindHeapCounters(module.handle);
        if (!counters || counters == programCounters || heap == levels.heaps.end())
            continue;
        heap->blocks = counters->liveBlocks;
        module.name.copy(heap->module.data(), ProcessLevels::kModuleNameLength - 1);
        ++heap;
    }
    return levels;
}

// Everything else must match exactly, so fewer handles than before also fail, and so does a
// counted module that was loaded or unloaded in between. With 2 child processes before, 1 now is
// raised to 2 and passes, while 3 stays 3 and fails.
bool IsAtLevel(const ProcessLevels& now, const ProcessLevels& before) {
    ProcessLevels rest = now;
    rest.leftBehind = before.leftBehind;
    // A browser ends by itself once it has had no page for a while, and is started again only for a page that needs
    // it, so fewer child processes leak nothing.
    rest.childProcesses = std::max(now.childProcesses, before.childProcesses);
    return rest == before;
}

std::ostream& operator<<(std::ostream& stream, const ProcessLevels& levels) {
    stream << "{live: ";
    WriteHeaps(stream, levels.heaps);
    stream << "left behind: ";
    WriteHeaps(stream, levels.leftBehind);
    return stream << levels.handles << " handles, " << levels.gdiObjects << " drawing objects, " << levels.threads
                  << " threads, " << levels.windows << " windows, " << levels.windowClasses << " window classes, "
                  << levels.childProcesses << " child processes, " << levels.browserPages << " browser pages}";
}
