// A report control in a real window, driven by real input.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "support/toolkit.h"
#include "ui/report/view/tooltip_report_ctrl.h"

// Records what the control announces while real input drives it. Callbacks are kept as the decimal
// text of their ids, in the order they came, and menus as item counts.
class TestReportCtrl : public NQTooltipReportCtrl {
public:
    std::vector<std::string> callbacks;
    std::vector<int32_t> menus;  // The counts of items that each menu was for.
    // Runs inside OnContextMenu, after the count is recorded. An empty function is skipped, since
    // calling one would throw.
    std::function<void()> whileMenuOpen;

    // Each handler captures its id by value, because the loop variable is gone by the time it is
    // called. It also holds this, so the control must stay at its address.
    void Listen() {
        for (const uint32_t callback : {kSelectionChanged, kItemActivated, kFocusLeft, kItemChecked})
            AddCallback(this, callback, [this, callback] { callbacks.push_back(std::to_string(callback)); });
    }
    // Empties the record as it returns it, so the next call gives only what came in between.
    std::vector<std::string> TakeCallbacks() { return std::exchange(callbacks, {}); }
    [[nodiscard]] size_t Heard(const std::string& callback) const { return std::ranges::count(callbacks, callback); }

    using NQReportCtrlLayout::GetVerticalScrollMax;

protected:
    void OnContextMenu(const NQItemArray& items, const NQPoint&) override {
        menus.push_back(items.GetCount());
        if (whileMenuOpen)
            whileMenuOpen();
    }
};

// Modifiers that real input would let go of under Wine.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys) {
        ::GetKeyboardState(m_saved.data());
        // Starts from the present state, so keys that are not named keep theirs. Every key must be
        // a virtual key code below 256, as it indexes this table.
        std::array<BYTE, 256> held = m_saved;
        for (const int key : keys)
            held[key] = 0x80;
        ::SetKeyboardState(held.data());
    }
    // A copy would put the saved state back a second time, at some later moment.
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys() { ::SetKeyboardState(m_saved.data()); }

private:
    std::array<BYTE, 256> m_saved{};
};

class ReportWindowTest : public ToolkitTest {
protected:
    static constexpr NQRect kBounds{10, 10, 310, 210};

    // The host must be open before it can be the control's parent. Listening starts last, so the
    // record is still empty when a test begins.
    ReportWindowTest() {
        host.Open();
        auto control = std::make_unique<TestReportCtrl>();
        control->Create(&host, kBounds);
        report = host.AdoptControl(std::move(control)).Get();
        report->Listen();
    }

    NQReportCtrlItem* Add(const wchar_t* text, NQReportCtrlItem* parent = nullptr) {
        return report->AddItem(NQString(text), parent);
    }
    void AddRows(int32_t count, const wchar_t* prefix = L"Row ") {
        for (int32_t i = 0; i < count; ++i)
            Add((prefix + std::to_wstring(i)).c_str());
    }
    // On the screen, at the middle of the item's text.
    POINT PointOn(const NQReportCtrlItem& item) {
        // A text from 40 to 60 in height that starts at 30 gives the client point (38, 50). A text
        // narrower than 8 pixels would be missed.
        const NQRect text = item.LayoutParts(*report).text;
        return report->ClientToScreen({text.left + 8, (text.top + text.bottom) / 2});
    }
    POINT PointOnButton(const NQReportCtrlItem& item) {
        return report->ClientToScreen(item.LayoutParts(*report).expandButton.Center());
    }
    [[nodiscard]] bool SettlesAt(int32_t y) {
        // Both conditions are needed: a running animation may pass through y on its way elsewhere.
        return PumpUntil([&] { return !report->IsAnimating() && report->GetDisplayedScroll().y == y; });
    }

    TestHostWnd host;
    // Owned by the host, which adopted the control.
    TestReportCtrl* report = nullptr;
};
