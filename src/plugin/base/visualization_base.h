#pragma once

#include <cstdint>

#include "core/containers/string_array.h"
#include "core/text/nq_string.h"
#include "nq/player.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/settings.h"

// What all visualizations have in common: the properties that the player asks for, the player's host object, and a
// settings key and a data folder of their name. Making one needs neither a window nor a player.
class NQVisualizationBase : public INQVisualization {
public:
    static constexpr int32_t kInterfaceVersion = 3;
    static constexpr int32_t kNoMode = -1;

    // The factory is null while the module registers itself.
    explicit NQVisualizationBase(INQVisualizationHostFactory* hostFactory) : m_hostFactory(hostFactory) {}
    NQVisualizationBase(const NQVisualizationBase&) = delete;
    NQVisualizationBase& operator=(const NQVisualizationBase&) = delete;
    virtual ~NQVisualizationBase() = default;

    void DeletingDestructor(uint32_t flags) final { NQDestroyObject(this, flags); }
    // Stores its arguments and makes no window.
    HWND Create(HWND parent, uint32_t flags) override;
    bool QueryFlag() override { return false; }
    bool AddMenuItems(INQMenu*, uint32_t) override { return false; }
    bool OnMenuCommand(const NQMenuInfo*) override { return false; }
    BSTR GetProperty(const wchar_t* name) override;
    bool SetProperty(const wchar_t* name, const wchar_t* value) override;

    // The display name.
    [[nodiscard]] virtual NQString GetName() const = 0;
    // Gets an empty list and kNoMode.
    virtual void GetModes(NQStringArray& /*modes*/, int32_t& /*current*/) {}
    virtual bool SetMode(const NQString& /*mode*/) { return false; }

    [[nodiscard]] bool HasHostFactory() const { return m_hostFactory != nullptr; }
    // Made at the first call; null without a player.
    [[nodiscard]] INQVisualizationHost* GetHost();
    void ReleaseHost() { m_host.reset(); }
    // Empty without a player.
    [[nodiscard]] NQString GetHostValue(const wchar_t* name);
    // Whether the track's data has changed since the last call.
    [[nodiscard]] bool HasFileChanged();

    // The key exists once the module is registered. Until then reads give their defaults and writes are dropped.
    [[nodiscard]] NQSettingsKey OpenSettings() const;
    [[nodiscard]] NQString ReadSetting(const wchar_t* name, const wchar_t* defaultValue = L"") const;
    void WriteSetting(const wchar_t* name, const wchar_t* value);

    // "Visualizations\<display name>\" in the installation.
    [[nodiscard]] NQString GetDataFolder() const;

    // As given to Create.
    [[nodiscard]] HWND GetPlayerWindow() const { return m_playerWindow; }
    [[nodiscard]] uint32_t GetCreationFlags() const { return m_creationFlags; }

private:
    [[nodiscard]] NQString GetPropertyText(const NQString& name);

    INQVisualizationHostFactory* m_hostFactory;
    HWND m_playerWindow = nullptr;
    uint32_t m_creationFlags = ~0u;
    int32_t m_lastChangeCounter = -1;
    NQOwned<INQVisualizationHost> m_host;
};

// The path of the settings key of the visualization with that display name.
[[nodiscard]] NQString GetVisualizationKeyPath(const NQString& displayName);
