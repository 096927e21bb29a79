// The 2D host in a window of 800 by 600 over a scripts folder that the test fills; the shipped scripts are set aside
// until the test ends.
#pragma once

#include <filesystem>
#include <memory>

#include "plugin/host2d/host_2d.h"
#include "support/installation.h"
#include "support/scripted_tools.h"
#include "support/silent_player.h"
#include "support/toolkit.h"

class Host2DTest : public ToolkitTest {
protected:
    // The player reports `frameRateTimes1000` as its frame rate.
    explicit Host2DTest(int32_t frameRateTimes1000 = 0) : m_player(frameRateTimes1000) {
        m_tools.ClearSettings();
        OpenSettingsKey(m_keyPath, NQCreate::IfMissing).Prepare();
        std::filesystem::rename(m_scripts, m_shippedScripts);
    }

    ~Host2DTest() override {
        m_host.reset();
        std::filesystem::remove_all(m_scripts);
        std::filesystem::rename(m_shippedScripts, m_scripts);
    }

    // Makes the host and its window, filling the parent.
    void CreateHost(INQVisualizationHostFactory* factory) {
        m_host = std::make_unique<C2DVisualizations>(factory);
        m_window = m_host->Create(m_parent.Get(), 0);
        ::MoveWindow(m_window, 0, 0, kWindowSize.cx, kWindowSize.cy, TRUE);
    }

    bool Command(int32_t id) {
        NQMenuInfo command;
        command.id = id;
        return m_host->OnMenuCommand(&command);
    }

    NQSettingsKey Settings() const { return OpenSettingsKey(m_keyPath); }

    static constexpr NQPoint kParentOrigin{20, 30};  // On the screen.
    static constexpr NQSize kWindowSize{800, 600};

    ScriptedTools m_tools;
    const NQString m_keyPath = GetVisualizationKeyPath(L"Visualizations");
    const std::filesystem::path m_scripts = ScriptsFolder();
    const std::filesystem::path m_shippedScripts = InstallationFolder() / L"Shipped scripts";
    UniqueWindow m_parent{::CreateWindowW(L"Static", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kParentOrigin.x,
                                          kParentOrigin.y, kWindowSize.cx, kWindowSize.cy, nullptr, nullptr, nullptr,
                                          nullptr)};
    SilentPlayer m_player;
    std::unique_ptr<C2DVisualizations> m_host;
    HWND m_window = nullptr;
};
