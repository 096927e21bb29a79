// The entries of NQTools.dll.

#include <array>
#include <atomic>

#include "common/started_services.h"
#include "nq/tools.h"
#include "nq/tools_test_control.h"
#include "tools/archive.h"
#include "tools/gzip.h"
#include "tools/logger.h"
#include "tools/main_thread.h"
#include "tools/product.h"
#include "tools/settings_store.h"
#include "tools/skin/skin.h"
#include "tools/skin/studio.h"
#include "tools/string_service.h"
#include "tools/system_services.h"
#include "tools/ui_manager.h"
#include "tools/user_interface.h"
#include "tools/window_list.h"

namespace {

// Made when it is missing.
std::wstring PrepareDataFolder() {
    // The path ends in a backslash, so file names can be appended as they are. The result of
    // CreateDirectoryW is ignored, since it also fails when the folder exists.
    std::wstring folder = ThisModuleFolder() + L"Data\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// All of them are cheap to make, so all exist from the start. A getter only notes its `create` argument, for tests.
struct Services final : INQToolsTestControl {
    void SetObserver(INQToolsObserver* newObserver) override { observer.Set(newObserver); }
    void SetScaleFactor(double factor) override {
        uiManager.GetDisplayScaler()->SetScaleFactor(factor);
        // Images are told only when the studio has them, and they get the factor that the studio's
        // scaler reports, not the argument.
        if (const ImageModule& images = studio.Images())
            images->SetScaleFactor(studio.Scaler().GetScaleFactor());
    }
    bool CancelWaitMessages() override { return userInterface.CancelWaitMessages(); }
    void ClearSettings() override {
        settings.Change([](SettingKeys& keys) { keys.clear(); });
    }
    void ForgetQuit() override { uiManager.GetMessagePump()->ForgetQuit(); }
    void WithholdService(NQToolsService service, bool withheld) override {
        requests[static_cast<size_t>(service)].withheld = withheld;
    }
    // Tells about the latest request only. After one with IfMissing and then one with No, the
    // answer is false.
    bool WasAskedToCreate(NQToolsService service) override {
        return requests[static_cast<size_t>(service)].create == NQCreate::IfMissing;
    }

    // Notes the request, which may come from any thread, and answers whether the service may be handed out.
    bool Request(NQToolsService service, NQCreate create) {
        // The request is noted before the withheld flag is looked at, so a test also sees requests
        // that were refused.
        Requests& request = requests[static_cast<size_t>(service)];
        request.create = create;
        return !request.withheld;
    }

    // Both fields are atomic because getters may run on any thread while a test reads or sets
    // them. They answer separate questions, so they need no common lock.
    struct Requests {
        std::atomic<NQCreate> create = NQCreate::No;
        std::atomic<bool> withheld = false;
    };
    // Indexed by the value of NQToolsService, so each value passed in must be below
    // kToolsServiceCount.
    std::array<Requests, kToolsServiceCount> requests;

    // Members are made in the order of declaration and destroyed in reverse, and many hold
    // references to earlier ones. The folder must exist before the log and the settings get their
    // paths, the logger needs the observer slot, and the settings need the locks and the logger.
    // Keep a new member below everything that it uses.
    const std::wstring dataFolder = PrepareDataFolder();
    ObserverSlot observer;
    Logger logger{dataFolder + L"Log.txt", observer};
    NamedLocks locks;
    SettingsStore settings{dataFolder + L"Settings.json", locks, logger};
    ProductValues values{settings};
    StringService strings;
    EnglishTranslator translator;
    DateService dates;
    FileSystemService fileSystem;
    MainThreadManager mainThread;
    UserInterface userInterface{observer};
    UIManager uiManager;
    WindowList topLevelWindows;
    // Borrows the scaler that uiManager owns, so it must stay below uiManager. The skin and the
    // list painter borrow the studio in turn.
    Studio studio{*uiManager.GetDisplayScaler()};
    Skin skin{studio};
    ListPainter listPainter{studio};
};

// constinit rules out any initialisation at run time, so this object is ready before other globals
// are constructed. Users must expect null from Get.
constinit StartedServices<Services> g_services;

// The member pointer picks the service and also fixes the type. GetLogger passes
// &Services::logger, so Service is Logger and the result converts to NQLogger*. Null means that
// there are no services or that a test withholds this one; without services the request is not
// noted either.
template <class Service>
Service* GetService(NQToolsService service, NQCreate create, Service Services::*member) {
    Services* services = g_services.Get();
    return services && services->Request(service, create) ? &(services->*member) : nullptr;
}

class Tools final : public INQTools {
public:
    // Both arguments are ignored; the services depend only on the calls to Start and Stop.
    void Start(bool, HINSTANCE) override { g_services.Start(); }
    void Stop(bool, HINSTANCE) override { g_services.Stop(); }
    // Nothing here depends on these moments.
    void OnStartupComplete() override {}
    void OnApplicationShutdown(HINSTANCE) override {}
    void OnInstallationFolderStored() override {}

    NQLogger* GetLogger(NQCreate create) override {
        return GetService(NQToolsService::Logger, create, &Services::logger);
    }
    INQValues* GetValues(NQCreate create) override {
        return GetService(NQToolsService::Values, create, &Services::values);
    }
    INQStringService* GetStringService(NQCreate create) override {
        return GetService(NQToolsService::Strings, create, &Services::strings);
    }
    INQTranslator* GetTranslator(NQCreate create) override {
        return GetService(NQToolsService::Translator, create, &Services::translator);
    }
    IMainThreadMessageManager* GetMainThreadMessageManager(NQCreate create) override {
        return GetService(NQToolsService::MainThread, create, &Services::mainThread);
    }
    INQDateService* GetDateService(NQCreate create) override {
        return GetService(NQToolsService::Dates, create, &Services::dates);
    }
    INQFileSystemService* GetFileSystemService(NQCreate create) override {
        return GetService(NQToolsService::FileSystem, create, &Services::fileSystem);
    }
    INQToolsLocks* GetLocks(NQCreate create) override {
        return GetService(NQToolsService::Locks, create, &Services::locks);
    }
    INQUserInterface* GetUserInterface(NQCreate create) override {
        return GetService(NQToolsService::UserInterface, create, &Services::userInterface);
    }
    INQUIManager* GetUIManager(NQCreate create) override {
        return GetService(NQToolsService::UIManager, create, &Services::uiManager);
    }
    INQSkin* GetSkin(NQCreate create) override { return GetService(NQToolsService::Skin, create, &Services::skin); }
    INQListPainter* GetListPainter(NQCreate create) override {
        return GetService(NQToolsService::ListPainter, create, &Services::listPainter);
    }
    // Has no NQToolsService number, so a request for it is neither noted nor can it be withheld.
    INQWindowList* GetTopLevelWindows() override { return g_services.Get(&Services::topLevelWindows); }

    // Here `create` concerns the key and not the store, so it goes on to OpenKey instead of being
    // noted. The caller owns the key and ends it with Delete.
    INQSettingsKey* OpenSettingsKey(const wchar_t* path, NQCreate create) override {
        SettingsStore* settings = g_services.Get(&Services::settings);
        return settings ? settings->OpenKey(TextOf(path), create) : nullptr;
    }
    // Each call makes a new object, which belongs to the caller and goes away through its Delete.
    // This works without started services.
    INQGzipDecoder* CreateGzipDecoder() override { return new GzipDecoder; }
    INQArchiveExtractor* CreateArchiveExtractor() override { return new TarExtractor; }
};

constinit Tools g_tools;

}  // namespace

// Only an exact match of the version is accepted, since the caller relies on the layout of the
// interface. The object is static, so the caller must not free it.
extern "C" __declspec(dllexport) INQTools* GetNQToolsDLL(int32_t version) {
    return version == kToolsInterfaceVersion ? &g_tools : nullptr;
}

// Gives the Services object itself, so the pointer must not be used once the services have
// stopped.
extern "C" __declspec(dllexport) INQToolsTestControl* GetNQToolsTestControl() {
    return g_services.Get();
}
