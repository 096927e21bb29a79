/*
 * Paints an edit's layout into an offscreen image and judges the result by counting or reading
 * pixels of known colors. Paint copies the image into a Capture, and CountIn narrows a count to
 * one rectangle, which the tests derive from the layout or the character width. The expected
 * colors only work together with kColors, which each test sets before it paints.
 */
#include <gtest/gtest.h>

#include "runtime/app/images.h"
#include "support/capture.h"
#include "ui/edit/edit_data_fixture.h"

namespace {

constexpr NQEditColors kColors{
    .text = 0x202020, .selectedText = 0xFFFFFF, .cueText = 0x808080, .hotText = 0x0000FF, .selectionFill = 0xC07000};
constexpr uint32_t kPixelSelection = 0x0070C0;  // The fill, as 0x00RRGGBB.
// The edit takes colors with red in the low byte, while captured pixels have it in the high one:
// hotText 0x0000FF is read back as 0xFF0000. The misspelling dots come out in the same red, so hot
// text has to be counted within the link's rectangle.
constexpr uint32_t kPixelHot = 0xFF0000;
constexpr uint32_t kPixelMisspelled = 0xFF0000;
constexpr uint32_t kPixelWhite = 0xFFFFFF;

// Rejects one word.
class FakeSpeller : public ISpellChecker {
public:
    bool Check(const wchar_t* word) override { return std::wstring_view(word) != L"wrold"; }
    BSTR Suggest(const wchar_t*) override { return nullptr; }
    void AddToDictionary(const wchar_t*) override {}
};

// The default mouse position lies outside the image, so nothing is painted as hovered.
Capture Paint(NQEditCtrlData& edit, const NQPoint& mouse = {-100, -100}) {
    const NQOwned<INQImage> image = CreateImage();
    const NQSize size = TestEditData::kArea.Size();
    EXPECT_TRUE(image->Create(size.cx, size.cy));
    image->Fill(kColorWhite);
    // The layout is handed out as const, but painting it is not a const operation.
    const_cast<NQEditCtrlLayout&>(edit.GetLayout()).Paint(*image, mouse);
    Capture picture{size.cx, size.cy, {}};
    for (int32_t y = 0; y < size.cy; ++y) {
        for (int32_t x = 0; x < size.cx; ++x)
            picture.pixels.push_back(image->GetPixel(x, y) & kColorMask);
    }
    return picture;
}

// Right and bottom are exclusive, so neighboring rectangles share no pixel.
int CountIn(const Capture& picture, const NQRect& area, uint32_t color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += picture.At(x, y) == color;
    }
    return count;
}

}  // namespace

TEST(EditPainting, FillsTheSelectionOnlyWhileEditing) {
    auto edit = MakeEditing(L"Hello world");
    edit->SetColors(kColors);
    edit->Select(0, 5);
    const Capture editing = Paint(*edit);
    editing.Save(L"edit_plain_selection");

    const NQRect line = edit->GetLayout().GetLine(0);
    const int32_t w = edit->CharWidth();
    // Five character widths cover "Hello". The space in column 5 is left out, and "world" fills
    // columns 6 to 10.
    const NQRect selected{0, line.top, 5 * w, line.bottom};
    const NQRect rest{6 * w, line.top, 11 * w, line.bottom};
    // The glyphs cover part of the fill, so only more than half of the area is asked for.
    EXPECT_GT(CountIn(editing, selected, kPixelSelection), selected.Width() * selected.Height() / 2);
    EXPECT_EQ(CountIn(editing, rest, kPixelSelection), 0);
    // Some pixels must differ from white, which proves that the unselected text was drawn at all.
    EXPECT_LT(CountIn(editing, rest, kPixelWhite), rest.Width() * rest.Height());

    edit->EndEditing();
    EXPECT_EQ(Paint(*edit).Count(kPixelSelection), 0);
}

TEST(EditPainting, ShowsFormatsLinksAndMisspelledWords) {
    TestEditData edit({.markup = true});
    edit.SetColors(kColors);
    edit.SetSpellChecker(NQOwnedPtr<ISpellChecker>(new FakeSpeller));
    edit.SetText(L"<b>Bold</b> <i>it</i> <u>un</u> <font color=00A000 size=150%>big</font> <a href=x>link</a> wrold",
                 NQEditNotify::Silently, NQEditInput::Raw);
    const Capture still = Paint(edit);
    still.Save(L"edit_markup");
    EXPECT_GT(still.Count(0x00A000), 0);

    // The misspelled word is dotted along the bottom of its line.
    const NQEditCtrlLayout::Pieces pieces = edit.GetLayout().GetPieces();
    // Counted from the end, one piece follows the five letters of "wrold", which puts its w sixth
    // from last. With the space and "link" before it, the l is eleventh from last.
    const NQEditCtrlTextDrawPiece* w = &pieces[pieces.size() - 6];
    ASSERT_EQ(w->character, L'w');
    EXPECT_TRUE(w->flags & NQEditCtrlTextDrawPiece::kMisspelled);
    const NQRect wordRect = edit.GetLayout().GetPieceRect(*w);
    EXPECT_EQ(still.At(wordRect.left, wordRect.bottom - 1), kPixelMisspelled);

    const NQEditCtrlTextDrawPiece* l = &pieces[pieces.size() - 11];
    ASSERT_EQ(l->character, L'l');
    const NQRect link = edit.GetLayout().GetPieceRect(*l);
    const Capture hovered = Paint(edit, link.Center());
    hovered.Save(L"edit_markup_hovered_link");
    // Spans four letters, taking each to be as wide as the l, and leaves out the bottom row.
    const NQRect linkWord{link.left, link.top, link.left + 4 * link.Width(), link.bottom - 1};
    EXPECT_EQ(CountIn(still, linkWord, kPixelHot), 0);
    EXPECT_GT(CountIn(hovered, linkWord, kPixelHot), 0);
}
