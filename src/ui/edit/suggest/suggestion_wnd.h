#pragma once

#include <vector>

#include "ui/controls/popup/popup_wnd.h"
#include "ui/edit/suggest/suggestion_result.h"
#include "ui/report/editing/report_ctrl_ex.h"

class NQSuggestion;
class NQSuggestionCategory;

// The list in the popup: headers of categories, their best results, and rows that open to all of them.
class NQSuggestionReportCtrl : public NQReportCtrlEx {
public:
    static constexpr char kClassName[] = "NQSuggestionReportCtrl";
    // Of a result's row, where its category's index is kept.
    static constexpr int32_t kCategoryColumn = 1;

    explicit NQSuggestionReportCtrl(NQSuggestion& owner) : m_owner(owner) {}

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQReportCtrlEx::IsKindOf(name); }

    // Writes the row's result into the control. May delete the popup, this list with it, and the control.
    bool ActivateResultRow(NQReportCtrlItem* row);
    // The first selected row in the order of display, or null.
    [[nodiscard]] NQReportCtrlItem* GetChosenRow() const;
    // The last row in the order of display, or null.
    [[nodiscard]] NQReportCtrlItem* GetLastRow() const;
    // Whether a button went down on it and is still held: a click may be under way.
    [[nodiscard]] bool IsPressed() const { return m_buttonHeld && NQIsKeyDown(VK_LBUTTON); }

    bool OnItemClick(NQReportCtrlItem* item, const NQPoint& point) override;
    void OnItemActivate(NQReportCtrlItem* item, const NQPoint& point, bool fromKeyboard) override;
    // The edit control keeps the focus, also while a press on a row chooses it.
    void SetFocus() override {}

private:
    NQSuggestion& m_owner;
};

// The borderless popup beneath an edit control that shows what its suggestion categories found. It never takes the
// focus: the control passes it its keys.
class NQSuggestionWnd : public NQPopupWnd {
public:
    static constexpr char kClassName[] = "NQSuggestionWnd";
    enum Timer : uint32_t { kTimerCheckClose = 1, kTimerRefill = 2 };
    static constexpr uint32_t kCheckCloseMs = 250;
    static constexpr uint32_t kRefillDelayMs = 50;

    explicit NQSuggestionWnd(NQSuggestion& owner) : m_owner(owner) {}
    ~NQSuggestionWnd() override;

    // Hidden, and without a place until it is filled.
    bool Create();
    // Answers whether any category made rows. False without a list.
    bool FillList();
    [[nodiscard]] NQSuggestionReportCtrl* GetList() const { return m_list.Get(); }

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQPopupWnd::IsKindOf(name); }
    NQSizingMode GetSizingMode() const override { return NQSizingMode::Borderless; }
    void OnInitialize() override;
    void OnLayout(CLayoutHelper& helper) override;
    void OnTimer(uint32_t id) override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddCategoryRows(const NQSuggestionCategory& category, int32_t index, const NQSuggestionResultArray& results,
                         NQReportCtrlItem* parent);
    void AddResultRow(const NQSuggestionResult& result, int32_t category, NQReportCtrlItem* parent);
    void FinishList(bool searching, bool headers);

    NQSuggestion& m_owner;
    NQTypedWndPtr<NQSuggestionReportCtrl> m_list;
    std::vector<NQSharedSuggestionResults> m_shownResults;  // Keep the rows' results alive.
};
