#include "base/scope_guard.h"
#include "runtime/app/application.h"
#include "runtime/app/installation.h"
#include "runtime/runtime_test_support.h"
#include "support/child_process.h"
#include "support/watchdog.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr DWORD kRefused = 1;  // The exit status of module_host.
constexpr char kStarted[] = "tools.start tools.ready reader.start image.start ";
constexpr char kStopped[] = "tools.shutdown image.stop reader.stop tools.stop ";

// A folder with the host and the module in it.
class StartUp : public testing::Test {
protected:
    StartUp() {
        Install(L"module_host.exe", m_folder / L"module_host.exe");
        Install(L"module_dll.dll", m_folder / L"module_dll.dll");
    }

    static void Install(const wchar_t* built, const fs::path& as) {
        fs::create_directories(as.parent_path());
        fs::copy_file(InstallationFolder() / built, as);
    }

    static void InstallRecordingSiblings(const fs::path& folder) {
        for (const wchar_t* name : {L"NQTools.dll", L"NQImage.dll", L"NQReader.dll"})
            Install(L"recording_sibling_dll.dll", folder / name);
    }

    void MakePortable() const { WriteWholeFile(m_folder / L"Portable.dat", ""); }

    [[nodiscard]] std::string RunHost(const std::wstring& arguments) const {
        ChildProcess host(m_folder / L"module_host.exe", L"module_dll.dll " + arguments);
        EXPECT_TRUE(host.Wait());
        return host.Output();
    }

    // Runs a host whose load must be refused, and answers the box.
    [[nodiscard]] std::pair<std::wstring, std::string> ReadCriticalErrorAndOutput() const {
        const SystemDialogsExpected dialogs;
        ChildProcess host(m_folder / L"module_host.exe", L"module_dll.dll 1");
        HWND box = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(box = ::FindWindowW(nullptr, L"Critical Error")); }));
        std::wstring texts;
        for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            wchar_t text[1000] = L"";
            ::SendMessageW(child, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
            texts += text;
        }
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(host.Wait(), kRefused);
        return {texts, host.Output()};
    }

    TemporaryFolder m_folder;
};

void Register(const std::wstring& key, const wchar_t* value, const std::wstring& text) {
    ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), value, REG_SZ, text.c_str(),
                      (text.size() + 1) * sizeof(wchar_t));
}

void UnregisterAll() {
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, LR"(Software\Talvex)");
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, LR"(Software\WOW6432Node\Talvex)");
}

const std::wstring kInstallations = LR"(Software\Talvex\Velorium\Installations)";
const std::wstring kInstallations32 = LR"(Software\WOW6432Node\Talvex\Velorium\Installations)";

TEST_F(StartUp, LoadsAndFreesTheRealSiblingsAgainAndAgain) {
    const TemporaryInstallation installation;
    ChildProcess host(installation / L"module_host.exe", L"module_dll.dll 10");
    EXPECT_EQ(host.Wait(), 0u) << host.Output();
}

TEST_F(StartUp, StopsTheSiblingsInOrderAtEveryUnload) {
    MakePortable();
    InstallRecordingSiblings(m_folder.Path());
    const std::string round = std::string(kStarted) + kStopped;
    EXPECT_EQ(RunHost(L"2"), round + round);
}

TEST_F(StartUp, LeavesTheSiblingsAloneWhenTheProcessExits) {
    MakePortable();
    InstallRecordingSiblings(m_folder.Path());
    EXPECT_EQ(RunHost(L"1 keep"), kStarted);
}

TEST_F(StartUp, FindsTheSiblingsInTheX64FolderOfARegisteredInstallation) {
    const TemporaryFolder elsewhere;
    InstallRecordingSiblings(elsewhere / L"x64");
    const ScopeGuard unregister(UnregisterAll);
    Register(kInstallations, L"", L"Main");
    Register(kInstallations + L"\\Main", L"Path", elsewhere.Path());
    EXPECT_THAT(RunHost(L"1"), testing::AllOf(HasSubstr("tools.ready"), HasSubstr(kStopped)));
}

TEST_F(StartUp, LeavesTheSearchToWindowsWithoutAnInstallation) {
    InstallRecordingSiblings(m_folder.Path());
    EXPECT_EQ(RunHost(L"1"), std::string(kStarted) + kStopped);
}

TEST_F(StartUp, RefusesToLoadWithoutAUsableToolsModule) {
    MakePortable();
    const auto [text, output] = ReadCriticalErrorAndOutput();
    EXPECT_THAT(text, HasSubstr((m_folder / L"module_dll.dll").wstring()));
    EXPECT_THAT(text, HasSubstr(L"Failed to load NQTools"));

    Install(L"NQReader.dll", m_folder / L"NQTools.dll");
    EXPECT_THAT(ReadCriticalErrorAndOutput().first, HasSubstr(L"Failed to load NQTools"));
}

