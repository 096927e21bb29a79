// The layer list: the script's tree of pieces, and the piece whose properties show.

#include "editor/editor_dlg.h"
#include "editor/property_list_ctrl.h"
#include "ui/report/view/report_ctrl.h"
#include "vis2d/layer_group.h"
#include "vis2d/visualization.h"

namespace {

constexpr wchar_t kGroupText[] = L"Layer";

CVisLayerPiece* PieceOf(const NQReportCtrlItem& item) {
    return reinterpret_cast<CVisLayerPiece*>(item.GetUserData());
}

}  // namespace

// Never applies the property cells: after a load their piece is gone.
void CVisKelmorDlg::RefreshLayerList(bool modified) {
    if (!IsValid())
        return;
    m_busy = true;
    KillTimer(kApplyTimer);
    CloseCellEditor();
    m_layerList->DeleteAllItems();

    NQReportCtrlItem* selected = nullptr;
    {
        NQCriticalSectionLock lock(m_script.GetLock());
        FillLayerList(m_script.GetRootGroup(), nullptr, selected);
    }
    UpdateTitle();
    FillPropertiesList();
    m_busy = false;

    if (selected)
        m_layerList->SetSelectedItem(selected);
    m_modified = modified;
    SetTimer(kApplyTimer, kTimerMs);
}

// Every group shows its children.
void CVisKelmorDlg::FillLayerList(const CVisLayerGroup& group, NQReportCtrlItem* parent, NQReportCtrlItem*& selected) {
    for (const std::unique_ptr<CVisLayerPiece>& piece : group.GetChildren()) {
        NQOwnedItem owned = m_layerList->CreateItem();
        const CVisComponent* component = piece->GetComponent();
        const NQString text =
            piece->GetGroup() ? NQString(kGroupText) : NQString(component ? component->GetName() : L"");
        if (!text.IsEmpty())
            owned->SetCellText(text);
        owned->SetIcon(kNoIcon);
        owned->SetUserData(reinterpret_cast<uint64_t>(piece.get()));
        NQReportCtrlItem* item = m_layerList->InsertItem(std::move(owned), parent);

        if (piece.get() == m_selectedPiece)
            selected = item;
        if (const CVisLayerGroup* children = piece->GetGroup())
            FillLayerList(*children, item, selected);
    }
    if (parent)
        m_layerList->Expand(parent, NQExpandMode::Expand);
}

void CVisKelmorDlg::OnLayerSelectionChanged() {
    if (m_busy)
        return;
    if (NQReportCtrlItem* item = m_layerList->GetFirstSelectedItem()) {
        ApplyPropertyEdits(true);
        m_selectedPiece = PieceOf(*item);
    } else {
        // What was typed for the piece is dropped with it.
        m_selectedPiece = nullptr;
    }
    FillPropertiesList();
}

void CVisKelmorDlg::OnRefreshProperties() {
    ApplyPropertyEdits(true);
    FillPropertiesList();
}
