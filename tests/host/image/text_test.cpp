/*
 * Lays out and draws text through the painting services and checks the sizes, rectangles and
 * pixels that come back. The fixture's font has cells of one known width, so that expected results
 * can be counted in cells and lines, and colours can be sampled at the middle of a cell. Two tests
 * go below the services, to the faces and the layout, to check that measuring in pieces changes
 * nothing and that a very long text is measured only near its start. The random prose comes from a
 * fixed seed, so that each run sees the same text.
 */
#include <random>
#include <set>

#include "host/image/image_fixture.h"
#include "image/text_layout.h"

namespace {

// Fonts are handed out as interface pointers that the caller gives back with Release(), so the
// default delete would not do.
struct FontReleaser {
    void operator()(INQFont* font) const { font->Release(); }
};
using OwnedFont = std::unique_ptr<INQFont, FontReleaser>;

// Every character of this font is 12 pixels wide.
class Text : public ImageFixture {
protected:
    static constexpr int32_t kCell = 12;

    // These three are initialised in the order of their declaration, and each needs the one before
    // it.
    INQPaintingServices& m_services = *m_module->GetPaintingServices();
    OwnedFont m_font{m_services.CreateFontFromDescriptor({.height = 20, .typeName = L"Liberation Mono"})};
    const int32_t m_line = m_font->GetHeight();
};

TEST_F(Text, MeasuringObeysBreaksTagsAndMnemonics) {
    // Among the rules held here: a break at the very end opens no further line; in a single line a
    // break takes one cell, so 2 + 1 + 3 = 6; spaces where a line wraps are not counted, so "one
    // two" is 7 cells; a word longer than the room is split, 7 letters into 3, 3 and 1; and a
    // malformed tag is measured as plain text.
    const struct {
        const wchar_t* text;
        uint32_t flags;
        int32_t roomInCells, cells, lines;
    } cases[] = {
        {L"", 0, 99, 0, 1},
        {L"a ", 0, 99, 2, 1},
        {L"\n", 0, 99, 0, 1},
        {L"ab\r\n\r\ncde", 0, 99, 3, 3},
        {L"ab\r\ncde", kTextSingleLine, 99, 6, 1},
        {L"one two  three", 0, 8, 7, 2},
        {L"abcdefg", 0, 3, 3, 3},
        {L"one two three", kTextSingleLine, 8, 8, 1},
        {L"a<font color=\"#FF\" bgcolor=0>b</FONT>c", 0, 99, 3, 1},
        {L"<font color=FF>b", kTextNoMarkup, 99, 16, 1},
        {L"a<b&c<font x>", 0, 99, 13, 1},
        {L"<font a=\"b>", 0, 99, 11, 1},
        {L"&Save && go", kTextMnemonics, 99, 9, 1},
    };
    for (const auto& [text, flags, room, cells, lines] : cases)
        EXPECT_EQ(m_services.MeasureText(text, m_font.get(), flags, room * kCell),
                  (NQSize{cells * kCell, lines * m_line}))
            << text;
    // The enlarged letter takes two cells and the plain one after it a single cell.
    EXPECT_EQ(m_services.MeasureText(L"<font size=\"200%\">a</font>b", m_font.get()).cx, 3 * kCell);
}

TEST_F(Text, DrawingAnswersWhereTheTextWent) {
    const NQRect rect{10, 10, 110, 110};
    // The text's own size, which is 36 pixels wide. Centred in the 100 of the rectangle, it starts
    // at 10 + 64 / 2 = 42, and aligned right at 110 - 36 = 74.
    const NQSize block{3 * kCell, 2 * m_line};
    const struct {
        uint32_t flags;
        NQPoint corner;
    } cases[] = {
        {kTextLeft, {10, 10}},
        {kTextCenter | kTextMiddle, {10 + (100 - block.cx) / 2, 10 + (100 - block.cy) / 2}},
        {kTextRight | kTextBottom, {110 - block.cx, 110 - block.cy}},
    };
    for (const auto& [flags, corner] : cases) {
        const auto surface = NewSurface(120, 120);
        const NQRect used = surface->DrawText(L"HHH\r\nH", rect, kRed, m_font.get(), flags);
        EXPECT_EQ(used, NQRect::At(corner, block));
        // Ink taller than one line shows that the second line was drawn too.
        EXPECT_TRUE(used.Contains(Ink(*surface)) && Ink(*surface).Height() > m_line);
    }
}

TEST_F(Text, CutTextTakesTheWholeWidthAndStaysInside) {
    // Room for 90 / 12 = 7.5 cells, and for one line with 5 pixels to spare, so a second line
    // cannot fit.
    const NQRect rect{10, 10, 100, 15 + m_line};
    for (const uint32_t flags : std::initializer_list<uint32_t>{kTextMiddle, kTextSingleLine | kTextEllipsis}) {
        const auto surface = NewSurface(200, 100);
        const NQRect used = surface->DrawText(L"a longer text than fits", rect, kRed, m_font.get(), flags);
        EXPECT_EQ(used.Size(), (NQSize{rect.Width(), m_line}));
        EXPECT_TRUE(rect.Contains(Ink(*surface)) && Ink(*surface).Width() > 6 * kCell);
    }
}

TEST_F(Text, OnATransparentImageOnlyTheAlphaVaries) {
    const auto image = NewPicture(40, 30);
    // The rectangle is a single pixel, yet the text is drawn beyond it. The lone "<" starts no tag
    // and is drawn as it is.
    m_font->DrawText(image.get(), L"<\u25CF\n", {2, 2, 3, 3}, kRed, false);
    std::set<uint32_t> alphas;
    for (const uint32_t pixel : std::span(image->GetBits(), 40 * 30)) {
        // The red stays full at the soft edges of the letters, so the colour is not multiplied by
        // the alpha.
        EXPECT_TRUE(pixel == 0 || (pixel & kColorMask) == 0xFF0000);
        alphas.insert(pixel >> 24);
    }
    EXPECT_TRUE(alphas.contains(0) && alphas.contains(255) && alphas.size() > 5);
    EXPECT_LE(Ink(*image).right, 2 + 2 * kCell);
}

TEST_F(Text, AnEllipsisTakesTheStyleOfItsLinesStart) {
    // Seven full blocks in room for six cells: five blocks stay, and the ellipsis takes the sixth
    // cell.
    const NQRect rect{0, 0, 6 * kCell, m_line};
    for (const auto& [text, ellipsis] :
         {std::pair(L"\u2588\u2588<font color=\"#FF\">\u2588\u2588\u2588\u2588\u2588</font>", 0xFF0000u),
          {L"<font color=\"#FF\">\u2588\u2588\u2588\u2588\u2588\u2588\u2588</font>", 0x0000FFu}}) {
        const auto surface = NewSurface(rect.right, rect.bottom);
        surface->DrawText(text, rect, kRed, m_font.get(), kTextSingleLine | kTextEllipsis);
        // Which colour the line starts in depends on whether the text opens with the tag.
        EXPECT_EQ(surface->GetPixel(kCell / 2, m_line / 2), text[0] == L'<' ? 0x0000FFu : 0xFF0000u);
        EXPECT_EQ(surface->GetPixel(4 * kCell + kCell / 2, m_line / 2), 0x0000FFu);
        std::set<uint32_t> inEllipsis;
        for (int32_t x = 5 * kCell; x < 6 * kCell; ++x) {
            for (int32_t y = 0; y < m_line; ++y)
                inEllipsis.insert(surface->GetPixel(x, y) & kColorMask);
        }
        // Some pixel must be lit, and none may have a bit outside the ellipsis's colour; darker
        // shades of it pass, as edges are smoothed.
        EXPECT_TRUE(std::ranges::any_of(inEllipsis, [&](uint32_t pixel) {
            return pixel != 0 && (pixel & ~ellipsis) == 0;
        })) << ellipsis;
        EXPECT_FALSE(std::ranges::any_of(inEllipsis, [&](uint32_t pixel) { return (pixel & ~ellipsis) != 0; }))
            << ellipsis;
    }
}

TEST_F(Text, ATagColoursItsOwnRun) {
    const auto surface = NewSurface(60, 30);
    surface->DrawText(L" <font color=\"#FF00\" bgcolor=\"#FF\">\u2588 </font>\u2588", {0, 0, 60, 30}, kRed,
                      m_font.get());
    std::vector<uint32_t> cells;
    for (int32_t cell = 0; cell < 4; ++cell)
        cells.push_back(surface->GetPixel(cell * kCell + kCell / 2, m_line / 2));
    // The first space has no background and stays black, the block in the tag is green, the space
    // in the tag shows the background's blue, and the last block is back to red.
    EXPECT_EQ(cells, (std::vector<uint32_t>{0, 0x00FF00, 0x0000FF, 0xFF0000}));
}

// Lines are measured a piece at a time, and only as far as they can show. Each piece must give the advances that the
// whole text would.
TEST(TextFace, MeasuresInPiecesWhatItMeasuresWhole) {
    const std::wstring text = L"AVAWAT Tøst, ﬁne \u2026 \u6F22\u5B57 \U0001F600 ff\u0301 VA. Wo\tj.";
    FaceCache faces;
    for (const int32_t height : {9, 40}) {
        const std::shared_ptr<Face> face = faces.Get({L"Liberation Sans", height});
        std::vector<int> whole(text.size());
        face->Measure(text, whole);
        std::vector<int> pieces(text.size());
        // The pieces run through lengths of 1 to 5 units, over and over, so that cuts fall at many
        // places in the text.
        for (size_t start = 0, length = 1; start < text.size(); start += length, length = length % 5 + 1) {
            // A cut between the two halves of a surrogate pair would leave neither piece with the
            // whole character, so the piece grows by one.
            while (start + length < text.size() && IS_LOW_SURROGATE(text[start + length]))
                ++length;
            length = std::min(length, text.size() - start);
            face->Measure(std::wstring_view(text).substr(start, length), std::span(pieces).subspan(start, length));
        }
        EXPECT_EQ(pieces, whole) << height;
    }
}

class LongText : public Text {
protected:
    // Words in lines of about 60 characters, or in one paragraph.
    static std::wstring MakeProse(size_t length, bool inLines) {
        static constexpr std::wstring_view kWords[] = {L"Night", L"falls", L"on", L"<font size=50%>quiet</font>",
                                                       L"water", L"and\t", L"we", L"sing"};
        std::mt19937 random(1);
        std::wstring text;
        while (text.size() < length) {
            text.append(kWords[random() % std::size(kWords)]).append(L" ");
            if (inLines && random() % 10 == 0)
                text.append(L"\r\n");
        }
        // Cut to the exact length, which may fall within a word or a tag.
        return text.substr(0, length);
    }

