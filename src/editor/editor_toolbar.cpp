#include "editor/editor_toolbar.h"

#include "editor/command_table.h"
#include "editor/editor_dlg.h"
#include "runtime/app/images.h"
#include "runtime/app/resources.h"
#include "runtime/app/tools.h"
#include "ui/controls/menu/menu_manager.h"
#include "ui/core/paint/gdi_buffer.h"

namespace {

constexpr wchar_t kIconStrip[] = L"image:VisualizationKelmorToolbar";
constexpr double kInactiveBrightness = 0.8;

}  // namespace

void CVisKelmorToolbar::DrawBackground(CGDIBuffer& buffer, const NQRect& rect) {
    buffer.GetSurface()->FillRect(rect, GetThemeColor(NQThemeColor::Face));
}

NQBarTextColors CVisKelmorToolbar::GetTextColors() {
    const NQColor hot = GetThemeColor(NQThemeColor::LabelHotText);
    return {.normal = GetThemeColor(NQThemeColor::LabelText), .hot = hot, .selected = hot};
}

void CVisKelmorToolbar::FillDefaultItems(NQBarItemArray& items, int32_t /*settingsId*/) {
    FillEditorToolbarItems(items);
}

bool CVisKelmorToolbar::ShowsItemText(const NQBarItem& item) {
    return ShowsCaptionBesideIcon(item.id);
}

// The editor, and with it this toolbar, may be gone once the menu has closed.
void CVisKelmorToolbar::ShowItemMenu(int32_t /*index*/, const NQBarItem& item, const NQRect& anchor,
                                     NQBarActivation /*how*/) {
    CVisKelmorDlg& editor = m_editor;
    int32_t chosen = NQMenuInfo::kNothingChosen;
    {
        const NQWndDeleteProbe probe(&editor);
        NQMenuManager manager;
        editor.FillMenu(item.id, *manager.GetRootMenu(this));
        chosen = manager.ShowModal(anchor).id;
        if (probe.IsDeleted())
            return;
    }
    editor.ExecuteCommand(chosen);
}

void CVisKelmorToolbar::OnItemCommand(const NQBarItem& item, NQBarActivation /*how*/) {
    m_editor.ExecuteCommand(item.id);
}

void CVisKelmorToolbar::LoadIcons() {
    NQOwned<INQImage> strip = CreateImage();
    const NQString file = ResolveResourceFile(kIconStrip, NQResourceKind::Art);
    if (strip && !file.IsEmpty() && strip->LoadByName(file)) {
        const int32_t side = strip->GetHeight();
        strip->SetCellSize({side, side});
    }
    SetIcons(std::move(strip));
}

void CVisKelmorToolbar::MakeInactiveIcons(INQImage& icons) {
    icons.ApplyFactor(kInactiveBrightness);
}
