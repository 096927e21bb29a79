#pragma once

#include <cstdint>

#include "nq/color.h"
#include "nq/module_boundary.h"
#include "nq/theme.h"
#include "nq/win32.h"

// The tools module: the hub of the product's services. Texts come back as BSTRs that the caller frees. The services in
// this file may be used on any thread.

class INQListPainter;
class INQSkin;
class INQStringService;
class INQUIManager;
class INQUserInterface;
class INQWindowList;
struct NQFormatArg;

enum NQLogChannel : uint32_t { kLogFramework = 1, kLogInstaller = 64 };

class NQLogger {
public:
    virtual void Log(uint32_t channels, const wchar_t* category, const wchar_t* format, const NQFormatArg* const* args,
                     int32_t count) = 0;
    virtual void LogNarrow(uint32_t channels, const char* category, const char* format, const NQFormatArg* const* args,
                           int32_t count) = 0;

protected:
    ~NQLogger() = default;
};

// One key of the settings store.
class INQSettingsKey {
public:
    virtual void Delete() = 0;
    // Makes sure that the key exists in the store, before values are written.
    virtual void Prepare() = 0;

    virtual BSTR GetString(const wchar_t* name, const wchar_t* defaultValue) = 0;
    virtual int32_t GetInt(const wchar_t* name, int32_t defaultValue) = 0;
    // False when there is no such value.
    virtual bool GetBinary(const wchar_t* name, INQDllBuffer& bytes) = 0;
    virtual bool SetString(const wchar_t* name, const wchar_t* value) = 0;
    virtual bool SetInt(const wchar_t* name, int32_t value) = 0;
    virtual bool SetBinary(const wchar_t* name, const void* bytes, int32_t count) = 0;

    virtual void DeleteValue(const wchar_t* name) = 0;
    virtual void ClearValues() = 0;
    // Null past the last subkey.
    virtual BSTR GetSubKeyName(int32_t index) = 0;
    virtual void DeleteSubKey(const wchar_t* name) = 0;

protected:
    ~INQSettingsKey() = default;
};

constexpr wchar_t kPropertiesKey[] = L"Properties";
constexpr wchar_t kDependenciesKey[] = L"Dependencies";

// Where a package comes from is stored under this key, in a subkey named as its archive: "chromium64_v20.tar.xz".
constexpr wchar_t kPackagesKey[] = L"Packages";
constexpr wchar_t kPackageAddressValue[] = L"Address";
constexpr wchar_t kPackageDigestValue[] = L"SHA-256";

// The product's numbered yes-or-no settings.
enum class NQToolsFlag : int32_t { ShowHelpTexts = 18, ListStateImages = 71 };

// Facts about the product, and its theme.
class INQValues {
public:
    // On failure `error` receives the reason.
    virtual bool LoadProductInformation(const wchar_t* productName, BSTR* error) = 0;
    virtual BSTR GetProductName() = 0;
    // The name under which the user plays.
    virtual BSTR GetPlayerName() = 0;
    // May be empty.
    virtual BSTR GetDataFolder() = 0;
    // Where a package is downloaded from, and its SHA-256 in 64 hexadecimal digits; empty when unknown.
    virtual BSTR GetString(const wchar_t* package, const wchar_t* version, const wchar_t* extension) = 0;
    virtual BSTR GetPackageDigest(const wchar_t* package, const wchar_t* version, const wchar_t* extension) = 0;
    virtual NQColor GetColor(NQThemeColor id, const wchar_t* section = nullptr) = 0;
    virtual bool GetFlag(NQToolsFlag flag) = 0;

protected:
    ~INQValues() = default;
};

class INQTranslator {
public:
    virtual void Translate(INQDllString& text) = 0;
    virtual BSTR GetLanguageName() = 0;

protected:
    ~INQTranslator() = default;
};

class IMainThreadMessageManagerCallback {
public:
    virtual bool OnMainThreadMessage(int32_t id, intptr_t parameter) = 0;

protected:
    ~IMainThreadMessageManagerCallback() = default;
};

