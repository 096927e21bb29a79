#pragma once

#include "base/unique_handle.h"
#include "ui/core/native/basic_wnd.h"

// Only a name in the kind test.
class NQMessageWnd : public NQBasicWnd {
public:
    bool IsKindOf(std::string_view name) const override { return name == "NQMessageWnd" || NQBasicWnd::IsKindOf(name); }
};

// A window that creates and destroys its own handle, and turns the handle's messages into calls of its handlers.
class NQSystemWnd : public NQMessageWnd {
public:
    static constexpr char kClassName[] = "NQSystemWnd";

    NQSystemWnd() = default;
    ~NQSystemWnd() override;

    // Registers the class on first use, and runs OnInitialize. Under a windowless parent the handle goes into the
    // nearest ancestor that has one.
    bool Create(uint32_t exStyle, const wchar_t* className, const wchar_t* windowName, uint32_t style,
                const NQRect& rect, const NQWndPtr& parent, uint32_t controlId = 0);
    // A visible child of 0 by 0.
    bool CreateChild(const NQWndPtr& parent, const NQString& className = kControlWindowClass);
    bool SetApplicationIcon();

    virtual bool Subclass();
    virtual bool Unsubclass();
    virtual bool AttachForeign(HWND handle);
    [[nodiscard]] virtual bool IsToolkitWindow();
    virtual bool RemoveQueuedMessages(UINT message, bool all);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool OnEraseBackground(HDC) { return Default() != 0; }
    virtual bool OnSetCursor(const NQWndPtr& window, int32_t hitTest, int32_t mouseMessage);
    // After Destroy has destroyed the handle.
    virtual void OnAfterDestroy() {}
    [[nodiscard]] virtual bool WantsClipboardViewer() const { return false; }

    LRESULT Default() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCreate(CREATESTRUCTW* create) override;
    void OnDestroy() override;
    void OnClose() override { Destroy(); }
    void OnChangeCBChain(const NQWndPtr& removed, const NQWndPtr& next) override;

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQMessageWnd::IsKindOf(name); }
    bool Destroy() override;
    void AttachHwnd(HWND handle) override;

private:
    struct Message {
        UINT id = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    // Each answers nothing for a message that is not its business.
    using Answer = std::optional<LRESULT>;
    Answer DispatchLife(const Message& message, const NQWndDeleteProbe& probe);
    Answer DispatchFrame(const Message& message, const NQWndDeleteProbe& probe);
    Answer DispatchMouse(const Message& message, const NQWndDeleteProbe& probe);
    Answer DispatchKeyboard(const Message& message, const NQWndDeleteProbe& probe);
    Answer DispatchCommand(const Message& message, const NQWndDeleteProbe& probe);
    Answer DispatchSystem(const Message& message, const NQWndDeleteProbe& probe);

    LRESULT DefaultUnlessDeleted(const NQWndDeleteProbe& probe) { return probe.IsDeleted() ? 0 : Default(); }
    LRESULT HandleCreate(CREATESTRUCTW* create, const NQWndDeleteProbe& probe);
    void HandlePaint(const NQWndDeleteProbe& probe);
    void HandleMinMaxInfo(MINMAXINFO* info);
    LRESULT HandleSetCursor(const Message& message, const NQWndDeleteProbe& probe);
    LRESULT HandleCommand(WPARAM wParam);
    void HandleFocusChange(const Message& message);
    void HandleGesture(LPARAM gesture);
    void PointOutModalPopup();

    WNDPROC m_previousProc = ::DefWindowProcW;
    Message m_currentMessage;
    NQWndPtr m_nextClipboardViewer;
    UniqueIcon m_applicationIcon;
    HICON m_bigIcon = nullptr;
};

// Does nothing for a class that exists. The application unregisters the others when the module unloads.
NQString NQRegisterWindowClass(const NQString& className, WNDPROC procedure);