TEST_F(StartUp, ShowsWhyTheProductInformationFailedAndStopsTheToolsModuleOnce) {
    MakePortable();
    InstallRecordingSiblings(m_folder.Path());
    WriteWholeFile(L"broken", "");
    const auto [text, output] = ReadCriticalErrorAndOutput();
    fs::remove(L"broken");
    EXPECT_THAT(text, HasSubstr(L"The product is broken"));
    EXPECT_EQ(output, "tools.start tools.shutdown tools.stop ");
}

TEST(Installation, IsTheFirstRegisteredOneThatHoldsAFolderOrElseTheDefault) {
    const ScopeGuard unregister(UnregisterAll);
    Register(kInstallations, L"", L"0 default");
    Register(kInstallations + L"\\0 default", L"Path", LR"(D:\Default\)");
    Register(kInstallations + L"\\1 empty", L"Path", L"");
    Register(kInstallations + L"\\2 short", L"Path", LR"(C:\A)");
    Register(kInstallations + L"\\3 long", L"Path", LR"(C:\A\B\)");
    Register(kInstallations32 + L"\\old", L"Path", LR"(C:\Old\)");

    const struct {
        const wchar_t *executable, *module, *wanted, *expected;
    } cases[] = {
        {LR"(c:\a\b\)", L"", L"", LR"(C:\A\)"},
        {LR"(E:\)", LR"(C:\A\Plugins\)", L"", LR"(C:\A\)"},
        {LR"(C:\AB\)", LR"(C:\AB\)", L"", LR"(D:\Default\)"},
        {LR"(C:\A\)", L"", L"3 long", LR"(C:\A\B\)"},
        {LR"(C:\A\)", L"", L"unknown", L""},
        {LR"(C:\A\)", LR"(C:\Old\X64\)", L"", LR"(C:\Old\)"},
    };
    for (const auto& [executable, module, wanted, expected] : cases)
        EXPECT_EQ(FindInstallation(executable, module, wanted).folder, expected) << executable;
}

class RecordingApp : public NQApp {
public:
    bool InitInstance() override {
        calls += "init ";
        return starts;
    }
    void Run() override {
        calls += "run ";
        SetExitCode(7);
    }
    bool ExitInstance() override {
        calls += "exit ";
        return NQApp::ExitInstance();
    }

    bool starts = true;
    std::string calls;
};

TEST(Application, RunsFromTheFirstAttachToTheLastDetachAndThenUnregistersItsClasses) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"Recorded";
    ASSERT_TRUE(::RegisterClassW(&windowClass));

    RecordingApp app;
    app.AddRegisteredWindowClass(L"Never registered");
    app.AddRegisteredWindowClass(L"Recorded");
    for (const DWORD reason : {DLL_PROCESS_ATTACH, DLL_PROCESS_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH})
        EXPECT_TRUE(app.DllMain(instance, reason, nullptr));
    EXPECT_EQ(app.calls, "init ");
    EXPECT_TRUE(app.GetArguments().GetAt(0).EndsWith(L"runtime_tests.exe"));

    app.DllMain(instance, DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(app.calls, "init exit ");
    EXPECT_FALSE(::GetClassInfoW(instance, L"Recorded", &windowClass));
}

TEST(Application, AnExecutableRunsOnlyAfterAGoodStart) {
    RecordingApp app;
    app.starts = false;
    EXPECT_EQ(app.MainCurrentModule(), 0);
    app.starts = true;
    EXPECT_EQ(app.MainCurrentModule(), 7);
    EXPECT_EQ(app.calls, "init exit init run exit ");
}

TEST(Application, SplitsTheCommandLineAtBlanksAndClosingQuotes) {
    const std::pair<const wchar_t*, std::vector<std::wstring>> cases[] = {
        {L"", {}},
        {L"a b  c", {L"a", L"b", L"c"}},
        {LR"("x y" z)", {L"x y", L"z"}},
        {LR"("")", {L""}},
        {LR"(ab"cd ef"gh)", {L"abcd ef", L"gh"}},
        {LR"(say \"hi there\")", {L"say", LR"(\"hi)", LR"(there\")"}},
        {LR"(\\"a b")", {LR"(\\a b)"}},
        {LR"("a b)", {L"a b"}},
        {L"a\tb", {L"a\tb"}},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(TextsOf(SplitCommandLine(line)), expected);
}

}  // namespace
