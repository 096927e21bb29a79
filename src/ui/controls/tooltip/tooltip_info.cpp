#include "ui/core/host/tooltip_info.h"

#include "ui/controls/tooltip/tooltip_wnd.h"

NQTooltipInfo::NQTooltipInfo() = default;
NQTooltipInfo::~NQTooltipInfo() = default;

void NQTooltipInfo::Set(const NQString& text, INQImage* picture, const NQTooltipOptions& options) {
    m_text = text;
    m_picture = picture;
    // Every mouse move sets the same again. Fetching then would have a shown tooltip chase the cursor, cut its fade
    // short and start a slow fetch over.
    if (m_window && PassToWindow(options))
        m_window->Track(NQTooltipWnd::Force::Yes);
}

void NQTooltipInfo::Rearm(const NQWndPtr& owner, const NQTooltipOptions& options) {
    if (!m_window) {
        if (m_text.IsEmpty() && !m_picture)
            return;
        m_window = std::make_unique<NQTooltipWnd>();
        m_window->GetSettings().showDelayMs = m_delayMs;
        m_window->SetOwner(owner);
        PassToWindow(options);
    }
    m_window->SetProvider(&m_window->GetBuiltInProvider());
    m_window->Rearm();
}

// Answers whether the window shows something else now.
bool NQTooltipInfo::PassToWindow(const NQTooltipOptions& options) {
    ITooltipGetInfo& provider = m_window->GetBuiltInProvider();
    NQTooltipSettings& settings = m_window->GetSettings();
    const bool isSame = provider.GetTipText() == m_text && provider.GetObject() == m_picture &&
                        provider.GetAnchor() == m_anchor && settings.obeysSetting == options.obeysSetting &&
                        settings.showsWithoutHover == options.showsWithoutHover &&
                        (!options.colors || settings.colors == *options.colors);

    provider.SetTipText(m_text);
    provider.SetObject(m_picture);
    provider.SetAnchor(m_anchor);
    settings.obeysSetting = options.obeysSetting;
    settings.showsWithoutHover = options.showsWithoutHover;
    if (options.colors)
        settings.colors = *options.colors;
    return !isSame;
}

void NQTooltipInfo::Show() {
    if (m_window)
        m_window->Fetch();
}

void NQTooltipInfo::DeleteWindow() {
    m_window.reset();
}
