// How soon the player ends when the listener closes it while one of the slowest scripts runs, in a 1920 x 1080 window
// at the highest quality, or while a picture that takes long is being loaded. Each script is written into the
// installation's scripts folder and chosen as the mode.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/unique_handle.h"
#include "player/app/player_window.h"
#include "runtime/app/application.h"
#include "runtime/app/images.h"
#include "silent_server.h"
#include "support/player_window_search.h"

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kWorking{5};  // From the window's showing: the script is loaded and at its work.
constexpr std::chrono::seconds kPatience{60};
constexpr const wchar_t* kHighestQualityCommand = L"1015";

struct Case {
    const char* title;
    std::string components;
    std::chrono::milliseconds working = kWorking;
};

// The first paint comes about a second after the window shows; a picture's load begins in it, and lasts seconds.
constexpr std::chrono::milliseconds kLoading{1500};
constexpr char kImage[] = "63B96C06-29A4-4de2-9A9D-9F3E08F8C014";
constexpr wchar_t kWidePicture[] = L"Closing Wide.png";

std::string Component(const char* guid, const std::string& properties) {
    return std::string("<Component GUID=\"") + guid + "\"><Properties>" + properties + "</Properties></Component>";
}

// Statements that each carry a value on, from one to the next and from pixel to pixel, then move the pixel by it.
std::string LongEquation(int statements, int variant) {
    std::string text;
    for (int statement = 1; statement < statements; ++statement)
        text += "t=t*0.9999+d*0.000" + std::to_string(variant + 1) + ";";
    return text + "d=d*(0.99+t*0.01);r=r+t*0.01";
}

std::string FourWarps() {
    std::string warps;
    for (int warp = 0; warp < 4; ++warp)
        warps += (warp ? "|" : "") + LongEquation(60, warp);
    return warps;
}

std::vector<Case> Cases(const SilentServer& server) {
    const std::wstring silent = server.AddressOf(L"/closing.png");
    const std::string address(silent.begin(), silent.end());
    return {
        {"Transform, 3,000 statements",
         Component("EB13A0B7-0B36-4bea-B95A-92ED8FEA86CD",
                   "<TransformEquation>" + LongEquation(3000, 0) + "</TransformEquation>")},
        {"Super Transform, 4 warps of 60, c=1",
         Component("DCE4B5AB-25A0-432f-B4A2-8E91B9FD1060", "<TransformEquation>" + FourWarps() +
                                                               "</TransformEquation><TransformChangeEquation>c=1"
                                                               "</TransformChangeEquation>")},
        {"Dynamic Transform, 3,000 statements",
         Component("91A53739-48CC-425c-89EB-0DB399261FD9",
                   "<PixelEquation>" + LongEquation(3000, 0) + "</PixelEquation>")},
        {"Blob Oscilloscope, radii 1000", Component("2657C682-8576-4bd3-8EBB-60B01409FF14",
                                                    "<BaseRadius>1000</BaseRadius><MaxDeltaRadius>1000"
                                                    "</MaxDeltaRadius>")},
        {"Super-Scope, n=1e9 at random",
         Component("D6CC94F2-998C-40ee-A29E-D9CBED46A145",
                   "<ScopeEquation>n=1000000000|x=rand(2)-1;y=rand(2)-1</ScopeEquation>")},
        {"Image, while a 16384 x 4096 PNG loads", Component(kImage, "<ImageFile>Closing Wide.png</ImageFile>"),
         kLoading},
        {"Image, while an address that never answers loads",
         Component(kImage, "<ImageFile>" + address + "</ImageFile>"), kLoading},
    };
}

fs::path ThisFolder() {
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// Milliseconds from the close to the end of the process; nothing when it does not end.
std::optional<double> CloseWhileWorking(const std::wstring& mode, std::chrono::milliseconds working) {
    std::wstring commandLine = L"\"" + (ThisFolder() / L"player.exe").wstring() + L"\" --vis 2d --mode \"" + mode +
                               L"\" --size 1920x1080 --command " + kHighestQualityCommand;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                          &startup, &started))
        return std::nullopt;
    const UniqueHandle process{started.hProcess};
    const UniqueHandle thread{started.hThread};

    HWND window = nullptr;
    const auto showing = std::chrono::steady_clock::now() + kPatience;
    while (!(window = FindPlayerWindow(started.dwProcessId)) && std::chrono::steady_clock::now() < showing)
        ::Sleep(50);
    std::optional<double> milliseconds;
    if (window) {
        ::Sleep(static_cast<DWORD>(working.count()));
        const auto closed = std::chrono::steady_clock::now();
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(process.Get(), static_cast<DWORD>(std::chrono::milliseconds(kPatience).count())) ==
            WAIT_OBJECT_0)
            milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - closed).count();
    }
    if (!milliseconds && ::TerminateProcess(process.Get(), EXIT_FAILURE))
        ::WaitForSingleObject(process.Get(), INFINITE);
    return milliseconds;
}

}  // namespace

// As many pixels as the image module decodes, in bands of colour that a PNG packs well.
void WriteWidePicture(const fs::path& path) {
    constexpr NQSize kSize{16384, 4096};
    const NQOwned<INQImage> picture = CreateImage();
    if (!picture || !picture->Create(kSize.cx, kSize.cy))
        return;
    uint32_t* pixel = picture->GetBits();
    for (int y = 0; y < kSize.cy; ++y) {
        for (int x = 0; x < kSize.cx; ++x)
            *pixel++ = 0xFF000000 | static_cast<uint32_t>(x / 64 % 256) << 8 | static_cast<uint32_t>(y / 16 % 256);
    }
    picture->Save(path.c_str(), 100);
}

int wmain() {
    const fs::path scripts = ThisFolder() / L"Visualizations" / L"Vis Kelmor";
    if (!GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr))
        return 1;
    WriteWidePicture(scripts / L"Images" / kWidePicture);
    const SilentServer server;
    std::printf("%-44s %12s\n", "ms from the close to the end", "quality 5");
    int serial = 0;
    for (const Case& test : Cases(server)) {
        const std::wstring mode = L"Closing " + std::to_wstring(++serial);
        std::ofstream(scripts / (mode + L".wzv"), std::ios::binary)
            << "<WZV Version=\"1.0\">" << test.components << "</WZV>";
        const std::optional<double> milliseconds = CloseWhileWorking(mode, test.working);
        if (milliseconds)
            std::printf("%-44s %12.0f\n", test.title, *milliseconds);
        else
            std::printf("%-44s %12s\n", test.title, "no end");
        std::fflush(stdout);
    }
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return 0;
}
