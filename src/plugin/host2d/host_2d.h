#pragma once

#include <cstdint>
#include <memory>

#include "plugin/base/visualization_base.h"
#include "ui/core/native/system_wnd.h"
#include "vis2d/visualization.h"

class CDXSurface;
class CVisKelmorDlg;
class NQRedrawThread;
class NQWorkerPool;

// Stored in the settings. With any other value the window stays black.
enum class DrawMethod : int32_t { Gdi = 0, DirectDraw = 1 };

// The 2D visualization as the player sees it: a window that runs one script at a time at 60 frames a second, and offers
// the scripts as its modes. Everything runs on the player's user-interface thread; the redraw thread only asks for
// the next paint.
class C2DVisualizations final : public NQSystemWnd, public NQVisualizationBase, public IVisualization2DOwner {
public:
    explicit C2DVisualizations(INQVisualizationHostFactory* hostFactory);
    ~C2DVisualizations() override;

    // The visualization.
    HWND Create(HWND parent, uint32_t flags) override;
    bool AddMenuItems(INQMenu* menu, uint32_t flags) override;
    bool OnMenuCommand(const NQMenuInfo* command) override;
    [[nodiscard]] NQString GetName() const override { return L"Visualizations"; }
    void GetModes(NQStringArray& modes, int32_t& current) override;
    bool SetMode(const NQString& mode) override;

    // The script's owner.
    void OnScriptLoaded() override;
    NQOwned<ILegacyDataObject> GetLegacyDataObject() override;
    bool MayReloadScript() override;

    // The window.
    void OnInitialize() override;
    void OnTerminate() override;
    void OnTimer(uint32_t id) override;
    void OnPaint(HDC dc, const NQRect& invalid) override;
    void OnLayoutEnd() override;
    void OnLButtonDown(const NQPoint& point) override;

    [[nodiscard]] CVisualization& GetScript() { return m_script; }
    // Opens the script editor, or brings the open one to the front.
    void OpenVisKelmor();
    // Null while the editor is closed; its window may be gone.
    [[nodiscard]] CVisKelmorDlg* GetEditor() const { return m_editor.get(); }
    // With a trailing backslash.
    [[nodiscard]] static NQString GetScriptsFolder();
    // Runs one script, or with a folder and "*.*" cycles those in and below it, and remembers the choice. A folder
    // without scripts only stops the cycling.
    void LoadScript(const NQString& choice);
    // Remembers a script or "Cycle All" choice as the one to run next time.
    void StoreScriptChoice(const NQString& choice);

    // A setter stores a changed value in the settings. ApplyDisplayQuality comes after the last of them.
    [[nodiscard]] DrawMethod GetDrawMethod() const { return m_drawMethod; }
    void SetDrawMethod(DrawMethod method);
    [[nodiscard]] bool GetShowFps() const { return m_showFps; }
    void SetShowFps(bool show);
    [[nodiscard]] int32_t GetScriptCycleMs() const { return m_scriptCycleMs; }
    void SetScriptCycleMs(int32_t milliseconds);
    // Lays the script out at the size that the window and the quality call for.
    void ApplyDisplayQuality();

private:
    enum TimerId : uint32_t { kRelayoutTimer = 1, kCycleTimer = 2 };

    void ReadSettings();
    void SetQuality(int32_t quality);
    LRESULT OnRelayout(WPARAM, LPARAM);

    [[nodiscard]] NQString ReadScriptChoice() const;
    void LoadRandomScript();
    void LoadScriptAt(int32_t index);
    void OnCycleTimer();

    void StartShowing();
    [[nodiscard]] bool PresentFrame(HDC dc);
    [[nodiscard]] bool PresentWithDirectDraw(const IVisBuffer& frame);

    int32_t m_quality = 0;
    DrawMethod m_drawMethod = DrawMethod::DirectDraw;
    bool m_showFps = false;
    int32_t m_scriptCycleMs = 0;

    CVisualization m_script{*this};
    NQStringArray m_scriptPaths;  // Those of the present choice.
    bool m_loadPending = true;    // The next paint loads the stored choice.

    NQSize m_renderSize;
    std::unique_ptr<CDXSurface> m_surface;  // Made by the first paint that needs it.
    std::unique_ptr<NQRedrawThread> m_redrawThread;
    std::unique_ptr<NQWorkerPool> m_pixelWorkers;  // Share the script's pixel passes with the paint.
    std::unique_ptr<CVisKelmorDlg> m_editor;       // Kept after its window has closed, until it is opened again.
};
