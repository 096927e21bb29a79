#pragma once

#include <cstdint>

#include "ui/controls/popup/popup_wnd.h"
#include "vis2d/property_list.h"

class C2DVisualizations;
class CVisKelmorComponentPropertiesListReportCtrl;
class CVisKelmorToolbar;
class CVisLayerGroup;
class CVisLayerPiece;
class CVisualization;
class INQMenu;
class NQCheckbox;
class NQReportCtrl;
class NQReportCtrlItem;
class NQStatic;

// The script editor, "Visualization Kelmor": a popup of the 2D host that edits the host's running script in place. A
// toolbar runs its commands; the layer list on the left shows the script's tree, and the property list on the right the
// values of the piece selected there, which reach the running script within a quarter of a second.
//
// The script's tree is walked and changed only under its lock, which the host's paint takes too. The lock is never
// held across a menu, a message box or a dialog: the host may delete the editor during any of those, which is why
// every operation that shows one answers whether the editor still exists.
class CVisKelmorDlg : public NQPopupWnd {
public:
    static constexpr char kClassName[] = "CVisKelmorDlg";

    CVisKelmorDlg(C2DVisualizations& host, CVisualization& script);
    ~CVisKelmorDlg() override;

    // The host's side. It forgets the selection before it refreshes after a load, since the pieces are gone.
    void RefreshLayerList(bool modified);
    void ForgetSelectedPiece() { m_selectedPiece = nullptr; }

    // The commands' side.
    void ExecuteCommand(int32_t id);
    void FillMenu(int32_t menuId, INQMenu& menu);
    virtual void OnRefreshProperties();
    virtual void InsertComponent(int32_t id);
    virtual void OnLayerSelectionChanged();

    // The property list's side.
    [[nodiscard]] const CVisPropertyRecord* GetPropertyRecord(int32_t index) const;
    void ApplyPropertyEdits(bool closeEditor);
    [[nodiscard]] bool HavePropertiesChanged() const;

    [[nodiscard]] bool IsModified() const { return m_modified; }
    // Changes that the file lacks, applied or still in the cells, or a cell being edited: while there are, the
    // script is not reloaded when its file changes.
    [[nodiscard]] bool HoldsUnsavedWork() const;
    [[nodiscard]] CVisLayerPiece* GetSelectedPiece() const { return m_selectedPiece; }
    [[nodiscard]] C2DVisualizations& GetHost() const { return m_host; }
    [[nodiscard]] CVisualization& GetScript() const { return m_script; }
    [[nodiscard]] NQReportCtrl* GetLayerList() const;
    [[nodiscard]] CVisKelmorComponentPropertiesListReportCtrl* GetPropertyList() const;
    [[nodiscard]] CVisKelmorToolbar* GetToolbar() const;
    [[nodiscard]] NQStatic* GetStatusLabel() const;
    [[nodiscard]] NQCheckbox* GetFriendlyCheckbox() const;

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQPopupWnd::IsKindOf(name); }
    void OnClose() override;
    // Enter takes the road of Esc, and of the title bar's close button: through the save question.
    void OnOK() override { Close(); }
    void OnTimer(uint32_t id) override;
    void OnLayout(CLayoutHelper& helper) override;
    void OnInitialize() override;
    NQSize GetMinTrackSize() override { return kMinimumSize; }
    NQSizingMode GetSizingMode() const override { return NQSizingMode::Free; }
    NQString GetTitle() const override;
    NQString GetPlacementName() const override { return L"Visualization Kelmor"; }

private:
    enum TimerId : uint32_t { kStatusTimer = 1, kApplyTimer = 2 };
    static constexpr uint32_t kTimerMs = 250;
    static constexpr NQSize kMinimumSize{415, 200};    // Window pixels, not scaled.
    static constexpr int32_t kLayerColumnWidth = 200;  // Not scaled.

    // What a step that may show a dialog leaves behind.
    enum class Outcome { Done, Abandoned, EditorGone };

    void AddChildren();
    void FillLayerList(const CVisLayerGroup& group, NQReportCtrlItem* parent, NQReportCtrlItem*& selected);
    void UpdateTitle();
    void UpdateStatus();
    void FillPropertiesList();
    void ShowPropertyList(bool show);
    void CloseCellEditor();

    // These three may show dialogs.
    [[nodiscard]] Outcome ConfirmSaveChanges();
    [[nodiscard]] Outcome OpenScript();
    [[nodiscard]] Outcome SaveScript(bool saveAs);
    [[nodiscard]] Outcome ShowInformation(const NQString& text);

    void NewScript();
    void RemoveSelectedPiece();
    void InsertPiece(int32_t id);
    void MoveLayer(int32_t direction);
    void ShowOptions();

    NQTypedWndPtr<NQStatic> m_statusLabel;
    NQTypedWndPtr<NQCheckbox> m_friendlyCheckbox;
    NQTypedWndPtr<CVisKelmorToolbar> m_toolbar;
    NQTypedWndPtr<NQReportCtrl> m_layerList;
    NQTypedWndPtr<CVisKelmorComponentPropertiesListReportCtrl> m_propertyList;
    CVisLayerPiece* m_selectedPiece = nullptr;  // The script's.
    CVisPropertyList m_properties;              // What the property list showed when it was filled.
    bool m_propertiesShown = false;             // Placing a control shows it, so the layout needs to know.
    bool m_modified = false;
    bool m_busy = false;  // While the layer list is refilled, its selection means nothing.
    bool m_firstSave = true;
    C2DVisualizations& m_host;
    CVisualization& m_script;
};
