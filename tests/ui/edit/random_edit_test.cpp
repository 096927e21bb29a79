/*
 * Feeds a windowed edit control a long random mix of typing, keys, commands and clicks, and checks
 * after each step that both ends of the selection are still valid. The handlers are called
 * directly, without going through system input. Each test clicks into its control first so that
 * the run starts in editing, and passes a fixed seed so that the same choices are drawn again.
 */
#include <random>

#include "ui/edit/edit_fixture.h"

namespace {

constexpr int kSteps = 1500;

// Checks that both ends of the selection lie inside the text.
void ExpectCursorsInside(const NQEditCtrl& edit, int step) {
    for (const NQEditCtrlCursor* cursor : {&edit.GetSelection().anchor, &edit.GetSelection().caret}) {
        // An unset cursor names no place, so there is nothing to check.
        if (cursor->token == NQEditCtrlCursor::kUnset)
            continue;
        ASSERT_TRUE(cursor->IsValid()) << "step " << step;
        ASSERT_GE(cursor->offset, 0) << "step " << step;
        ASSERT_LE(cursor->offset, cursor->GetTokenLength()) << "step " << step;
    }
}

// The fixture is passed in because a fatal assertion in the helper returns from the helper only;
// asking the fixture afterwards is what ends the run.
void RunRandomEdits(EditTest& test, NQEditCtrl& edit, uint32_t seed) {
    std::mt19937 random(seed);
    const wchar_t kTyped[] = L"ab <&>;\U0001F600 xy";
    const uint32_t kKeys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_BACK, VK_DELETE, VK_UP, VK_DOWN};
    for (int step = 0; step < kSteps; ++step) {
        const uint32_t choice = random() % 10;
        // Braced initializers are evaluated from left to right, so both draws come in a fixed
        // order for a given seed.
        const NQEditModifiers modifiers{random() % 4 == 0, random() % 3 == 0};
        if (choice < 4) {
            // The - 1 leaves out the terminating null. The emoji takes two units, which are typed
            // independently.
            const wchar_t typed = kTyped[random() % (std::size(kTyped) - 1)];
            edit.OnChar(typed, 1, 0);
            edit.OnKeyUp(0, 1, 0);
        } else if (choice < 8) {
            // The qualified name calls the base version directly, with the modifiers passed in and
            // no key really held.
            edit.NQEditCtrlData::OnKeyDown(kKeys[random() % std::size(kKeys)], modifiers);
        } else if (choice == 8) {
            const uint32_t command[] = {'Z', 'Y', 'X', 'C', 'V', 'A', 'B'};
            edit.NQEditCtrlData::OnKeyDown(command[random() % std::size(command)], {true, false});
        } else {
            const NQRect client = edit.GetClientRect();
            // Taking the remainder needs a client area that is not empty, which the layout of the
            // added control has to provide.
            const NQPoint point{static_cast<int32_t>(random() % client.Width()),
                                static_cast<int32_t>(random() % client.Height())};
            edit.OnClickAt(point, edit.PositionFromPoint(point, kHitPieceUnderPoint));
            edit.OnLButtonUp(point);
        }
        ExpectCursorsInside(edit, step);
        if (test.HasFatalFailure())
            return;
    }
}

}  // namespace

TEST_F(EditTest, SurvivesARandomRunOfEditsInPlainText) {
    NQEditCtrl& edit = Add(kMultiLine, [](NQEditOptions& o) { o.multiLine = true; });
    ClickInto(edit);
    RunRandomEdits(*this, edit, 1);
}

TEST_F(EditTest, SurvivesARandomRunOfEditsInMarkup) {
    NQEditCtrl& edit = Add(
        kSingleLine, [](NQEditOptions& o) { o.markup = true; }, L"<b>bold</b> and <i>it</i>");
    ClickInto(edit);
    RunRandomEdits(*this, edit, 2);
}