// Runs calls on the user-interface thread.
class IMainThreadMessageManager {
public:
    // Never blocks.
    virtual bool Post(IMainThreadMessageManagerCallback* callback, int32_t id, intptr_t parameter) = 0;
    virtual bool DropPending(IMainThreadMessageManagerCallback* callback) = 0;
    // The callback's thread has ended; nothing more is delivered to it.
    virtual void Finished(IMainThreadMessageManagerCallback* callback) = 0;

protected:
    ~IMainThreadMessageManager() = default;
};

// Dates are days since 30 December 1899.
class INQDateService {
public:
    // Reads an HTTP date; 0.0 when it cannot.
    virtual double ParseDate(const wchar_t* text) = 0;
    // Of standard time, without the daylight hour.
    virtual double GetLocalOffsetDays() = 0;

protected:
    ~INQDateService() = default;
};

class INQFileSystemService {
public:
    virtual bool CanCreate(const wchar_t* path) = 0;
    // A file, a folder, or a search pattern inside a folder that exists.
    virtual bool Exists(const wchar_t* path) = 0;
    virtual bool IsFile(const wchar_t* path) = 0;

protected:
    ~INQFileSystemService() = default;
};

// Named locks shared by all of the product's processes.
class INQToolsLocks {
public:
    virtual bool Lock(const wchar_t* name, uint32_t timeoutMs) = 0;
    virtual void Unlock(const wchar_t* name) = 0;

protected:
    ~INQToolsLocks() = default;
};

class INQReadStream {
public:
    virtual void Delete() = 0;
    // Less than 1 at the end.
    virtual int32_t Read(void* buffer, int32_t count) = 0;

protected:
    ~INQReadStream() = default;
};

// Broken or cut data gives no stream.
class INQGzipDecoder {
public:
    virtual void Delete() = 0;
    virtual INQReadStream* OpenFile(const wchar_t* path) = 0;
    virtual INQReadStream* OpenBuffer(const void* data, uint32_t size) = 0;

protected:
    ~INQGzipDecoder() = default;
};

class INQArchiveExtractor {
public:
    virtual void Delete() = 0;
    // Writes nothing outside the folder.
    virtual bool Extract(INQDllBuffer& archive, const wchar_t* folder) = 0;

protected:
    ~INQArchiveExtractor() = default;
};

// Whether asking for a service or a settings key that does not exist yet makes it, or answers null.
enum class NQCreate : bool { No, IfMissing };

class INQTools {
public:
    // Counted, and called under the loader lock.
    virtual void Start(bool flag, HINSTANCE module) = 0;
    virtual void Stop(bool flag, HINSTANCE module) = 0;
    virtual void OnStartupComplete() = 0;
    virtual void OnApplicationShutdown(HINSTANCE module) = 0;
    virtual void OnInstallationFolderStored() = 0;

    // Services stay the module's.
    virtual NQLogger* GetLogger(NQCreate create) = 0;
    virtual INQValues* GetValues(NQCreate create) = 0;
    virtual INQStringService* GetStringService(NQCreate create) = 0;
    virtual INQTranslator* GetTranslator(NQCreate create) = 0;
    virtual IMainThreadMessageManager* GetMainThreadMessageManager(NQCreate create) = 0;
    virtual INQDateService* GetDateService(NQCreate create) = 0;
    virtual INQFileSystemService* GetFileSystemService(NQCreate create) = 0;
    virtual INQToolsLocks* GetLocks(NQCreate create) = 0;
    virtual INQUserInterface* GetUserInterface(NQCreate create) = 0;
    virtual INQUIManager* GetUIManager(NQCreate create) = 0;
    virtual INQSkin* GetSkin(NQCreate create) = 0;
    virtual INQListPainter* GetListPainter(NQCreate create) = 0;
    virtual INQWindowList* GetTopLevelWindows() = 0;

    // These objects are the caller's.
    virtual INQSettingsKey* OpenSettingsKey(const wchar_t* path, NQCreate create) = 0;
    virtual INQGzipDecoder* CreateGzipDecoder() = 0;
    virtual INQArchiveExtractor* CreateArchiveExtractor() = 0;

protected:
    ~INQTools() = default;
};

constexpr wchar_t kToolsModuleName[] = L"NQTools.dll";
constexpr wchar_t kToolsEntryName[] = L"GetNQToolsDLL";
constexpr int32_t kToolsInterfaceVersion = 200048;
// Null for any other version.
using NQToolsEntry = INQTools* (*)(int32_t version);
