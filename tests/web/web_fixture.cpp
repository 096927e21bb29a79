#include "web/web_fixture.h"

#include <winternl.h>

#include "runtime/app/settings.h"
#include "support/capture.h"
#include "support/pump.h"
#include "web/view/browser_process.h"

namespace {

constexpr int kColorTolerance = 8;

UniqueHandle OpenBrowserProcess() {
    return UniqueHandle(::OpenProcess(PROCESS_ALL_ACCESS, FALSE, NQWebBrowserProcess::Get().GetProcessId()));
}

template <class T>
T ReadFrom(HANDLE process, const T* address) {
    T value{};
    EXPECT_TRUE(::ReadProcessMemory(process, address, &value, sizeof(value), nullptr));
    return value;
}

bool AreAlike(uint32_t a, uint32_t b) {
    return std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
        return std::abs(static_cast<uint8_t>(a >> shift) - static_cast<uint8_t>(b >> shift)) <= kColorTolerance;
    });
}

}  // namespace

WebTest::WebTest()
    : m_frame(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | SS_NOTIFY, 0, 0, 1280, 800,
                                nullptr, nullptr, nullptr, nullptr)) {
    m_tools.ClearSettings();
}

void WebTest::KillBrowser() {
    if (const UniqueHandle process = OpenBrowserProcess()) {
        ::TerminateProcess(process.Get(), EXIT_FAILURE);
        ::WaitForSingleObject(process.Get(), INFINITE);
    }
}

std::wstring WebTest::ReadBrowserCommandLine() {
    const UniqueHandle process = OpenBrowserProcess();
    const auto query = FindExport<decltype(::NtQueryInformationProcess)>(::GetModuleHandleW(L"ntdll.dll"),
                                                                         "NtQueryInformationProcess");
    PROCESS_BASIC_INFORMATION basics{};
    query(process.Get(), ProcessBasicInformation, &basics, sizeof(basics), nullptr);
    const PEB environment = ReadFrom(process.Get(), basics.PebBaseAddress);
    const UNICODE_STRING commandLine = ReadFrom(process.Get(), environment.ProcessParameters).CommandLine;
    std::wstring text(commandLine.Length / sizeof(wchar_t), L'\0');
    ::ReadProcessMemory(process.Get(), commandLine.Buffer, text.data(), commandLine.Length, nullptr);
    return text;
}

void WebTest::ChooseEngine(const wchar_t* engine) {
    OpenSettingsKey(kPropertiesKey).SetString(L"Web Browser - WebView Engine", engine);
}

testing::AssertionResult WebTest::AwaitColor(POINT point, uint32_t color) const {
    uint32_t seen = 0;
    if (PumpUntil([&] {
            seen = Capture::OfScreen({point.x, point.y, point.x + 1, point.y + 1}).At(0, 0);
            return AreAlike(seen, color);
        }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the colour is " << std::hex << seen;
}
