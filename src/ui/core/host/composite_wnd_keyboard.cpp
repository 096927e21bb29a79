#include <algorithm>

#include "core/containers/quick_sort.h"
#include "runtime/app/tools.h"
#include "ui/core/host/composite_wnd.h"

namespace {

constexpr int32_t kTabStopsReserved = 1024;  // Rebuilt at every Tab: grow once, however many stops there are.

class CCompare final : public INQQSortCompare<NQCompositeWnd::CControl*> {
public:
    int Compare(NQCompositeWnd::CControl* const& a, NQCompositeWnd::CControl* const& b) override {
        return (a->sequence > b->sequence) - (a->sequence < b->sequence);
    }
};

// The stop that has the focus, or else holds it somewhere inside; -1 when none does.
int32_t FindFocusedStop(const NQTypedWndPtrArray<NQWnd>& stops, const NQWndPtr& focus) {
    auto found = std::ranges::find_if(stops, [&](const NQWndPtr* stop) { return *stop == focus; });
    if (found == stops.end()) {
        found = std::ranges::find_if(
            stops, [](const NQWndPtr* stop) { return *stop && (*stop)->HasFocus(NQFocusScope::SelfOrInside); });
    }
    return found == stops.end() ? -1 : static_cast<int32_t>(found - stops.begin());
}

}  // namespace

NQWnd* NQCompositeWnd::GetFocusedControl(NQNesting nesting) {
    INQFocusManager* manager = GetFocusManager();
    return manager ? manager->GetFocusedControl(this, nesting) : nullptr;
}

void NQCompositeWnd::RouteKey(KeyHandler handler, uint32_t key, uint32_t repeat, uint32_t flags) {
    if (NQWnd* control = GetFocusedControl(NQNesting::Deepest)) {
        const NQWndDeleteProbe probe(this);
        (control->*handler)(key, repeat, flags);
        if (!probe.IsAlive())
            return;
    }
    Default();
}

void NQCompositeWnd::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    if (key == VK_TAB && m_tabNavigation) {
        const NQWndDeleteProbe probe(this);
        MoveFocus(NQIsKeyDown(VK_SHIFT));
        if (probe.IsDeleted())
            return;
    }
    RouteKey(&NQWnd::OnKeyDown, key, repeat, flags);
}

void NQCompositeWnd::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) {
    RouteKey(&NQWnd::OnKeyUp, key, repeat, flags);
}

void NQCompositeWnd::OnChar(uint32_t character, uint32_t repeat, uint32_t flags) {
    RouteKey(&NQWnd::OnChar, character, repeat, flags);
}

bool NQCompositeWnd::RouteIme(ImeHandler handler, WPARAM wParam, LPARAM lParam) {
    NQWnd* control = GetFocusedControl(NQNesting::Direct);
    return control && (control->*handler)(wParam, lParam);
}

bool NQCompositeWnd::OnIMESetContext(WPARAM wParam, LPARAM lParam) {
    return RouteIme(&NQWnd::OnIMESetContext, wParam, lParam);
}

bool NQCompositeWnd::OnIMENotify(WPARAM wParam, LPARAM lParam) {
    return RouteIme(&NQWnd::OnIMENotify, wParam, lParam);
}

bool NQCompositeWnd::OnIMEChar(WPARAM wParam, LPARAM lParam) {
    return RouteIme(&NQWnd::OnIMEChar, wParam, lParam);
}

bool NQCompositeWnd::OnIMERequest(WPARAM wParam, LPARAM lParam) {
    return RouteIme(&NQWnd::OnIMERequest, wParam, lParam);
}

bool NQCompositeWnd::OnIMEComposition(WPARAM wParam, LPARAM lParam) {
    return RouteIme(&NQWnd::OnIMEComposition, wParam, lParam);
}

bool NQCompositeWnd::OnIMEStartComposition(WPARAM wParam, LPARAM lParam) {
    return RouteIme(&NQWnd::OnIMEStartComposition, wParam, lParam);
}

bool NQCompositeWnd::OnIMEEndComposition(WPARAM wParam, LPARAM lParam) {
    return RouteIme(&NQWnd::OnIMEEndComposition, wParam, lParam);
}

void NQCompositeWnd::GetTabOrder(NQPointerArray<CControl>& records) const {
    records.SetSize(m_controls.GetCount());
    std::ranges::copy(m_controls, records.begin());
    CCompare compare;
    NQQuickSort(records.GetData(), records.GetCount(), compare);
}

void NQCompositeWnd::CollectTabOrder(NQTypedWndPtrArray<NQWnd>& stops) const {
    NQPointerArray<CControl> records;
    GetTabOrder(records);
    for (const CControl* record : records) {
        NQWnd* control = record->control.Get();
        if (control && control->IsShownAndEnabled())
            stops.Add(new NQTypedWndPtr<NQWnd>(control));
        if (const auto* host = dynamic_cast<NQCompositeWnd*>(control))
            host->CollectTabOrder(stops);
    }
}

// The outermost window moves the focus. The wrapper of a foreign parent counts as one, so a child window of the player
// leaves Tab to the player.
bool NQCompositeWnd::LeavesTabToParent() const {
    const NQWndPtr parent = GetParent();
    const auto* host = dynamic_cast<NQCompositeWnd*>(parent.Get());
    return (GetStyle() & WS_CHILD) && host && host->m_tabNavigation;
}

bool NQCompositeWnd::MoveFocus(bool backwards) {
    if (LeavesTabToParent())
        return false;
    const NQWndPtr focus = NQWndPtr::GetFocusWindow();
    if (!focus.IsValid() || focus->WantsKey(VK_TAB))
        return false;

    NQTypedWndPtrArray<NQWnd> stops;
    stops.SetGrowBy(kTabStopsReserved);
    CollectTabOrder(stops);
    const int32_t count = stops.GetCount();
    if (count == 0)
        return false;

    const int32_t current = FindFocusedStop(stops, focus);
    const int32_t next = (current + (backwards ? -1 : 1) + 2 * count) % count;
    if (next == current || !*stops[next])
        return false;
    (*stops[next])->SetFocus();
    return true;
}
