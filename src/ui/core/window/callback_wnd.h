#pragma once

#include <functional>
#include <type_traits>

#include "ui/core/host/composite_wnd.h"

struct NQCallbackEvent {
    NQWnd* source = nullptr;
    bool isMessage = false;

    uint32_t callback = 0;
    bool flag = false;
    intptr_t data = 0;

    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    uint32_t handled = 0;
    LRESULT result = 0;
};

// Lets others learn what happens in a window without deriving from it. A handler is a member function of the target,
// or any other callable, in one of three forms:
//
//     void ()        void (NQCallbackEvent&)        LRESULT (WPARAM, LPARAM)
//
// There is no removal: a target must outlive the window that it listens to. A target that is a window hears callbacks
// only while it is running.
class NQCallbackWnd : public NQCompositeWnd {
public:
    // The numbers belong to each class of control.
    template <class Target, class Handler>
    void AddCallback(Target* target, uint32_t callback, Handler handler) {
        m_callbacks.Add(new NQCallbackInformation{false, callback, AsWindow(target), Bind(target, handler)});
    }

    // The handler answers the message in place of the window procedure.
    template <class Target, class Handler>
    void AddMessageHandler(Target* target, UINT message, Handler handler) {
        m_callbacks.Add(new NQCallbackInformation{true, message, nullptr, Bind(target, handler)});
    }

    // Handlers run at once, in the order of their adding, and may delete this window.
    virtual void FireCallback(uint32_t callback, bool flag = false, intptr_t data = 0);
    virtual bool FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual void DispatchCallbacks(NQCallbackEvent& event);

    void SetAcceptsCallbacks(bool accepts) { m_acceptsCallbacks = accepts; }

private:
    using Function = std::function<void(NQCallbackEvent&)>;

    struct NQCallbackInformation {
        bool isMessage;
        uint32_t number;
        const NQCallbackWnd* targetWindow;
        Function handler;
    };

    template <class Target>
    static const NQCallbackWnd* AsWindow([[maybe_unused]] Target* target) {
        if constexpr (std::is_convertible_v<Target*, const NQCallbackWnd*>)
            return target;
        else
            return nullptr;
    }

    template <class Target, class Handler>
    static Function Bind([[maybe_unused]] Target* target, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            return Bind(target, std::bind_front(handler, target));
        else if constexpr (std::is_invocable_v<Handler>)
            return [handler](NQCallbackEvent&) { handler(); };
        else if constexpr (std::is_invocable_v<Handler, NQCallbackEvent&>)
            return handler;
        else
            return [handler](NQCallbackEvent& event) { event.result = handler(event.wParam, event.lParam); };
    }

    NQOwnedPtrArray<NQCallbackInformation> m_callbacks;
    bool m_acceptsCallbacks = true;
};
