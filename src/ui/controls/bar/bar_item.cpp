#include "ui/controls/bar/bar_item.h"

#include "core/convert/numbers.h"
#include "runtime/app/settings.h"
#include "runtime/time/os_version.h"
#include "ui/controls/bar/bar.h"

namespace {

constexpr wchar_t kBarsKey[] = L"HBBars\\";
constexpr wchar_t kVersionValue[] = L"HBBar Version";

constexpr int32_t kFormatWithoutTooltip = 1;
constexpr int32_t kCurrentFormat = 2;

// "Open...", a tab and "Ctrl+O" give the caption "Open" and the tooltip "Open... (Ctrl+O)". Answers the tooltip.
NQString TakeCommandText(NQBarItem& item, const NQString& text) {
    const int32_t tab = text.ReverseFind(L'\t');
    if (tab < 0)
        return text.IsEmpty() ? item.caption : item.caption = text;
    item.caption = text.Left(tab);
    item.caption.TrimRightChars(L".");
    return text.Left(tab) + L" (" + text.Mid(tab + 1) + L")";
}

NQString TakeMenuText(NQBarItem& item, NQString text) {
    if (!text.IsEmpty())
        item.caption = text;
    text.RemoveChar(L'&');
    return text;
}

void RefreshTexts(NQBar& bar, NQBarItem& item) {
    NQString tooltip = item.caption;
    if (item.kind == NQBarItemKind::Command)
        tooltip = TakeCommandText(item, bar.GetCommandText(item));
    else if (item.kind == NQBarItemKind::Menu || item.kind == NQBarItemKind::DropDown)
        tooltip = TakeMenuText(item, bar.GetMenuText(item));
    if (item.tooltip.IsEmpty())
        item.tooltip = tooltip;
}

}  // namespace

NQString NQGetBarSettingsPath(const NQString& name) {
    return kBarsKey + name;
}

NQString NQBarItem::ToText() const {
    NQString text;
    for (const NQString& token : {NQString(kCurrentFormat), NQString(static_cast<int32_t>(kind)), caption, NQString(id),
                                  extraText, NQString(image), NQString(static_cast<int32_t>(flags)), tooltip})
        text.AppendToken(token);
    return text;
}

bool NQBarItem::FromText(NQString text) {
    const auto popNumber = [&text] { return NQTextToInt(text.PopToken()); };
    const int32_t format = popNumber();
    if (format != kFormatWithoutTooltip && format != kCurrentFormat)
        return false;

    kind = static_cast<NQBarItemKind>(popNumber());
    caption = text.PopToken();
    id = popNumber();
    extraText = text.PopToken();
    image = popNumber();
    flags = popNumber();
    tooltip = format == kCurrentFormat ? text.PopToken() : NQString();
    return true;
}

void NQBarItemArray::Load(int32_t settingsId) {
    RemoveAll();
    const NQString name = m_bar.GetSettingsName(settingsId);
    if (name.IsEmpty()) {
        ResetToDefaults(settingsId);
        return;
    }

    const NQSettingsKey key = OpenSettingsKey(NQGetBarSettingsPath(name));
    // "1.0", "1,0,0" and "1.0.0.0" are the same.
    if (SplitVersionText(key.GetString(kVersionValue)) != SplitVersionText(m_bar.GetVersionText())) {
        ResetToDefaults(settingsId);
        Save(settingsId);
        return;
    }

    for (int32_t number = 0;; ++number) {
        const NQString text = key.GetString(NQString(number));
        if (text.IsEmpty())
            break;
        if (NQBarItem item; item.FromText(text))
            Add(std::move(item));
    }
    Validate();
    m_bar.OnItemsLoaded();
}

void NQBarItemArray::Save(int32_t settingsId) {
    const NQString name = m_bar.GetSettingsName(settingsId);
    if (name.IsEmpty())
        return;

    NQSettingsKey key = OpenSettingsKey(NQGetBarSettingsPath(name), NQCreate::IfMissing);
    key.ClearValues();
    m_bar.SetTextMode(m_bar.GetTextMode());  // Stores it again. The icon mode is lost.
    key.SetString(kVersionValue, m_bar.GetVersionText());

    int32_t number = 0;
    for (const NQBarItem& item : *this) {
        if (item.kind != NQBarItemKind::Overflow)
            key.SetString(NQString(number++), item.ToText());
    }
}

void NQBarItemArray::ResetToDefaults(int32_t settingsId) {
    m_bar.FillDefaultItems(*this, settingsId);
    Validate();
}

void NQBarItemArray::Validate() {
    for (int32_t i = GetCount() - 1; i >= 0; --i) {
        const NQBarItemKind kind = GetAt(i).kind;
        if ((kind == NQBarItemKind::Command && !m_bar.AllowsCommandItems()) ||
            (kind == NQBarItemKind::Menu && !m_bar.AllowsMenuItems()))
            RemoveAt(i);
    }
    for (NQBarItem& item : *this)
        RefreshTexts(m_bar, item);
}
