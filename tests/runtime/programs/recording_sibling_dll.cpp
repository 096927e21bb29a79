// Stands for any of the three siblings. It offers nothing, and prints each call that it gets.

#include <cstdio>

#include "nq/image.h"
#include "nq/reader.h"
#include "nq/tools.h"

namespace {

void Record(const char* call) {
    std::printf("%s ", call);
    std::fflush(stdout);
}

class Tools final : public INQTools, public INQValues {
public:
    void Start(bool, HINSTANCE) override { Record("tools.start"); }
    void Stop(bool, HINSTANCE) override { Record("tools.stop"); }
    void OnStartupComplete() override { Record("tools.ready"); }
    void OnApplicationShutdown(HINSTANCE) override { Record("tools.shutdown"); }
    void OnInstallationFolderStored() override {}
    INQValues* GetValues(NQCreate) override { return this; }

    // Fails while the current folder holds a file named "broken".
    bool LoadProductInformation(const wchar_t*, BSTR* error) override {
        *error = ::SysAllocString(L"The product is broken");
        return ::GetFileAttributesW(L"broken") == INVALID_FILE_ATTRIBUTES;
    }

    NQLogger* GetLogger(NQCreate) override { return nullptr; }
    INQStringService* GetStringService(NQCreate) override { return nullptr; }
    INQTranslator* GetTranslator(NQCreate) override { return nullptr; }
    IMainThreadMessageManager* GetMainThreadMessageManager(NQCreate) override { return nullptr; }
    INQDateService* GetDateService(NQCreate) override { return nullptr; }
    INQFileSystemService* GetFileSystemService(NQCreate) override { return nullptr; }
    INQToolsLocks* GetLocks(NQCreate) override { return nullptr; }
    INQUserInterface* GetUserInterface(NQCreate) override { return nullptr; }
    INQUIManager* GetUIManager(NQCreate) override { return nullptr; }
    INQSkin* GetSkin(NQCreate) override { return nullptr; }
    INQListPainter* GetListPainter(NQCreate) override { return nullptr; }
    INQWindowList* GetTopLevelWindows() override { return nullptr; }
    INQSettingsKey* OpenSettingsKey(const wchar_t*, NQCreate) override { return nullptr; }
    INQGzipDecoder* CreateGzipDecoder() override { return nullptr; }
    INQArchiveExtractor* CreateArchiveExtractor() override { return nullptr; }
    BSTR GetProductName() override { return nullptr; }
    BSTR GetPlayerName() override { return nullptr; }
    BSTR GetDataFolder() override { return nullptr; }
    BSTR GetString(const wchar_t*, const wchar_t*, const wchar_t*) override { return nullptr; }
    BSTR GetPackageDigest(const wchar_t*, const wchar_t*, const wchar_t*) override { return nullptr; }
    NQColor GetColor(NQThemeColor, const wchar_t*) override { return kColorBlack; }
    bool GetFlag(NQToolsFlag) override { return false; }
} g_tools;

class ImageApp final : public INQImageApp {
public:
    void Start(bool) override { Record("image.start"); }
    void Stop(bool) override { Record("image.stop"); }
    INQImage* CreateImage() override { return nullptr; }
    INQPaintingServices* GetPaintingServices() override { return nullptr; }
    INQSurfacePool* GetSurfacePool() override { return nullptr; }
    void SetScaleFactor(double) override {}
} g_imageApp;

}  // namespace

extern "C" __declspec(dllexport) INQTools* GetNQToolsDLL(int32_t version) {
    return version == kToolsInterfaceVersion ? &g_tools : nullptr;
}

extern "C" __declspec(dllexport) INQImageApp* GetNQImageAppDLL() {
    return &g_imageApp;
}

extern "C" __declspec(dllexport) void NQReaderInitialize(bool) {
    Record("reader.start");
}

extern "C" __declspec(dllexport) void NQReaderUninitialize(bool) {
    Record("reader.stop");
}
