#pragma once

#include <cstddef>
#include <utility>

#include "ui/core/window/wnd.h"

// Told by a window's destructor, on the window's thread.
class INQWndDeleteProbe {
public:
    virtual void OnWindowDeleted(NQWnd* window) = 0;

protected:
    ~INQWndDeleteProbe() = default;
};

// Guards, from the stack, a call that may delete or destroy a window.
class NQWndDeleteProbe final : public INQWndDeleteProbe {
public:
    [[nodiscard]] explicit NQWndDeleteProbe(NQWnd* window) : m_window(window) {
        if (m_window)
            m_window->AddDeleteProbe(this);
    }
    NQWndDeleteProbe(const NQWndDeleteProbe&) = delete;
    NQWndDeleteProbe& operator=(const NQWndDeleteProbe&) = delete;
    ~NQWndDeleteProbe() {
        if (m_window && !m_deleted)
            m_window->RemoveDeleteProbe(this);
    }

    [[nodiscard]] bool IsDeleted() const { return m_deleted; }
    // Neither deleted nor destroyed: the handler may go on.
    [[nodiscard]] bool IsAlive() const { return m_window && !m_deleted && m_window->IsValid(); }

private:
    void OnWindowDeleted(NQWnd*) override { m_deleted = true; }

    NQWnd* m_window;
    bool m_deleted = false;
};

// A weak pointer that empties when its window is deleted. For a handle that is not the toolkit's it owns a wrapper
// window instead, so that every operation works on any window.
//
// The window remembers the pointer's address: keep these in a std::vector, never in an NQArray. A dying window empties
// its pointers without a lock, so a thread that holds one must be stopped before the window is deleted.
//
// Making one from an NQWnd*, moving, reading and destroying it are inline, for the tools module's sake.
class NQWndPtr : public INQWndDeleteProbe {
public:
    NQWndPtr() = default;
    NQWndPtr(std::nullptr_t) {}
    NQWndPtr(NQWnd* window) { Set(window); }
    explicit NQWndPtr(HWND handle);
    NQWndPtr(const NQWndPtr& other);
    NQWndPtr(NQWndPtr&& other) noexcept { TakeOver(other); }
    NQWndPtr& operator=(const NQWndPtr& other);
    NQWndPtr& operator=(NQWndPtr&& other) noexcept {
        if (this != &other) {
            NQWndPtr kept(std::move(other));  // `other` may live inside the wrapper that is about to go.
            Clear();
            TakeOver(kept);
        }
        return *this;
    }
    virtual ~NQWndPtr() { Clear(); }

    void Assign(const NQWndPtr& other) { *this = other; }
    void Set(NQWnd* window);
    // Does nothing when the pointer already stands for that handle.
    void SetHandle(HWND handle);
    void Clear();

    [[nodiscard]] NQWnd* Get() const { return m_target; }
    NQWnd* operator->() const { return m_target; }
    NQWnd& operator*() const { return *m_target; }
    explicit operator bool() const { return m_target != nullptr; }
    [[nodiscard]] HWND GetHwnd() const { return m_target ? m_target->GetHwnd() : nullptr; }
    [[nodiscard]] bool IsValid() const { return m_target && m_target->IsValid(); }
    // Whether it pointed at a window that has since been deleted.
    [[nodiscard]] bool HasExpired() const { return m_mode == Mode::Registered && !m_target; }

    // Not symmetric: a wrapper on the left compares handles, a registered pointer compares objects.
    [[nodiscard]] bool operator==(const NQWndPtr& other) const;

    // The innermost window, with a handle or without.
    [[nodiscard]] static NQWndPtr FromPoint(const NQPoint& screen);
    // The window or control that has the keyboard focus.
    [[nodiscard]] static NQWndPtr GetFocusWindow();
    // The window itself, or the first of its ancestors that has a handle.
    [[nodiscard]] static NQWndPtr GetHandleAncestor(NQWndPtr window);
    [[nodiscard]] static bool IsInside(NQWndPtr window, const NQWndPtr& container, bool stopAtTopLevel = false);
    // Only the active top-level window has the mouse, and not while someone else's menu is open. A tooltip counts as
    // part of the window.
    [[nodiscard]] static bool IsMouseOver(const NQWndPtr& window, NQPoint screen = kNoPoint);

private:
    enum class Mode : uint32_t { Empty, Registered, OwnsWrapper };

    void OnWindowDeleted(NQWnd*) override { m_target = nullptr; }
    void TakeOver(NQWndPtr& other);

    NQWnd* m_target = nullptr;
    Mode m_mode = Mode::Empty;
};

inline void NQWndPtr::Set(NQWnd* window) {
    if (window && window == m_target)
        return;
    // A wrapper dies with the pointer that owns it, so it is never shared.
    const bool isWrapper = window && window->GetState() == NQWndState::Wrapper;
    NQWnd* target = isWrapper ? window->NewWrapper() : window;
    Clear();
    if (!target)
        return;
    if (!isWrapper)
        target->AddDeleteProbe(this);
    m_target = target;
    m_mode = isWrapper ? Mode::OwnsWrapper : Mode::Registered;
}

inline void NQWndPtr::Clear() {
    NQWnd* target = std::exchange(m_target, nullptr);
    if (std::exchange(m_mode, Mode::Empty) == Mode::OwnsWrapper)
        delete target;
    else if (target)
        target->RemoveDeleteProbe(this);
}

inline void NQWndPtr::TakeOver(NQWndPtr& other) {
    m_target = std::exchange(other.m_target, nullptr);
    m_mode = std::exchange(other.m_mode, Mode::Empty);
    if (m_target && m_mode == Mode::Registered) {
        m_target->RemoveDeleteProbe(&other);
        m_target->AddDeleteProbe(this);
    }
}

// A weak pointer that remembers its window's class.
template <class T>
class NQTypedWndPtr : public NQWndPtr {
public:
    NQTypedWndPtr() = default;
    NQTypedWndPtr(T* window) : NQWndPtr(window) {}

    [[nodiscard]] T* Get() const { return static_cast<T*>(NQWndPtr::Get()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
};

template <class T>
using NQTypedWndPtrArray = NQOwnedPtrArray<NQTypedWndPtr<T>>;
