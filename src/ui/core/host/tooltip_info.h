#pragma once

#include <memory>

#include "core/text/nq_string.h"
#include "nq/color.h"
#include "ui/core/window/wnd_fwd.h"

class INQImage;
class NQTooltipWnd;

struct NQTooltipColors {
    static constexpr uint8_t kDefaultOpacity = 180;

    friend bool operator==(const NQTooltipColors&, const NQTooltipColors&) = default;

    NQColor text = kColorFromTheme;
    NQColor background = kColorFromTheme;
    NQColor frame = kColorFromTheme;
    uint8_t opacity = kDefaultOpacity;
};

struct NQTooltipOptions {
    bool obeysSetting = true;
    bool showsWithoutHover = false;
    const NQTooltipColors* colors = nullptr;  // Null leaves them as they are.
};

// A control's tooltip, and its window while the mouse is there. The operations are defined beside that window.
class NQTooltipInfo {
public:
    static constexpr int32_t kDefaultDelayMs = 750;

    NQTooltipInfo();
    ~NQTooltipInfo();

    // A tooltip that shows changes at once. The picture stays the caller's.
    void Set(const NQString& text, INQImage* picture, const NQTooltipOptions& options = {});
    // After the mouse has moved. Makes the window if there is something to show.
    void Rearm(const NQWndPtr& owner, const NQTooltipOptions& options);
    // Without waiting for the delay.
    void Show();
    void DeleteWindow();

    void SetDelay(int32_t milliseconds) { m_delayMs = milliseconds; }
    // Where on the screen the text is to lie; kNoPoint is near the cursor.
    void SetAnchor(const NQPoint& anchor) { m_anchor = anchor; }
    [[nodiscard]] const NQString& GetText() const { return m_text; }
    [[nodiscard]] NQTooltipWnd* GetWindow() const { return m_window.get(); }

private:
    bool PassToWindow(const NQTooltipOptions& options);

    NQString m_text;
    INQImage* m_picture = nullptr;
    std::unique_ptr<NQTooltipWnd> m_window;
    int32_t m_delayMs = kDefaultDelayMs;
    NQPoint m_anchor = kNoPoint;
};
