/*
 * Gives web view tests a visible frame window and a hold on the real browser process. The browser
 * is found through the process id in the NQWebBrowserProcess singleton, so killing it or reading
 * its command line concerns whichever process the singleton names at that moment. Colours are
 * taken from the screen, not from the view, so whatever covers the frame at that point is what
 * gets compared.
 */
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
bool TryReadFrom(HANDLE process, const T* address, T& value) {
    return address && ::ReadProcessMemory(process, address, &value, sizeof(value), nullptr);
}

// Compares the three low bytes one by one and ignores the top byte. Against 0xFF0000, 0xF80300
// differs by 7 and 3 and passes, while 0xF60000 differs by 9 and fails.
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

// Under Wine a new process fills in its own parameters as it starts: just after the launch they can still be missing,
// or be there in length only.
std::wstring WebTest::ReadBrowserCommandLine() {
    const UniqueHandle process = OpenBrowserProcess();
    const auto query = FindExport<decltype(::NtQueryInformationProcess)>(::GetModuleHandleW(L"ntdll.dll"),
                                                                         "NtQueryInformationProcess");
    std::wstring text;
    const auto read = [&] {
        PROCESS_BASIC_INFORMATION basics{};
        PEB environment{};
        RTL_USER_PROCESS_PARAMETERS parameters{};
        // Each read yields the address for the next one: the process information leads to the PEB,
        // and the PEB to the parameters.
        if (query(process.Get(), ProcessBasicInformation, &basics, sizeof(basics), nullptr) != 0 ||
            !TryReadFrom(process.Get(), basics.PebBaseAddress, environment) ||
            !TryReadFrom(process.Get(), environment.ProcessParameters, parameters) || !parameters.CommandLine.Length)
            return false;
        // Length counts bytes, so 20 bytes make 10 characters. A zero found among them afterwards
        // means the text was not there yet.
        text.assign(parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
        return ::ReadProcessMemory(process.Get(), parameters.CommandLine.Buffer, text.data(),
                                   parameters.CommandLine.Length, nullptr) &&
               text.find(L'\0') == std::wstring::npos;
    };
    // A failed last attempt can leave zeros in the text, so a timeout gives an empty string
    // instead.
    if (!WaitUntil(read))
        text.clear();
    return text;
}

void WebTest::ChooseEngine(const wchar_t* engine) {
    OpenSettingsKey(kPropertiesKey).SetString(L"Web Browser - WebView Engine", engine);
}

testing::AssertionResult WebTest::AwaitColor(POINT point, uint32_t color) const {
    uint32_t seen = 0;
    // The last colour seen is kept outside the lambda for the failure message.
    if (PumpUntil([&] {
            seen = Capture::OfScreen({point.x, point.y, point.x + 1, point.y + 1}).At(0, 0);
            return AreAlike(seen, color);
        }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the colour is " << std::hex << seen;
}
