// The editor's life, its children and their layout, its timers, its status line and closing.

#include "core/convert/format.h"
#include "editor/editor_dlg.h"
#include "editor/editor_texts.h"
#include "editor/editor_toolbar.h"
#include "editor/property_list_ctrl.h"
#include "plugin/host2d/host_2d.h"
#include "runtime/app/tools.h"
#include "ui/controls/basic/checkbox.h"
#include "ui/controls/basic/label.h"
#include "ui/report/view/report_ctrl.h"

namespace {

constexpr NQSize kContentSize{640, 480};
constexpr int32_t kMargin = 8;

}  // namespace

CVisKelmorDlg::CVisKelmorDlg(C2DVisualizations& host, CVisualization& script) : m_host(host), m_script(script) {}

// The window goes first, while the controls that it destroys can still reach the editor.
CVisKelmorDlg::~CVisKelmorDlg() {
    Destroy();
}

NQString CVisKelmorDlg::GetTitle() const {
    return TranslateText(L"Visualization Kelmor");
}

void CVisKelmorDlg::OnInitialize() {
    NQPopupWnd::OnInitialize();
    AddChildren();
    RefreshLayerList(false);
    SetTimer(kStatusTimer, kTimerMs);
    SetTimer(kApplyTimer, kTimerMs);
    SetIdealSize(ContentToWindowSize(kContentSize, kContentAddGaps | kContentScale));
}

void CVisKelmorDlg::AddChildren() {
    auto toolbar = std::make_unique<CVisKelmorToolbar>(*this);
    toolbar->Create(this);
    m_toolbar = AdoptControl(std::move(toolbar));
    m_toolbar->SetTextMode(NQBarTextMode::Selective);

    auto layerList = std::make_unique<NQReportCtrl>();
    layerList->Create(this, NQRect());
    m_layerList = AdoptControl(std::move(layerList));
    m_layerList->SetBorder(true);
    m_layerList->SetClickMayEmptySelection(true);
    m_layerList->AddCallback(this, NQReportCtrl::kSelectionChanged, &CVisKelmorDlg::OnLayerSelectionChanged);

    auto propertyList = std::make_unique<CVisKelmorComponentPropertiesListReportCtrl>(*this);
    propertyList->Create(this, NQRect());
    m_propertyList = AdoptControl(std::move(propertyList));

    m_statusLabel = AddStatic({});
    m_statusLabel->ModifyOptions(0, NQStatic::kFrame);
    m_statusLabel->ModifyTextFlags(0, kTextMiddle);

    m_friendlyCheckbox =
        AddCheckbox(TranslateText(L"Display data in \"friendly\" format when possible"), NQCheckState::Checked);
    m_friendlyCheckbox->AddCallback(this, NQCheckbox::kClicked, &CVisKelmorDlg::OnRefreshProperties);
}

void CVisKelmorDlg::OnLayout(CLayoutHelper& helper) {
    NQPopupWnd::OnLayout(helper);
    const int32_t margin = Scale(kMargin);
    NQRect& rest = helper.remaining;
    rest = rest.Deflated(margin, margin);
    PlaceTop(m_toolbar, helper);

    CLayoutHelper column({rest.left, rest.top, rest.left + kLayerColumnWidth, rest.bottom}, helper.gap);
    rest.left += kLayerColumnWidth + helper.gap;

    int32_t footer = std::max(GetPreferredHeight(m_friendlyCheckbox, kUnlimitedWidth),
                              GetPreferredHeight(m_statusLabel, kUnlimitedWidth));
    if (footer < 0)
        footer = column.rect.Height();

    const NQRect columnRect = column.remaining;
    PlaceChild(m_statusLabel, {columnRect.left, columnRect.bottom - footer, columnRect.right, columnRect.bottom});
    column.remaining.bottom -= footer + helper.gap;
    PlaceFill(m_layerList, column);

    PlaceChild(m_friendlyCheckbox, {rest.left, rest.bottom - footer, rest.right, rest.bottom});
    CLayoutHelper properties({rest.left, rest.top, rest.right, rest.bottom - footer - helper.gap}, helper.gap);
    PlaceFill(m_propertyList, properties);
    m_propertyList->SizeColumns(0, NQColumnReportCtrl::kLastColumn, NQColumnSizing::Fill);
    if (!m_propertiesShown)
        m_propertyList->Hide();
}

void CVisKelmorDlg::OnTimer(uint32_t id) {
    switch (id) {
    case kStatusTimer:
        UpdateStatus();
        break;
    case kApplyTimer:
        KillTimer(kApplyTimer);
        ApplyPropertyEdits(false);
        SetTimer(kApplyTimer, kTimerMs);
        break;
    default:
        break;
    }
    NQPopupWnd::OnTimer(id);
}

void CVisKelmorDlg::UpdateStatus() {
    double framesPerSecond = 0;
    NQSize size;
    {
        NQCriticalSectionLock lock(m_script.GetLock());
        if (ILegacyDataObject* data = m_script.GetDataObject())
            framesPerSecond = static_cast<double>(data->GetValue(LegacyValue::FrameRateTimes1000)) / kFrameRateScale;
        size = m_script.GetOutputRect().Size();
    }
    const NQString status = NQFormat(L"%.1f fps (%d x %d)", framesPerSecond, size.cx, size.cy);
    if (status != m_statusLabel->GetText())
        m_statusLabel->SetText(status);
}

void CVisKelmorDlg::UpdateTitle() {
    SetText(EditorTitleFor(m_script.GetPath()));
}

// A close that the save question abandons leaves the window open, unless the host is going, which destroys it anyway.
void CVisKelmorDlg::OnClose() {
    if (ConfirmSaveChanges() != Outcome::Done)
        return;
    NQPopupWnd::OnClose();
}

NQReportCtrl* CVisKelmorDlg::GetLayerList() const {
    return m_layerList.Get();
}

CVisKelmorComponentPropertiesListReportCtrl* CVisKelmorDlg::GetPropertyList() const {
    return m_propertyList.Get();
}

CVisKelmorToolbar* CVisKelmorDlg::GetToolbar() const {
    return m_toolbar.Get();
}

NQStatic* CVisKelmorDlg::GetStatusLabel() const {
    return m_statusLabel.Get();
}

NQCheckbox* CVisKelmorDlg::GetFriendlyCheckbox() const {
    return m_friendlyCheckbox.Get();
}
