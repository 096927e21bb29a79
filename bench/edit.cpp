// What a keystroke costs the edit control in a long text: the insertion with its layout, undo step and notification,
// and then the paint.
#include <cstdio>

#include "runtime/app/application.h"
#include "timing.h"
#include "ui/core/paint/controls_wnd.h"
#include "ui/edit/window/edit_ctrl.h"

namespace {

constexpr int32_t kTextLength = 5000;
constexpr int32_t kLongTextLength = 5000000;  // A long value of a script's Text component.
constexpr NQRect kWindow{0, 0, 640, 480};
constexpr double kFrameSeconds = 1.0 / 60;

class Host : public NQControlsWnd {
public:
    ~Host() override { Destroy(); }
    void OnLayout(CLayoutHelper& helper) override {
        NQControlsWnd::OnLayout(helper);
        PlaceFill(edit, helper);
    }
    NQTypedWndPtr<NQEditCtrl> edit;
};

NQString MakeText(int32_t length) {
    constexpr wchar_t kWords[] = L"the quick brown fox jumps over a lazy dog ";
    NQString text;
    while (text.GetLength() < length)
        text += kWords;
    return text.Left(length);
}

void Measure(bool multiLine, int32_t length = kTextLength) {
    Host host;
    host.Create(0, kPopupWindowClass, L"", WS_POPUP | WS_VISIBLE, kWindow, nullptr);
    host.edit = host.AddEditCtrl();
    host.edit->GetOptions().multiLine = multiLine;
    host.edit->SetText(MakeText(length), NQEditNotify::Silently);
    host.RecalcLayout(true);
    host.edit->SetFocus();
    host.edit->CollapseSelection();
    if (!host.edit->IsEditing()) {
        std::printf("The control did not start editing.\n");
        return;
    }

    CGDIBuffer buffer;
    buffer.Create(kWindow.Width(), kWindow.Height());
    bool forwards = true;
    const double seconds = SecondsPerCall([&] {
        // Typing and deleting in turns keeps the text at its length.
        if (forwards) {
            host.edit->OnChar('x', 1, 0);
            host.edit->OnKeyUp('X', 1, 0);  // Or the next one would count as held.
        } else {
            host.edit->OnKeyDown(VK_BACK, 1, 0);
        }
        forwards = !forwards;
        host.Draw(buffer, kWindow, {-1, -1});
    });
    if (host.edit->GetPlainText().GetLength() != length + (forwards ? 0 : 1)) {
        std::printf("The keystrokes did not reach the text.\n");
        return;
    }
    char what[80];
    std::snprintf(what, sizeof what, "A keystroke and its paint, %d characters, %s", length,
                  multiLine ? "multi-line" : "single line");
    PrintTime(what, seconds);
    std::printf("%-56s %9.1f %%\n", "  of a frame at 60 a second", seconds / kFrameSeconds * 100);
}

}  // namespace

int wmain() {
    if (!GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr))
        return 1;
    Measure(false);
    Measure(true);
    Measure(true, kLongTextLength);
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return 0;
}
