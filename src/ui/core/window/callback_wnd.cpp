#include "ui/core/window/callback_wnd.h"

void NQCallbackWnd::FireCallback(uint32_t callback, bool flag, intptr_t data) {
    if (m_callbacks.IsEmpty())
        return;
    NQCallbackEvent event{.source = this, .callback = callback, .flag = flag, .data = data};
    DispatchCallbacks(event);
}

bool NQCallbackWnd::FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (m_callbacks.IsEmpty())
        return false;
    NQCallbackEvent event{.source = this, .isMessage = true, .message = message, .wParam = wParam, .lParam = lParam};
    DispatchCallbacks(event);
    result = event.result;
    return event.handled > 0;
}

void NQCallbackWnd::DispatchCallbacks(NQCallbackEvent& event) {
    const NQWndDeleteProbe probe(this);
    const uint32_t number = event.isMessage ? event.message : event.callback;
    for (int32_t i = 0; probe.IsAlive() && i < m_callbacks.GetCount(); ++i) {
        const NQCallbackInformation& record = *m_callbacks[i];
        if (record.isMessage != event.isMessage || record.number != number)
            continue;
        const NQCallbackWnd* target = record.targetWindow;
        if (target && !(target->IsRunning(NQScope::WithAncestors) && target->m_acceptsCallbacks))
            continue;

        const Function handler = record.handler;  // The record dies with this window, which the handler may delete.
        handler(event);
        ++event.handled;
    }
}
