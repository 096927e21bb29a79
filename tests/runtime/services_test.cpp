#include <functional>
#include <thread>

#include "base/scope_guard.h"
#include "runtime/app/cpu_features.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/folders.h"
#include "runtime/app/images.h"
#include "runtime/app/log.h"
#include "runtime/app/os_functions.h"
#include "runtime/app/process_block.h"
#include "runtime/app/resources.h"
#include "runtime/app/settings.h"
#include "runtime/file/file_system.h"
#include "runtime/runtime_test_support.h"
#include "runtime/shell/message_box.h"
#include "support/fixed_clock.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;

// Whether the tools module is missing or only the service, each shortcut gives its neutral answer.
void ExpectEveryShortcutToBearAMissingService() {
    EXPECT_EQ(TranslateText(L"text"), L"text");
    EXPECT_EQ(NQFormatMatchCount(1), L"1 match");
    EXPECT_EQ(NQFormatMatchCount(0), L"0 matches");
    EXPECT_EQ(FindText(L"abc", L"b"), -1);
    EXPECT_EQ(Scale(12), 12);
    EXPECT_EQ(GetScaleFactor(), 1.0);
    EXPECT_EQ(GetThemeColor(NQThemeColor::Text), kColorBlack);
    EXPECT_FALSE(GetToolsSettingFlag(NQToolsFlag::ShowHelpTexts));
    EXPECT_EQ(GetToolsSettingString(L"a", L"b", L"c"), L"");
    EXPECT_EQ(ShowMessageBoxEx(L"Delete it?", L""), IDNO);
    EXPECT_FALSE(FolderExists(GetInstallationFolder()));
    EXPECT_TRUE(NQFileSystem::FileExists(GetModulePath(nullptr)));
    ShowMessageBox(L"Unseen", L"");
    DispatchPendingMessages();
    const NQTimedLogScope scope("Unheard");
    EXPECT_EQ(GetMainThreadMessageManager(NQCreate::IfMissing), nullptr);
    EXPECT_EQ(GetDateService(), nullptr);
    EXPECT_EQ(GetToolsLocks(), nullptr);
    EXPECT_EQ(GetSkin(), nullptr);
    EXPECT_EQ(GetListPainter(), nullptr);
    EXPECT_EQ(GetFocusManager(), nullptr);
}

TEST(Services, EveryShortcutBearsTheLackOfTheToolsModule) {
    const WithoutSiblings stopped;
    ASSERT_EQ(GetToolsInterface(), nullptr);
    ExpectEveryShortcutToBearAMissingService();
    EXPECT_EQ(GetToolsInterface(), nullptr);
}

TEST(Services, EveryShortcutBearsAServiceThatTheToolsModuleDoesNotGive) {
    ScriptedTools tools;
    for (int32_t service = 0; service < kToolsServiceCount; ++service)
        tools.WithholdService(static_cast<NQToolsService>(service));
    ExpectEveryShortcutToBearAMissingService();
    EXPECT_NE(GetToolsInterface(), nullptr);
}

// The logger, the values, the file system and the main-thread manager exist from the module's start; every other
// service is made by the first shortcut that needs it. Only reading the language for an image does not make it.
TEST(Services, EachShortcutAsksForItsServiceToBeMadeOnlyWhereItMayBeMissing) {
    ScriptedTools tools;
    tools.QueueBoxAnswer(IDYES);
    const struct {
        NQToolsService service;
        std::function<void()> use;
        bool creates;
    } cases[] = {
        {NQToolsService::Logger, [] { NQLog(L"Test", L"line"); }, false},
        {NQToolsService::Values, [] { std::ignore = GetThemeColor(NQThemeColor::Text); }, false},
        {NQToolsService::Strings, [] { std::ignore = FindText(L"abc", L"b"); }, true},
        {NQToolsService::Translator, [] { std::ignore = TranslateText(L"text"); }, true},
        {NQToolsService::Translator, [] { std::ignore = ResolveResourceFile(L"image:Logo", NQResourceKind::Art); },
         false},
        {NQToolsService::MainThread, [] { std::ignore = GetMainThreadMessageManager(); }, false},
        {NQToolsService::Dates, [] { std::ignore = GetDateService(); }, true},
        {NQToolsService::FileSystem, [] { std::ignore = FolderExists(GetInstallationFolder()); }, false},
        {NQToolsService::Locks, [] { std::ignore = GetToolsLocks(); }, true},
        {NQToolsService::UserInterface, [] { std::ignore = ShowMessageBoxEx(L"Delete it?", L""); }, true},
        {NQToolsService::UIManager, [] { std::ignore = Scale(12); }, true},
        {NQToolsService::Skin, [] { std::ignore = GetSkin(); }, true},
        {NQToolsService::ListPainter, [] { std::ignore = GetListPainter(); }, true},
    };
    for (const auto& [service, use, creates] : cases) {
        use();
        EXPECT_EQ(tools.WasAskedToCreate(service), creates) << static_cast<int32_t>(service);
    }
}

