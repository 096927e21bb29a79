#pragma once

#include <memory>

#include "ui/controls/tooltip/tooltip_layout.h"
#include "ui/controls/tooltip/tooltip_provider.h"
#include "ui/core/host/tooltip_info.h"
#include "ui/core/paint/draw_wnd.h"

class CTooltipGetInfoThread;

constexpr wchar_t kTooltipWindowClass[] = L"Talvex Tooltip Class";

struct NQTooltipSettings {
    NQTooltipColors colors;
    int32_t autoHideMs = 90'000;  // Never when 0 or less.
    int32_t showDelayMs = NQTooltipInfo::kDefaultDelayMs;
    int32_t maxTextLetters = 80;  // Where the text wraps, in widths of an "A".
    NQTooltipPictureStyle picture;
    INQFont* font = nullptr;  // Not owned; null is the default one.
    bool skinned = true;
    bool obeysSetting = true;  // The user's choice to see no tooltips.
    bool showsWithoutHover = false;
    bool tracksKey = false;  // A new key hides the tooltip and waits out the delay again, instead of showing at once.
};

// Shows what its provider has to say about the place where the mouse rests. The owner calls Rearm whenever the mouse
// moves. The object has a handle only from then until it hides.
class NQTooltipWnd : public NQDrawWnd {
public:
    enum Timer : uint32_t { kTimerAutoHide = 1, kTimerShow = 2, kTimerCheck = 3 };
    enum class Force : bool { No, Yes };

    NQTooltipWnd();
    ~NQTooltipWnd() override;

    bool SetOwner(const NQWndPtr& owner);
    // The provider must stay while it is the current one. At first that is the built-in one.
    void SetProvider(ITooltipGetInfo* provider) { m_provider = provider; }
    [[nodiscard]] ITooltipGetInfo& GetBuiltInProvider() { return m_builtInProvider; }
    [[nodiscard]] NQTooltipSettings& GetSettings() { return m_settings; }

    void Rearm();
    // Starts the show delay; or, near a tooltip that shows already, fetches again if forced or the key has changed.
    void Track(Force force);
    // Shows the tooltip now, or starts the slow fetch that will.
    bool Fetch();
    // For when what the key stands for is gone.
    void ClearKey();
    [[nodiscard]] bool ShouldShow() const;
    void Hide() override;

    bool FilterQueuedMessage(const MSG& message) override;
    void OnTimer(uint32_t id) override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void OnTerminate() override;
    // While it shows, the tooltip's own text.
    NQString GetText() const override { return IsVisible() && !m_fetchThread ? m_fetchedText : NQString(); }
    bool QueryReserved3() const override { return false; }
    const char* GetClassName() const override { return kTooltipWndKind; }
    bool IsKindOf(std::string_view name) const override { return name == kTooltipWndKind || NQDrawWnd::IsKindOf(name); }

private:
    friend class CTooltipGetInfoThread;

    struct Measures {
        NQRect margins;
        NQSize text;
        INQImage* picture = nullptr;
    };

    bool EnsureWindow();
    void Arm(const NQTooltipKey& key, const NQPoint& cursor);
    [[nodiscard]] bool IsCursorOnOwner() const;
    // A null image hides the tooltip. Deletes the fetch thread, even from inside that one's callback.
    void ShowFetched(NQOwned<INQImage> image);
    void StartFadeIn();
    void DropPictures();

    // These run on the fetch thread when there is one, and so leave the window itself alone. Layout chooses the window
    // rectangle and answers the picture for it, or null when there is nothing to show.
    [[nodiscard]] NQOwned<INQImage> Layout(ITooltipGetInfo& provider);
    [[nodiscard]] NQSize MeasureFetchedText(INQImage* picture, int32_t monitorWidth) const;
    [[nodiscard]] NQRect ChooseWindowRect(ITooltipGetInfo& provider, const NQRect& cursorRect, const NQSize& content,
                                          const NQRect& margins) const;
    void Render(INQImage& image, const Measures& measures) const;
    void RenderBody(INQImage& image, const NQRect& content) const;

    NQWndPtr m_owner;
    NQTooltipSettings m_settings;
    ITooltipGetInfo m_builtInProvider;
    ITooltipGetInfo* m_provider = &m_builtInProvider;
    NQPoint m_lastCursor;
    NQRect m_hoverRect;  // The tooltip stays while the cursor is in here.
    NQOwned<INQImage> m_image;
    CGDIBuffer m_screenBeneath;  // What the shadow falls on.

    // The fetch thread has these to itself while it runs.
    NQTooltipKey m_key;
    bool m_replacesShown = false;  // The screen then holds the last tooltip, not what lies beneath it.
    NQString m_fetchedText;
    NQTooltipPicture m_fetchedPicture;
    NQRect m_windowRect;
    std::unique_ptr<CTooltipGetInfoThread> m_fetchThread;
};
