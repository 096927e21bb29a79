#pragma once

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "support/colors.h"
#include "support/toolkit.h"
#include "ui/core/host/control_wnd.h"

using Events = std::vector<std::string>;

// Writes down the events that reach a window, and runs the test's reaction to each, which may delete the window.
template <class Base>
class Recording : public Base {
public:
    Events events;
    std::map<std::string, std::function<void()>> reactions;
    NQPoint lastPoint;

    [[nodiscard]] Events TakeEvents() { return std::exchange(events, {}); }
    [[nodiscard]] auto Saw(const std::string& event) const { return std::ranges::count(events, event); }

    void OnMouseEnter(const NQPoint& point) override { Note("enter", point); }
    void OnMouseLeave() override { Note("leave"); }
    void OnLButtonClick(const NQPoint& point) override { Note("click", point); }
    void OnLButtonDblClk(const NQPoint& point) override { Note("double", point); }
    void OnLButtonTripleClick(const NQPoint& point) override { Note("triple", point); }
    void OnMButtonClick(const NQPoint& point) override { Note("middle", point); }
    void OnRButtonClick(const NQPoint& point) override { Note("right", point); }
    void OnSetFocus(const NQWndPtr&) override { Note("focus"); }
    void OnKillFocus(const NQWndPtr&) override { Note("blur"); }

    void OnMouseWheel(int32_t delta, const NQPoint& point) override {
        if (Note("wheel " + std::to_string(NQSignedWheelDelta(delta)), point))
            Base::OnMouseWheel(delta, point);
    }
    void OnChar(uint32_t character, uint32_t repeat, uint32_t flags) override {
        if (character < ' ' || Note(std::string("char ") + static_cast<char>(character)))
            Base::OnChar(character, repeat, flags);
    }
    bool OnContextMenu(const NQWndPtr& source, const NQPoint& screen) override {
        return Note("menu") && Base::OnContextMenu(source, screen);
    }
    bool OnIMEChar(WPARAM wParam, LPARAM lParam) override { return Note("ime") && Base::OnIMEChar(wParam, lParam); }
    void OnTimer(uint32_t id) override {
        if (id < kTimerMouseLeave)
            Note("timer " + std::to_string(id));
        else
            Base::OnTimer(id);
    }

    // False when the reaction deleted the window.
    bool Note(const std::string& event, const NQPoint& point = {}) {
        events.push_back(event);
        lastPoint = point;
        return React(event);
    }
    bool React(const std::string& event) {
        const NQWndDeleteProbe probe(this);
        if (const auto reaction = reactions.extract(event))
            reaction.mapped()();
        return !probe.IsDeleted();
    }
};

// A control of one colour that paints far beyond its bounds, to show up a wrong clip.
class Patch : public Recording<NQControlWnd> {
public:
    static Patch* AddTo(NQCompositeWnd& host, const NQRect& bounds = {}, uint32_t rgb = 0) {
        auto patch = std::make_unique<Patch>();
        patch->m_color = NQSwapRedBlue(rgb);
        patch->Create(&host);
        patch->MoveWindow(bounds);
        patch->SetTabStop(true);
        return host.AdoptControl(std::move(patch)).Get();
    }

    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override {
        buffer->FillRect(area.Inflated(1000, 1000), m_color);
        return !React("draw") || NQControlWnd::Draw(buffer, area, cursor);
    }
    bool HitTest(const NQPoint& point, NQHitPurpose purpose) override {
        return !(refusesPresses && purpose == NQHitPurpose::Press) && NQControlWnd::HitTest(point, purpose);
    }
    HoverItem GetHoverItem(const NQPoint& point) override { return hoverable && GetClientRect().Contains(point); }
    bool OnHover(HoverItem) override { return Note("hover"); }
    bool WantsKey(uint32_t key) override { return wantsTab && key == VK_TAB; }
    void SetColor(uint32_t rgb) { m_color = NQSwapRedBlue(rgb); }

    bool refusesPresses = false;
    bool hoverable = false;
    bool wantsTab = false;

private:
    NQColor m_color = kColorBlack;
};

class RecordingWnd : public Recording<TestHostWnd> {
public:
    void OnLayout(CLayoutHelper& helper) override {
        if (React("layout"))
            TestHostWnd::OnLayout(helper);
    }
    void OnTerminate() override {
        if (Note("terminate"))
            TestHostWnd::OnTerminate();
    }
    void UpdateHotState(const NQPoint& cursor) override {
        if (React("hot"))
            TestHostWnd::UpdateHotState(cursor);
    }
};

// A top-level window that is not the toolkit's, as the player's is not.
[[nodiscard]] inline UniqueWindow CreateForeignWindow(const wchar_t* className = L"Static", DWORD style = 0) {
    return UniqueWindow(::CreateWindowExW(0, className, L"Foreign", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | style,
                                          100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr));
}

// A window that is open and has the focus.
class OpenWindowTest : public ToolkitTest {
protected:
    OpenWindowTest() {
        host.Open();
        host.events.clear();
    }

    RecordingWnd host;
};