TEST(Services, SettingsAreStoredAndAMissingKeyGivesTheDefaults) {
    NQSettingsKey missing = OpenSettingsKey(L"Nowhere");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.SetInt(L"Number", 1));
    EXPECT_EQ(missing.GetInt(L"Number", 5), 5);
    EXPECT_EQ(missing.GetString(L"Text", L"default"), L"default");

    NQSettingsKey key = OpenSettingsKey(L"Somewhere", NQCreate::IfMissing);
    key.SetString(L"Text", L"stored");
    key.SetBinary(L"Bytes", "xyz", 3);
    EXPECT_EQ(OpenSettingsKey(L"Somewhere").GetString(L"Text"), L"stored");
    for (const char* before : {"", "something longer"}) {
        NQByteBuffer bytes = BufferOf(before);
        EXPECT_TRUE(key.GetBinary(L"Bytes", bytes));
        EXPECT_EQ(BytesOf(bytes), "xyz");
    }
}

TEST(Services, ASiblingWritesIntoAStringThroughTheAdapter) {
    NQString text = L"shared";
    const NQString copy = text;
    NQDllString adapter(text);
    adapter.GetBuffer(20, true)[0] = L'S';
    adapter.ReleaseBuffer();
    EXPECT_EQ(text, L"Shared");
    EXPECT_EQ(copy, L"shared");
    adapter.SetText(L"abcdef", 3);
    EXPECT_EQ(text, L"abc");
    adapter.SetText(nullptr, 3);
    EXPECT_EQ(text, L"");
}

TEST(Services, APictureThatDoesNotLoadGivesNoImage) {
    EXPECT_NE(CreateImage(), nullptr);
    EXPECT_EQ(LoadImageByName(LR"(C:\missing.png)"), nullptr);
}

TEST(Services, PumpingLeavesAQuitForTheThreadsOwnLoop) {
    ::PostQuitMessage(3);
    DispatchPendingMessages();
    MSG message;
    ASSERT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}

TEST(Log, AScopeFramesItsLinesWithItsTimeAndResult) {
    ScriptedTools tools;
    FixedClock clock;
    {
        const NQTimedLogScope plain("Plain");
        plain.Log("%s and %d", L"text", 4);
        clock.Advance(12900us);
    }
    NQTimedLogScope("Zero").SetResult(0);
    NQTimedLogScope("Quiet", kLogInstaller, NQTimedLogScope::Framing::Silent).Log("alone");
    EXPECT_THAT(LogOf(tools), ElementsAre(L"Plain: Start", L"Plain: text and 4", L"Plain: Finish (12 ms)",
                                          L"Zero: Start", L"Zero: Finish (result: 0) (0 ms)", L"Quiet: alone"));
}

TEST(ProcessBlock, IsFilledOnceAndSharedByName) {
    const NQString name = NQFormat(L"Talvex Process v1 (%d)", ::GetCurrentProcessId());
    const UniqueHandle mapping(::OpenFileMappingW(FILE_MAP_READ, FALSE, name));
    const UniqueResource<void*, ::UnmapViewOfFile> view(::MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0));
    ASSERT_TRUE(view);
    const auto& block = *static_cast<const NQProcessBlock*>(view.Get());

    const NQString installation = FolderText(InstallationFolder());
    EXPECT_EQ(installation + L"runtime_tests.exe", block.executablePath.text);
    for (const auto* folder : {&block.installationFolder, &block.dataBaseFolder, &block.moduleFolder})
        EXPECT_EQ(installation, folder->text);
    EXPECT_EQ(installation + L"Application Data\\", block.appDataFolder.text);
    EXPECT_EQ(std::tuple(block.filled, block.portable, block.settingsRootKey, block.allOnes, block.layoutMark),
              std::tuple(1, 1, int64_t{static_cast<int32_t>(0x80000001)}, -1, 99));

    EXPECT_TRUE(IsUserInterfaceThread());
    std::thread([] { EXPECT_FALSE(IsUserInterfaceThread()); }).join();
}

TEST(ProcessBlock, AnotherModuleSeesAStoredFolderCutToTheField) {
    using enum NQSharedMemory::FolderFields;
    const NQString installation = GetInstallationFolder();
    const ScopeGuard restore([&] { GetProcessBlock().StoreInstallationFolder(installation, All); });
    NQSharedMemory other;
    ASSERT_TRUE(other.Open());
    EXPECT_FALSE(other.IsCreator());

    const NQString longFolder(L"C:\\" + std::wstring(300, L'x'));
    other.StoreInstallationFolder(longFolder, All, NQSharedMemory::Storer::CreatorOnly);
    EXPECT_EQ(GetInstallationFolder(), installation);
    other.StoreInstallationFolder(longFolder, InstallationOnly);
    EXPECT_EQ(GetProcessBlock().GetPath(&NQProcessBlock::installationFolder), longFolder.Left(259));
    EXPECT_EQ(GetDataFolder(), installation + L"Data\\");
}

