#pragma once

#include <string>
#include <vector>

#include "base/unique_handle.h"
#include "nq/image.h"
#include "nq/player.h"
#include "nq/tools.h"

// The modules that lie beside the running program, loaded and started as long as this exists: the tools, the images and
// the registered visualization module. Everything that they made must be gone first. Without the images the player
// goes on, as the visualization module does: it only has no pictures of its own.
class InstalledModules {
public:
    struct Visualization {
        std::wstring name;
        int32_t index;
    };

    InstalledModules() = default;
    InstalledModules(const InstalledModules&) = delete;
    InstalledModules& operator=(const InstalledModules&) = delete;
    ~InstalledModules();

    // On the user-interface thread. On failure `error` receives one line that says why, and nothing below may be used.
    [[nodiscard]] bool Load(std::wstring& error);

    [[nodiscard]] INQTools& Tools() const { return *m_tools; }
    // Only when `HasImages`.
    [[nodiscard]] INQImageApp& Images() const { return *m_images; }
    [[nodiscard]] bool HasImages() const { return m_images != nullptr; }
    [[nodiscard]] INQImageApp* ImagesIfAny() const { return m_images; }

    // Those that the module has entered in the settings store.
    [[nodiscard]] std::vector<Visualization> ListVisualizations() const;
    // Null when none of that display name is registered.
    [[nodiscard]] NQOwned<INQVisualization> CreateVisualization(const std::wstring& name,
                                                                INQVisualizationHostFactory* hostFactory) const;

private:
    [[nodiscard]] bool StartTools();
    void StartImages();
    [[nodiscard]] bool RegisterVisualizations();

    UniqueModule m_toolsModule;
    UniqueModule m_imageModule;
    UniqueModule m_visualizationModule;
    INQTools* m_tools = nullptr;
    INQImageApp* m_images = nullptr;
    NQCreateVisualizationEntry m_createVisualization = nullptr;
};

// The text of a BSTR that a module handed over, which is freed.
[[nodiscard]] std::wstring TakeText(BSTR text);

[[nodiscard]] std::vector<std::wstring> ListModes(INQVisualization& visualization);
