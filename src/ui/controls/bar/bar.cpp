// A toolbar's life, its settings, its timers, and what it does unless a derived class or a handler says otherwise.

#include "ui/controls/bar/bar.h"

#include "nq/skin.h"
#include "runtime/app/images.h"
#include "runtime/app/settings.h"
#include "runtime/app/tools.h"
#include "ui/core/native/ui_globals.h"

namespace {

constexpr wchar_t kTextModeValue[] = L"Text Mode";
constexpr wchar_t kIconModeValue[] = L"Icon Mode";
constexpr uint8_t kInactiveTintStrength = 160;

}  // namespace

NQBar::NQBar(int32_t barId) : m_barId(barId) {
    NQUIGlobals::Get().toolbars.Add(this);
}

NQBar::~NQBar() {
    NQUIGlobals::Get().toolbars.Remove(this);
    Destroy();
}

bool NQBar::Create(const NQWndPtr& parent) {
    m_handler = nullptr;
    GetTextMode(Reload::Yes);
    GetIconMode(Reload::Yes);
    if (!NQControlWnd::Create(parent))
        return false;

    LoadIcons();
    m_inactiveIcons.reset();
    GetTextMode(Reload::Yes);
    m_items.Load(m_barId);
    m_items.Validate();
    InvalidateLayout();
    return true;
}

int32_t NQBar::ReadMode(const wchar_t* valueName, int32_t current) {
    const NQString name = GetSettingsName(m_barId);
    return name.IsEmpty() ? current : OpenSettingsKey(NQGetBarSettingsPath(name)).GetInt(valueName);
}

NQBarTextMode NQBar::GetTextMode(Reload reload) {
    if (reload == Reload::Yes) {
        m_textMode = m_barId == kCaptionedBar
                         ? NQBarTextMode::All
                         : NQBarTextMode{ReadMode(kTextModeValue, static_cast<int32_t>(m_textMode))};
    }
    return m_textMode;
}

NQBarIconMode NQBar::GetIconMode(Reload reload) {
    if (reload == Reload::Yes) {
        m_iconMode = m_barId == kCaptionedBar
                         ? NQBarIconMode::Tinted
                         : NQBarIconMode{ReadMode(kIconModeValue, static_cast<int32_t>(m_iconMode))};
    }
    return m_iconMode;
}

void NQBar::SetTextMode(NQBarTextMode mode) {
    m_textMode = mode;
    if (const NQString name = GetSettingsName(m_barId); !name.IsEmpty())
        OpenSettingsKey(NQGetBarSettingsPath(name), NQCreate::IfMissing)
            .SetInt(kTextModeValue, static_cast<int32_t>(mode));
    InvalidateLayout();
}

NQString NQBar::GetPositionName() const {
    switch (m_barId) {
    case kTopBar:
        return L"Top";
    case kBottomBar:
        return L"Bottom";
    default:
        return {};
    }
}

void NQBar::DrawBackground(CGDIBuffer& buffer, const NQRect& rect) {
    if (m_handler)
        m_handler->DrawBackground(*this, buffer, rect);
}

void NQBar::FillDefaultItems(NQBarItemArray& items, int32_t /*settingsId*/) {
    items.RemoveAll();
    if (m_handler)
        m_handler->FillDefaultItems(*this, items);
}

void NQBar::ShowItemMenu(int32_t index, const NQBarItem& item, const NQRect& anchor, NQBarActivation how) {
    if (m_handler)
        m_handler->ShowItemMenu(*this, index, item, anchor, how);
}

void NQBar::OnItemCommand(const NQBarItem& item, NQBarActivation how) {
    if (m_handler)
        m_handler->OnItemCommand(*this, item, how);
}

void NQBar::LoadIcons() {
    INQListPainter* painter = GetListPainter();
    NQOwned<INQImage> strip = CreateImage();
    if (strip && painter && painter->GetImageStrip())
        strip->CopyFrom(painter->GetImageStrip());
    SetIcons(std::move(strip));
}

void NQBar::SetIcons(NQOwned<INQImage> strip) {
    m_icons = strip && strip->IsValid() ? std::move(strip) : nullptr;
    m_inactiveIcons.reset();
    const int32_t side = m_icons ? m_icons->GetHeight() : 0;
    m_iconSize = {side, side};
    InvalidateLayout();
}

void NQBar::MakeInactiveIcons(INQImage& icons) {
    if (m_iconMode != NQBarIconMode::Colored)
        icons.Tint(GetTextColors().normal, kInactiveTintStrength);
}

int32_t NQBar::GetMinItemHeight() {
    return NQMeasureText(L"", m_font.Get()).cy;
}

NQString NQBar::GetCustomizeText() {
    return TranslateText(L"Customize Toolbar...");
}

// Answers whether one has changed.
bool NQBar::RefreshCommandStates() {
    bool changed = false;
    for (NQBarItem& item : m_items) {
        if (item.kind == NQBarItemKind::Command) {
            const uint32_t state = GetCommandState(item);
            changed |= std::exchange(item.state, state) != state;
        }
    }
    m_stateTimer.Start();
    return changed;
}

void NQBar::OnTimer(uint32_t id) {
    const NQWndDeleteProbe probe(this);
    switch (id) {
    case kTimerOpenMenu:
        KillTimer(id);
        OpenScheduledMenu();
        break;
    case kTimerPollStates:
        if (IsVisible() && RefreshCommandStates())
            Redraw();
        break;
    case kTimerRefreshStates:
        KillTimer(id);
        if (RefreshCommandStates())
            Redraw();
        break;
    case kTimerClock:
        Redraw();
        break;
    }
    if (probe.IsAlive())
        NQControlWnd::OnTimer(id);
}
