#include "ui/core/host/tooltip_info.h"

#include "ui/controls/tooltip/tooltip_wnd.h"

NQTooltipInfo::NQTooltipInfo() = default;
NQTooltipInfo::~NQTooltipInfo() = default;

void NQTooltipInfo::Set(const NQString& text, INQImage* picture, const NQTooltipOptions& options) {
    m_text = text;
    m_picture = picture;
    if (!m_window)
        return;
    PassToWindow(options);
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

void NQTooltipInfo::PassToWindow(const NQTooltipOptions& options) {
    ITooltipGetInfo& provider = m_window->GetBuiltInProvider();
    provider.SetTipText(m_text);
    provider.SetObject(m_picture);
    provider.SetAnchor(m_anchor);

    NQTooltipSettings& settings = m_window->GetSettings();
    settings.obeysSetting = options.obeysSetting;
    settings.showsWithoutHover = options.showsWithoutHover;
    if (options.colors)
        settings.colors = *options.colors;
}

void NQTooltipInfo::Show() {
    if (m_window)
        m_window->Fetch();
}

void NQTooltipInfo::DeleteWindow() {
    m_window.reset();
}
