// What a keystroke costs the edit control in a long text: the insertion with its layout, undo step and notification,
// and then the paint; at the end of the text and near its start. Before them, a long paste through the clipboard, by
// its time and by the process's peak.
#include <chrono>
#include <cstdio>
#include <string_view>

#include "runtime/app/application.h"
#include "timing.h"
#include "ui/core/paint/controls_wnd.h"
#include "ui/edit/clipboard.h"
#include "ui/edit/window/edit_ctrl.h"
#include "working_set.h"

namespace {

constexpr int32_t kTextLength = 5000;
constexpr int32_t kLongTextLength = 5000000;  // A long value of a script's Text component.
constexpr int32_t kPastedLength = 20000000;
constexpr std::wstring_view kShortValue = L"a short value";
constexpr int32_t kNearTheStart = 10;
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

// Editing the text, with the caret at its end or else at `caretAt`.
[[nodiscard]] bool StartEditing(Host& host, bool multiLine, const NQString& text, int32_t caretAt = -1) {
    host.Create(0, kPopupWindowClass, L"", WS_POPUP | WS_VISIBLE, kWindow, nullptr);
    host.edit = host.AddEditCtrl();
    host.edit->GetOptions().multiLine = multiLine;
    host.edit->SetText(text, NQEditNotify::Silently);
    host.RecalcLayout(true);
    host.edit->SetFocus();
    host.edit->CollapseSelection();
    if (caretAt >= 0) {
        host.edit->GetSelection().caret = NQEditCtrlCursor(*host.edit, 0, caretAt);
        host.edit->GetSelection().anchor = host.edit->GetSelection().caret;
    }
    if (!host.edit->IsEditing()) {
        std::printf("The control did not start editing.\n");
        return false;
    }
    return true;
}

void Measure(bool multiLine, int32_t length = kTextLength, int32_t caretAt = -1) {
    Host host;
    if (!StartEditing(host, multiLine, MakeText(length), caretAt))
        return;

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
    if (caretAt >= 0)
        std::snprintf(what, sizeof what, "A keystroke and its paint at %d of %d characters, %s", caretAt, length,
                      multiLine ? "multi-line" : "single line");
    else
        std::snprintf(what, sizeof what, "A keystroke and its paint, %d characters, %s", length,
                      multiLine ? "multi-line" : "single line");
    PrintTime(what, seconds);
    std::printf("%-56s %9.1f %%\n", "  of a frame at 60 a second", seconds / kFrameSeconds * 100);
}

// Into a short value. It comes first, so that no other measure sets the peak. The clipboard's copy of the text counts
// in the peak too, which in use another program would hold.
void MeasurePaste() {
    Host host;
    if (!StartEditing(host, true, NQString(kShortValue)) || !NQSetClipboardText(MakeText(kPastedLength))) {
        std::printf("The paste could not be prepared.\n");
        return;
    }
    CGDIBuffer buffer;
    buffer.Create(kWindow.Width(), kWindow.Height());
    const double before = WorkingSetMegabytes();
    const auto start = std::chrono::steady_clock::now();
    host.edit->Paste();
    host.Draw(buffer, kWindow, {-1, -1});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (host.edit->GetPlainText().GetLength() != kPastedLength + static_cast<int32_t>(kShortValue.size())) {
        std::printf("The paste did not reach the text.\n");
        return;
    }
    char what[80];
    std::snprintf(what, sizeof what, "A paste of %d characters and its paint", kPastedLength);
    PrintTime(what, seconds);
    std::printf("%-56s %9.0f MB\n", "  the process's peak working set", WorkingSetMegabytes(WorkingSet::Peak));
    std::printf("%-56s %9.0f MB\n", "  its working set before the paste", before);
}

}  // namespace

int wmain() {
    if (!GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr))
        return 1;
    MeasurePaste();
    Measure(false);
    Measure(true);
    Measure(true, kLongTextLength);
    Measure(true, kLongTextLength, kNearTheStart);
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return 0;
}
