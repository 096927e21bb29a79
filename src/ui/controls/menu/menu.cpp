#include "ui/controls/menu/menu.h"

#include "core/convert/numbers.h"
#include "core/text/tokenizer.h"
#include "runtime/app/tools.h"
#include "ui/controls/menu/menu_child_window.h"
#include "ui/controls/menu/menu_manager.h"
#include "ui/controls/menu/menu_text.h"
#include "ui/controls/menu/menu_wnd.h"
#include "ui/core/display/transparency.h"

namespace {

constexpr wchar_t kCheckPrefix[] = L"[X] ";
constexpr wchar_t kPathSeparator[] = L"\\";

}  // namespace

INQMenuChildWindow* NQMenuItem::GetChildWindow() const {
    if (!Has(kMenuChildWindow))
        return nullptr;
    const NQString digits = secondText.StartsWith(L"0x") ? secondText.Mid(2) : secondText;
    return reinterpret_cast<INQMenuChildWindow*>(NQHexToInt64(digits));
}

void NQMenuItem::ReleaseChildWindow() {
    INQMenuChildWindow* child = GetChildWindow();
    if (!child)
        return;
    secondText.Empty();
    if (!Has(kMenuChildNotOwned))
        delete child;
}

NQMenu::NQMenu(NQMenuManager& manager, NQMenuItem* parentItem)
    : m_manager(manager),
      m_parentItem(parentItem),
      m_translucent(NQGetPopupTransparencyMode() != kPopupTransparencyOff) {}

NQMenu::~NQMenu() {
    if (m_parentItem)
        m_parentItem->subMenu = nullptr;
    m_window.reset();  // It takes the entries' hosted windows down.
}

int32_t NQMenu::AddItem(uint32_t id, const wchar_t* text, uint32_t flags, int64_t userValue,
                        const wchar_t* secondText) {
    return InsertItem(kMenuEnd, id, text, flags, userValue, secondText);
}

int32_t NQMenu::InsertItem(int32_t position, uint32_t id, const wchar_t* text, uint32_t flags, int64_t userValue,
                           const wchar_t* secondText, const wchar_t* tooltip) {
    auto item = std::make_unique<NQMenuItem>();
    item->text = text;
    item->id = static_cast<int32_t>(id);
    item->flags = flags;
    item->userValue = userValue;
    item->secondText = secondText;
    item->tooltip = tooltip;
    item->parent = m_parentItem;
    item->level = this;
    item->tag = m_manager.GetOptions().tag;
    const bool hasPrefix = item->Has(kMenuChecked) && m_manager.GetLook().checkPrefix;
    item->displayText = hasPrefix ? kCheckPrefix + item->text : item->text;
    return m_items.InsertAt(position, item.release());
}

void NQMenu::AddItemByPath(uint32_t id, const wchar_t* path, uint32_t flags, int64_t userValue,
                           const wchar_t* secondText, bool choosable) {
    NQStringArray names;
    NQStringTokenizer(NQTextOrEmpty(path), kPathSeparator).SplitInto(&names);
    if (names.IsEmpty())
        return;

    NQMenu* level = this;
    for (int32_t i = 0; level && i < names.GetCount() - 1; ++i) {
        const NQMenuItem* existing = level->FindItem(names[i]);
        level = existing ? existing->subMenu : level->AddSubMenu(names[i], id, choosable);
    }
    if (level && !level->FindItem(names.GetLast()))
        level->AddItem(id, names.GetLast(), flags, userValue, secondText);
}

NQMenuItem* NQMenu::FindItem(const NQString& text) const {
    const auto found = std::ranges::find(m_items, text, &NQMenuItem::text);
    return found == m_items.end() ? nullptr : *found;
}

void NQMenu::AddSeparator() {
    if (m_items.IsEmpty() || !m_items.GetLast()->Has(kMenuSeparator))
        AddItem(kNoMenuId, L"", kMenuSeparator);
}

NQMenu* NQMenu::AddSubMenu(const wchar_t* text, uint32_t id, bool choosable, int64_t userValue,
                           const wchar_t* secondText) {
    const uint32_t flags = choosable ? uint32_t{kMenuChoosableSubMenu} : 0;
    NQMenuItem* item = m_items[AddItem(id, text, flags, userValue, secondText)];
    item->subMenu = m_manager.CreateMenu(item);
    return item->subMenu;
}

void NQMenu::AddChildWindow(INQMenuChildWindow* child, bool owned) {
    if (!child)
        return;
    child->SetMenuManager(&m_manager, owned ? NQOwnership::Owned : NQOwnership::Borrowed);
    const uint32_t flags = owned ? uint32_t{kMenuChildWindow} : kMenuChildWindow | kMenuChildNotOwned;
    AddItem(kNoMenuId, L"", flags, 0, NQString::FromPointer(child));
}

void NQMenu::Sort(bool recursive) {
    NQMenuManager::SortMenu(*this, recursive);
}

void NQMenu::AssignMnemonics() {
    NQString taken;
    for (const NQMenuItem* item : m_items) {
        if (const wchar_t mnemonic = NQGetMnemonic(item->displayText))
            taken += mnemonic;
    }
    for (NQMenuItem* item : m_items) {
        if (NQGetMnemonic(item->displayText))
            continue;
        if (const wchar_t mnemonic = NQAddMnemonic(item->displayText, taken.View()))
            taken += mnemonic;
    }
}

void NQMenu::OpenWindow(const NQRect& anchor) {
    if (!m_window)
        CreateLevelWindow();

    const NQWndDeleteProbe probe(m_window.get());
    if (!std::exchange(m_filled, true))
        m_manager.FillLevel(*this);
    if (!probe.IsAlive())
        return;

    TrimSeparators();
    AssignMnemonics();
    m_direction = m_parentItem ? m_parentItem->level->m_direction : NQMenuDirection::Right;
    m_window->Place(anchor);
}

void NQMenu::CreateLevelWindow() {
    m_window.reset(new NQMenuWnd(*this));
    if (!m_window->Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuWindowClass, L"", WS_POPUP | WS_CLIPCHILDREN, {},
                          m_manager.GetOwner()))
        return;
    if (INQWindowList* topLevelWindows = GetTopLevelWindows())
        topLevelWindows->Add(m_window->GetHwnd());
}

void NQMenu::TrimSeparators() {
    while (!m_items.IsEmpty() && m_items[0]->Has(kMenuSeparator))
        m_items.RemoveAt(0);
    while (!m_items.IsEmpty() && m_items.GetLast()->Has(kMenuSeparator))
        m_items.RemoveAt(m_items.GetCount() - 1);
}

bool NQMenu::IsOpen() const {
    return m_window && m_window->IsValid() && m_window->IsVisible();
}

NQRect NQMenu::GetWindowRect() const {
    return IsOpen() ? m_window->GetWindowRect() : NQRect();
}