    std::vector<uint32_t> Draw(const std::wstring& text, uint32_t flags) {
        // Ten pixels more than the room's right and bottom edges, so that ink straying outside the
        // room is compared too.
        const auto surface = NewSurface(kRoom.right + 10, kRoom.bottom + 10);
        surface->DrawText(text.c_str(), kRoom, kRed, m_font.get(), flags);
        return {surface->GetBits(), surface->GetBits() + (kRoom.right + 10) * (kRoom.bottom + 10)};
    }

    static constexpr NQRect kRoom{5, 5, 205, 105};
};

TEST_F(LongText, OnlyWhatCanShowIsLaidOut) {
    FaceCache faces;
    const std::shared_ptr<Face> face = faces.Get({L"Liberation Mono", 20});
    for (const bool inLines : {true, false}) {
        const std::wstring text = MakeProse(1'000'000, inLines);
        // With lines, the head runs through the first break at or after 5000, so that it ends with
        // a whole line.
        const size_t head = inLines ? text.find(L"\n", 5000) + 1 : 5000;
        // The "x" keeps some text after the head, as in the whole text; a single paragraph first
        // needs a break to end it.
        const std::wstring headAlone = text.substr(0, head) + (inLines ? L"x" : L"\nx");
        for (const uint32_t flags :
             std::initializer_list<uint32_t>{kTextLeft, kTextCenter | kTextMiddle, kTextRight | kTextBottom,
                                             kTextSingleLine | kTextEllipsis, kTextEllipsis | kTextMiddle}) {
            const TextLayout layout(faces, face, text, flags, kRoom.Size());
            EXPECT_LT(layout.GetMeasuredLength(), 2000u) << inLines << ", " << flags;
            // Whatever follows the head cannot show.
            EXPECT_EQ(Draw(text, flags), Draw(headAlone, flags)) << inLines << ", " << flags;
        }
    }
}

TEST_F(Text, FontsFollowTheirDescriptionAndTheScale) {
    INQFont& standard = *m_services.GetDefaultFont();
    const int32_t line = standard.GetHeight();
    EXPECT_EQ(OwnedFont(m_services.CreateFontFromDescriptor({}))->GetHandle(), standard.GetHandle());
    EXPECT_EQ(OwnedFont(m_services.WrapFont(m_font->GetHandle()))->GetAverageCharWidth(), kCell);

    const OwnedFont large{m_services.CreateFont(200, 175, true)};
    EXPECT_NEAR(large->GetHeight(), 2 * line, 2);
    EXPECT_EQ(large->GetDescriptor().weight, NQFontSpec::kBoldWeight);

    // Ten characters in 5000 pixels leave 500 each, so the height of 50 is the limit. In the next
    // call 200 pixels leave 20 each, and the width is.
    EXPECT_NEAR(OwnedFont(m_services.CreateFittedFont(50, 5000, 10))->GetHeight(), 49, 1);
    EXPECT_NEAR(OwnedFont(m_services.CreateFittedFont(500, 200, 10))->GetAverageCharWidth(), 19, 1);

    // Comes last, as it changes the default font: the reference taken at the start then gives the
    // new height without being fetched again.
    m_module->SetScaleFactor(1.5);
    EXPECT_NEAR(standard.GetHeight(), 1.5 * line, 2);
}

TEST_F(Text, AFontOutlivesAnyNumberOfOthers) {
    // Makes 140 fonts of different sizes, each released at once, while the fixture's font stays in
    // use.
    for (int32_t percent = 100; percent < 1500; percent += 10)
        m_services.CreateFont(percent, 100, false)->Release();
    EXPECT_EQ(m_services.MeasureText(L"ab", m_font.get()).cx, 2 * kCell);
}

}  // namespace
