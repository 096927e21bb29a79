#pragma once

#include "plugin/base/visualization_base.h"
#include "vis3d/core/data_source.h"
#include "vis3d/core/window.h"
#include "vis3d/host/presets.h"

// The 3D visualization as the player sees it: a Direct3D window that offers the presets as its modes, and tells their
// objects what is playing.
class C3DVisualizations final : public NQVisualizationBase, public CDXWnd, public IDXCoreDataSource {
public:
    explicit C3DVisualizations(INQVisualizationHostFactory* hostFactory);
    ~C3DVisualizations() override;

    // The visualization.
    HWND Create(HWND parent, uint32_t flags) override;
    bool AddMenuItems(INQMenu* menu, uint32_t flags) override;
    bool OnMenuCommand(const NQMenuInfo* command) override;
    [[nodiscard]] NQString GetName() const override { return L"3D Visualizations"; }
    void GetModes(NQStringArray& modes, int32_t& current) override;
    bool SetMode(const NQString& mode) override;

    // The window.
    void OnTerminate() override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;

    // The data source.
    bool IsImpact(int threshold) override;
    bool HasFileChanged() override { return m_fileChanged; }
    NQString GetTrackText(const NQString& field) override;
    const CDXVisData* GetVisData() override { return &m_visData; }
    INQImage* GetImage() override;

private:
    bool OnBeforeInitialize() override;
    bool OnCreateObjects() override;
    void OnBeforeDraw() override;

    void LoadSettings();
    void SaveSettings();
    void LoadPlaylistImages();
    void ChangePreset(DX_PRESETS preset);

    DX_PRESETS m_preset = kDefaultPreset;
    bool m_fileChanged = false;  // In this frame.
    CDXVisData m_visData;
};
