// A list in a window of its own, filled by the test and driven through the system's input.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/toolkit.h"
#include "ui/controls/tooltip/tooltip_wnd.h"
#include "ui/report/editing/universal_edit.h"
#include "ui/report/list/list_report_ctrl.h"

// Makes the hooks of a list reachable, and lets a test change what a cell shows.
class TestList : public NQListReportCtrl {
public:
    using NQListReportCtrl::CreateItem;
    using NQListReportCtrl::GetScrollbarSizes;
    using NQListReportCtrl::MeasureCell;
    using NQListReportCtrl::OnItemClick;
    using NQListReportCtrl::RememberCell;

    std::function<void(NQListReportCtrlCell&)> format;
    std::function<bool(int32_t column)> editable;
    std::function<std::unique_ptr<CUniversalEditCtrl>()> makeEditor;  // In place of an edit field.
    std::vector<std::pair<NQString, int32_t>> commits;                // Text and column.
    int32_t emptyListPaints = 0;
    int32_t columnsChanged = 0;
    int32_t draggedItems = 0;  // Of the last drag.

protected:
    void GetCellFormat(NQListReportCtrlCell& cell) override {
        if (format)
            format(cell);
    }
    void DrawEmptyList(CGDIBuffer&, const NQRect&) override { ++emptyListPaints; }
    void OnColumnsChanged() override { ++columnsChanged; }
    bool BeginDrag(const NQItemArray& items, const NQPoint&) override {
        draggedItems = items.GetCount();
        return false;
    }
    bool IsCellEditable(const NQItemArray& items, int32_t column) override {
        return NQListReportCtrl::IsCellEditable(items, column) && (!editable || editable(column));
    }
    std::unique_ptr<CUniversalEditCtrl> BeginEdit(const NQItemArray& items, int32_t column) override {
        return makeEditor ? makeEditor() : NQListReportCtrl::BeginEdit(items, column);
    }
    bool CommitEdit(const NQItemArray& items, int32_t column, const NQString& text) override {
        commits.emplace_back(text, column);
        return NQListReportCtrl::CommitEdit(items, column, text);
    }
};

// Whether a tooltip window of this process shows.
[[nodiscard]] inline bool IsTooltipShown() {
    const HWND tooltip = ::FindWindowW(kTooltipWindowClass, nullptr);
    return tooltip && ::IsWindowVisible(tooltip);
}

class ListTest : public ToolkitTest {
protected:
    static constexpr NQRect kWindowRect{100, 100, 500, 400};
    static constexpr int32_t kColumnWidth = 100;

    ListTest() {
        host.Open(kWindowRect);
        auto created = std::make_unique<TestList>();
        created->Create(&host, host.GetClientRect());
        list = host.AdoptControl(std::move(created)).Get();
        host.layout = [this](CLayoutHelper& helper) { host.PlaceFill(list, helper); };
        host.RecalcLayout(true);
    }

    void AddColumns(int32_t count) {
        for (int32_t column = 0; column < count; ++column)
            list->InsertColumn(column, NQString(L"Column ") + NQString(column), kColumnWidth);
    }
    // Rows "r0", "r1" and so on, whose other cells hold "r0 c1" and so on.
    void AddRows(int32_t count) {
        for (int32_t row = 0; row < count; ++row) {
            const NQString text = NQString(L"r") + NQString(row);
            NQReportCtrlItem* item = list->InsertItem(list->GetRowCount(), text);
            for (int32_t column = 1; column < list->GetColumnCount(); ++column)
                item->SetCellText(text + L" c" + NQString(column), column);
        }
        list->RecalcLayout();
    }
    [[nodiscard]] NQReportCtrlItem* Row(int32_t ordinal) { return list->GetItemByOrdinal(ordinal); }
    // On the screen, a little inside the cell's left edge.
    [[nodiscard]] NQPoint CellPoint(int32_t ordinal, int32_t column, int32_t inset = 8) {
        const NQRect cell = list->GetCellRect(*Row(ordinal), column);
        return list->ClientToScreen({cell.left + inset, (cell.top + cell.bottom) / 2});
    }
    [[nodiscard]] NQPoint HeaderPoint(int32_t x) {
        const NQRect header = list->GetHeader()->GetRectInParent();
        return list->ClientToScreen({list->GetItemsArea().left + x, (header.top + header.bottom) / 2});
    }
    [[nodiscard]] std::vector<int32_t> Order() const {
        std::vector<int32_t> order;
        for (const int32_t column : list->GetColumnOrder())
            order.push_back(column);
        return order;
    }

    TestHostWnd host;
    TestList* list = nullptr;
};
