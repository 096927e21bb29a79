// An edit control in an open window, driven by real input.
#pragma once

#include <string>
#include <vector>

#include "support/scripted_tools.h"
#include "support/toolkit.h"
#include "ui/edit/window/edit_ctrl.h"

// Holds a modifier down in the thread's key state, which input from outside does not reliably set under Wine.
class HeldModifier {
public:
    explicit HeldModifier(BYTE key) : m_key(key) { Set(0x80); }
    HeldModifier(const HeldModifier&) = delete;
    HeldModifier& operator=(const HeldModifier&) = delete;
    ~HeldModifier() { Set(0); }

private:
    void Set(BYTE state) const {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[m_key] = state;
        ::SetKeyboardState(keys);
    }

    BYTE m_key;
};

// Remembers the callbacks that an edit control fires, by number.
struct CallbackLog {
    void Listen(NQEditCtrl& edit) {
        for (const uint32_t id : {20u, 21u, 22u, 23u, 24u, 1000u, 1001u, 1002u})
            edit.AddCallback(&edit, id, [this, id] { fired.push_back(id); });
    }
    [[nodiscard]] int Count(uint32_t id) const { return static_cast<int>(std::ranges::count(fired, id)); }

    std::vector<uint32_t> fired;
};

class EditTest : public ToolkitTest {
protected:
    static constexpr NQRect kSingleLine{10, 10, 310, 40};
    static constexpr NQRect kMultiLine{10, 50, 310, 190};

    EditTest() {
        EmptyClipboard();
        host.layout = [this](CLayoutHelper&) {
            for (const auto& [edit, rect] : placed)
                host.PlaceChild(edit, rect);
        };
        host.Open({100, 100, 420, 300});
    }
    ~EditTest() override { EmptyClipboard(); }

    static void EmptyClipboard() {
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }
    static void PutOnClipboard(const wchar_t* text) {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        const size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(::GlobalLock(memory), text, bytes);
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_UNICODETEXT, memory);
        ::CloseClipboard();
    }

    // A control in the rectangle, with the options set before it gets its text, which is markup in markup mode.
    NQEditCtrl& Add(const NQRect& rect, const std::function<void(NQEditOptions&)>& configure = {},
                    const wchar_t* text = L"") {
        NQTypedWndPtr<NQEditCtrl> edit = host.AddEditCtrl();
        if (configure)
            configure(edit->GetOptions());
        if (*text)
            edit->SetText(text, NQEditNotify::Silently,
                          edit->GetOptions().markup ? NQEditInput::Raw : NQEditInput::Plain);
        placed.emplace_back(edit, rect);
        host.RecalcLayout(true);
        PumpMessages();
        return *edit;
    }

    // Clicks into the control and waits until it edits.
    void ClickInto(NQEditCtrl& edit, int32_t xInControl = -1) {
        const NQRect screen = edit.GetWindowRect();
        const NQPoint at{xInControl < 0 ? screen.Center().x : screen.left + xInControl, screen.Center().y};
        ClickAt({at.x, at.y});
        ASSERT_TRUE(PumpUntil([&edit] { return edit.IsEditing(); }));
    }

    static std::wstring TextOf(const NQEditCtrl& edit) { return edit.GetPlainText().GetString(); }

    [[nodiscard]] Capture Picture(NQEditCtrl& edit) {
        PumpMessages();
        return PaintedPicture(edit);
    }

    ScriptedTools tools;
    TestHostWnd host;
    std::vector<std::pair<NQTypedWndPtr<NQEditCtrl>, NQRect>> placed;
};
