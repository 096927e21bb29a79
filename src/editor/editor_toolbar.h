#pragma once

#include "ui/controls/bar/bar.h"

class CVisKelmorDlg;

// The editor's toolbar: three menus, the Insert menu and the most used commands, each of which it hands to the editor.
// It has no name in the settings store, so it always shows these items.
class CVisKelmorToolbar final : public NQBar {
public:
    explicit CVisKelmorToolbar(CVisKelmorDlg& editor) : m_editor(editor) {}

    void DrawBackground(CGDIBuffer& buffer, const NQRect& rect) override;
    NQBarTextColors GetTextColors() override;
    void FillDefaultItems(NQBarItemArray& items, int32_t settingsId) override;
    void ShowItemMenu(int32_t index, const NQBarItem& item, const NQRect& anchor, NQBarActivation how) override;
    void OnItemCommand(const NQBarItem& item, NQBarActivation how) override;
    bool ShowsItemText(const NQBarItem& item) override;
    void LoadIcons() override;
    void MakeInactiveIcons(INQImage& icons) override;

private:
    CVisKelmorDlg& m_editor;
};
