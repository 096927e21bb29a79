// A report model without a window: a fixed client area, rows of 20 pixels, and a record of what it announced.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "support/application.h"
#include "ui/report/model/report_layout.h"

class TestModel : public NQReportCtrlLayout {
public:
    static constexpr int32_t kRowHeight = 20;

    // Deleting the items here, not in the base destructor, lets any virtual call made on the way
    // still reach the overrides below while the hooks and records exist. Whatever a hook refers to
    // must therefore outlive the model.
    ~TestModel() override { DeleteAllItems(); }

    NQReportCtrlItem* Add(const wchar_t* text, NQReportCtrlItem* parent = nullptr, NQItemPosition position = {}) {
        return AddItem(NQString(text), parent, position);
    }
    NQItemArray List(std::initializer_list<NQReportCtrlItem*> items) {
        NQItemArray list;
        for (NQReportCtrlItem* item : items)
            list.Add(item);
        return list;
    }
    // Which of the items are selected, as a string of 0 and 1.
    std::string Selected(std::initializer_list<NQReportCtrlItem*> items) const {
        // Flags follow the order of the arguments: for a, b and c with only b selected the result
        // is "010". Null items are not allowed.
        std::string flags;
        for (const NQReportCtrlItem* item : items)
            flags += item->IsSelected() ? '1' : '0';
        return flags;
    }

    // Five rows of 20 fill the height of 100. Assigning a new area announces nothing by itself;
    // GetClientArea returns it when next asked.
    NQRect client{0, 0, 200, 100};
    NQSize scrollbars;  // Of bars that show whenever there is something to scroll.
    std::vector<uint32_t> changes;
    int32_t layouts = 0;
    int32_t selectionChanges = 0;
    std::function<void(NQReportCtrlItem&)> onBeforeExpand;
    std::function<void()> onSelectionChanged;
    std::function<bool(const NQReportCtrlItem&)> canExpand;
    std::function<bool(const NQReportCtrlItem&, bool)> canSelectItem;

    using NQReportCtrlLayout::MarkItem;

protected:
    void OnChange(uint32_t flags) override {
        // Recorded before the base class acts, so a change that it sets off in turn is listed
        // after its cause.
        changes.push_back(flags);
        NQReportCtrlLayout::OnChange(flags);
    }
    NQRect GetClientArea() override { return client; }
    int32_t GetItemHeight() const override { return kRowHeight; }
    void OnAfterLayout() override { ++layouts; }
    void OnBeforeExpand(NQReportCtrlItem& item, bool) override {
        if (onBeforeExpand)
            onBeforeExpand(item);
    }
    // Without a hook everything may expand. The hook is tested first because calling an empty one
    // throws; CanSelectItem works the same way.
    bool CanExpand(const NQReportCtrlItem& item, bool) override { return !canExpand || canExpand(item); }
    bool CanSelectItem(NQReportCtrlItem& item, bool select, uint32_t) override {
        return !canSelectItem || canSelectItem(item, select);
    }
    void OnSelectionChanged() override {
        // Counted before the hook runs, so the hook sees a number that includes this change.
        ++selectionChanges;
        if (onSelectionChanged)
            onSelectionChanged();
    }
    NQSize GetScrollbarSizes() override { return scrollbars; }
    // Follows the scroll range alone and ignores the rectangle: a range of 0 means that the
    // content fits and no bar is wanted.
    bool NeedsVerticalScrollbar(const NQRect*) override { return GetVerticalScrollMax() > 0; }
    bool NeedsHorizontalScrollbar(const NQRect*) override { return GetHorizontalScrollMax() > 0; }
};