TEST(Folders, TheTempFolderIsTheUsersChoiceWhenThatCanBeUsed) {
    constexpr wchar_t kSetting[] = L"File Location - Temp Location";
    const TemporaryFolder chosen;
    WriteWholeFile(chosen / L"file", "");
    const NQString fallback = GetInstallationFolder() + LR"(Application Data\Talvex\Generic\Temp\)";
    const struct {
        NQString setting, folder;
        bool forgotten;
    } cases[] = {
        {L"", fallback, false},
        {L"/", fallback, false},
        {PathText(chosen.Path()), FolderText(chosen / L"Talvex"), false},
        {PathText(chosen / L"file"), fallback, true},
    };
    NQSettingsKey properties = OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing);
    for (const auto& [setting, folder, forgotten] : cases) {
        properties.SetString(kSetting, setting);
        EXPECT_EQ(GetTempFolder(), folder);
        EXPECT_TRUE(FolderExists(folder));
        EXPECT_EQ(properties.GetString(kSetting, L"gone"), forgotten ? NQString(L"gone") : setting);
    }
    EXPECT_TRUE(GetSystemAppDataFolder().EndsWith(L"\\Roaming\\"));
}

TEST(Resources, FoldersComeFirstThenExtensionsThenTheLanguage) {
    const fs::path data = InstallationFolder() / L"Data";
    std::vector<fs::path> written;
    const ScopeGuard removeWritten([&] {
        for (const fs::path& file : written)
            fs::remove(file);
    });
    const auto write = [&](const wchar_t* file) {
        written.push_back(data / file);
        WriteWholeFile(written.back(), "");
        return PathText(written.back());
    };
    EXPECT_EQ(ResolveResourceFile(L"image:Probe", NQResourceKind::Art), L"");

    // Each file outranks all those before it.
    for (const wchar_t* file :
         {L"Default Art/Probe.tif", L"Default Art/Probe - English.gif", L"Default Art/Probe.jpg",
          L"Default Art/Probe - English.jpg", L"Default Art/Probe.png", L"Custom Art/Probe.bmp"}) {
        const NQString path = write(file);
        EXPECT_EQ(ResolveResourceFile(L"image:Probe", NQResourceKind::Art), path);
    }
    EXPECT_EQ(ResolveResourceFile(L"Image:Probe", NQResourceKind::Art), L"");
    EXPECT_EQ(ResolveResourceFile(L"Probe.png", static_cast<NQResourceKind>(5)), L"");

    for (const wchar_t* file : {L"Default Webpages/English/probe.html", L"Custom Webpages/English/probe.html"}) {
        const NQString path = write(file);
        EXPECT_EQ(ResolveResourceFile(L"probe.html", NQResourceKind::WebPage), path);
    }
}

TEST(OsFunctions, AreLookedUpByNameAndNullWhenMissing) {
    EXPECT_EQ(NQKernel32Functions().cancelSynchronousIo, &::CancelSynchronousIo);
    EXPECT_EQ(NQUser32Functions().registerTouchWindow, &::RegisterTouchWindow);

    ScriptedTools tools;
    NQModuleHandle module;
    ASSERT_TRUE(NQLoadLibrary(module, L"kernel32.dll"));
    EXPECT_EQ(NQGetProcAddress(module, L"NoSuchFunction"), nullptr);
    EXPECT_FALSE(NQLoadLibrary(module, L"absent.dll", kLoadLogFailure));
    EXPECT_EQ(NQGetProcAddress(module, L"Sleep"), nullptr);
    EXPECT_THAT(LogOf(tools), ElementsAre(L"NQLoadLibrary: Loading absent.dll failed, error: 126"));
}

TEST(CpuFeatures, WideRegistersCountOnlyWhenWindowsSavesThem) {
    constexpr uint32_t kEveryX64 = kCpuMmx | kCpuSse | kCpuSse2 | kCpuLongMode;
    EXPECT_EQ(GetCpuFeatures() & (kEveryX64 | 1), kEveryX64);
    EXPECT_EQ((GetCpuFeatures() & kCpuAvx2) != 0, __builtin_cpu_supports("avx2") != 0);

    NQCpuReport report{.vendor{}, .basic{.ecx = 3u << 27}, .structured{.ebx = 1u << 5}, .extended{}, .savedState = 7};
    EXPECT_EQ(DecodeCpuFeatures(report), kCpuAvx | kCpuAvx2);
    report.savedState = 3;
    EXPECT_EQ(DecodeCpuFeatures(report), 0u);

    report.basic.eax = 0x106C2;  // Family 6, model 0x1C.
    EXPECT_EQ(DecodeCpuFeatures(report), 0u);
    std::memcpy(&report.vendor.ebx, "Genu", 4);
    EXPECT_EQ(DecodeCpuFeatures(report), kCpuInOrder);
}

}  // namespace
