#pragma once

#include "ui/report/view/tooltip_report_ctrl.h"

class NQInPlaceFindToolbarWnd;

enum class NQFindMode : int32_t { AsYouType = 0, Next = 1, Previous = 2, All = 3 };

// Adds a find bar below the items. Its search covers collapsed items too, and wraps once.
class NQInPlaceFindReportCtrl : public NQTooltipReportCtrl {
public:
    // Hiding the bar deletes it.
    void ShowFindBar(bool show);
    [[nodiscard]] bool IsFindBarShown() const { return m_findBarShown; }
    [[nodiscard]] NQInPlaceFindToolbarWnd* GetFindBar() const;

    void SetFindText(const NQString& text) { m_findText = text; }
    // Selects what it finds, in place of the selection.
    void FindItem(NQFindMode mode);
    // Of the last search, for highlighting.
    [[nodiscard]] const NQStringArray& GetSearchWords() const { return m_searchWords; }

protected:
    [[nodiscard]] virtual NQStringArray SplitSearchText(const NQString& text) const;
    [[nodiscard]] virtual bool ItemMatchesFindText(const NQReportCtrlItem& item, const NQString& text);
    virtual void OnFindFinished() {}

    void LayoutDecorations(CLayoutHelper& helper) override;

private:
    [[nodiscard]] NQReportCtrlItem* FindStep(const NQReportCtrlItem* item, NQFindMode mode, bool& wrapped) const;
    [[nodiscard]] NQReportCtrlItem* GetFindStart(NQFindMode mode, bool& wrapped) const;
    [[nodiscard]] NQItemArray CollectMatches(NQFindMode mode, bool& wrapped);
    void RevealMatch(NQReportCtrlItem* item);
    void SetFindStatus(const NQString& text);

    bool m_findBarShown = false;
    NQString m_findText;
    NQTypedWndPtr<NQInPlaceFindToolbarWnd> m_findBar;
    NQStringArray m_searchWords;
};
