// What middle-button scrolling shows: its cursors, the mark of the point where the button went down, and the disc
// that holds the mark on the screen.

#include "ui/controls/gallery.h"
#include "ui/controls/scroll/middle_scroll_art.h"

namespace {

constexpr int kGlyphSide = 32;  // In pixels: the cursors and the origin mark are squares of this side.
constexpr NQPoint kCursorHotSpot{15, 15};

// A monochrome cursor or an icon as its pixels: 'B' black, 'W' white, 'G' grey, '.' transparent, '?' anything else.
struct Glyph {
    int width = 0;
    int height = 0;
    std::string pixels;
    NQPoint hotSpot;

    [[nodiscard]] char At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
    [[nodiscard]] auto Count(char pixel) const { return std::ranges::count(pixels, pixel); }
};

std::vector<uint32_t> ReadBitmap(HBITMAP bitmap, int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO format{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    const WindowDC screen(nullptr);
    EXPECT_EQ(::GetDIBits(screen.Get(), bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS), height);
    for (uint32_t& pixel : pixels)
        pixel &= kColorMask;
    return pixels;
}

// How the names above show in a picture; anything else is red there.
constexpr std::pair<char, uint32_t> kInks[] = {{'B', 0x000000}, {'W', 0xFFFFFF}, {'G', 0x808080}, {'?', 0xFF0000}};

char NameOf(uint32_t color) {
    const auto* ink = std::ranges::find(kInks, color, &std::pair<char, uint32_t>::second);
    return ink == std::end(kInks) ? '?' : ink->first;
}

uint32_t ColorOf(char name) {
    return std::ranges::find(kInks, name, &std::pair<char, uint32_t>::first)->second;
}

Glyph ReadGlyph(HICON icon) {
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info))
        return {};
    const UniqueBitmap mask(info.hbmMask);
    const UniqueBitmap color(info.hbmColor);
    BITMAP shape{};
    ::GetObjectW(mask.Get(), sizeof shape, &shape);
    // A monochrome cursor keeps its two planes in one bitmap of twice the height: AND above, XOR below.
    const int height = color ? shape.bmHeight : shape.bmHeight / 2;
    const std::vector<uint32_t> andPlane = ReadBitmap(mask.Get(), shape.bmWidth, shape.bmHeight);
    const std::vector<uint32_t> colors =
        color
            ? ReadBitmap(color.Get(), shape.bmWidth, height)
            : std::vector<uint32_t>(andPlane.begin() + static_cast<ptrdiff_t>(shape.bmWidth) * height, andPlane.end());

    Glyph glyph{shape.bmWidth, height, {}, {static_cast<int32_t>(info.xHotspot), static_cast<int32_t>(info.yHotspot)}};
    for (size_t i = 0; i < colors.size(); ++i)
        glyph.pixels += andPlane[i] != 0 ? (colors[i] == 0 ? '.' : '?') : NameOf(colors[i]);
    return glyph;
}

// The glyphs side by side on a light ground, for a person to look at.
Capture Picture(const std::vector<Glyph>& glyphs) {
    constexpr uint32_t kLightGround = 0xC8D8E8;
    Capture picture{kGlyphSide * static_cast<int>(glyphs.size()), kGlyphSide, {}};
    picture.pixels.assign(static_cast<size_t>(picture.width) * kGlyphSide, kLightGround);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        for (int y = 0; y < glyphs[i].height && y < kGlyphSide; ++y) {
            for (int x = 0; x < glyphs[i].width && x < kGlyphSide; ++x) {
                const char pixel = glyphs[i].At(x, y);
                if (pixel != '.')
                    picture.pixels[static_cast<size_t>(y) * picture.width + i * kGlyphSide + x] = ColorOf(pixel);
            }
        }
    }
    return picture;
}

// The cursors pointing each way, and the one for no way, as GetCursor hands them out.
constexpr NQPoint kNorth{0, -1}, kSouth{0, 1}, kWest{-1, 0}, kEast{1, 0}, kNoWay{0, 0};
constexpr NQPoint kNorthWest{-1, -1}, kNorthEast{1, -1}, kSouthWest{-1, 1}, kSouthEast{1, 1};

}  // namespace

// The shapes as the design gives them, (column, row) from the top left: a diamond around (15, 16) and an arrowhead
// for the way, black inside a white outline.
TEST(MiddleScrollArt, EachCursorIsTheDiamondWithTheArrowheadOfItsWay) {
    struct Case {
        NQPoint way;
        std::vector<std::tuple<int, int, char>> pixels;
    };
    const std::vector<std::tuple<int, int, char>> diamond{{15, 13, 'W'}, {15, 16, 'B'}, {14, 16, 'B'}, {12, 16, 'W'},
                                                          {18, 16, 'W'}, {15, 19, 'W'}, {13, 15, 'W'}, {15, 12, '.'},
                                                          {11, 16, '.'}, {15, 20, '.'}};
    const NQMiddleScrollArt art(kScrollVertically | kScrollHorizontally);
    std::vector<Glyph> seen;
    for (const auto& [way, pixels] : {
             Case{kNorth,
                  {{15, 3, 'W'},
                   {15, 2, '.'},
                   {15, 6, 'B'},
                   {15, 9, 'B'},
                   {9, 9, 'W'},
                   {21, 9, 'W'},
                   {8, 9, '.'},
                   {15, 10, 'W'},
                   {10, 10, 'W'},
                   {20, 10, 'W'},
                   {9, 10, '.'},
                   {15, 11, '.'}}},
             Case{kSouth,
                  {{15, 29, 'W'},
                   {15, 30, '.'},
                   {15, 23, 'B'},
                   {9, 23, 'W'},
                   {15, 22, 'W'},
                   {10, 22, 'W'},
                   {9, 22, '.'},
                   {15, 21, '.'},
                   {15, 3, '.'}}},
             Case{kWest,
                  {{2, 16, 'W'},
                   {1, 16, '.'},
                   {3, 16, 'B'},
                   {7, 16, 'B'},
                   {7, 11, 'W'},
                   {8, 16, 'W'},
                   {8, 10, 'W'},
                   {8, 22, 'W'},
                   {8, 9, '.'},
                   {9, 16, '.'}}},
             Case{kEast,
                  {{28, 16, 'W'},
                   {29, 16, '.'},
                   {27, 16, 'B'},
                   {23, 16, 'B'},
                   {22, 16, 'W'},
                   {22, 10, 'W'},
                   {21, 16, '.'},
                   {2, 16, '.'}}},
             // The right angle's own pixel stays clear: the two legs start one pixel past it.
             Case{kNorthWest,
                  {{6, 7, '.'},
                   {7, 7, 'W'},
                   {14, 7, 'W'},
                   {15, 7, '.'},
                   {6, 8, 'W'},
                   {6, 15, 'W'},
                   {6, 16, '.'},
                   {15, 8, 'W'},
                   {11, 12, 'W'},
                   {7, 16, 'W'},
                   {7, 8, 'B'},
                   {10, 10, 'B'},
                   {12, 12, '.'},
                   {15, 3, '.'}}},
             Case{kNorthEast,
                  {{24, 7, '.'},
                   {23, 7, 'W'},
                   {16, 7, 'W'},
                   {24, 8, 'W'},
                   {24, 15, 'W'},
                   {23, 8, 'B'},
                   {15, 8, 'W'},
                   {23, 16, 'W'}}},
             Case{kSouthEast,
                  {{24, 25, '.'},
                   {23, 25, 'W'},
                   {16, 25, 'W'},
                   {24, 24, 'W'},
                   {24, 17, 'W'},
                   {23, 24, 'B'},
                   {15, 24, 'W'},
                   {23, 16, 'W'}}},
             Case{kSouthWest, {{6, 25, '.'}, {7, 25, 'W'}, {6, 24, 'W'}, {7, 24, 'B'}, {15, 24, 'W'}, {7, 16, 'W'}}},
             Case{kNoWay, {{15, 3, 'W'}, {15, 29, 'W'}, {2, 16, 'W'}, {28, 16, 'W'}, {7, 7, '.'}, {23, 25, '.'}}},
         }) {
        const Glyph cursor = ReadGlyph(art.GetCursor(way));
        seen.push_back(cursor);
        ASSERT_EQ(cursor.width, kGlyphSide) << way.x << "," << way.y;
        ASSERT_EQ(cursor.height, kGlyphSide);
        EXPECT_EQ(cursor.hotSpot, kCursorHotSpot);
        EXPECT_EQ(cursor.Count('?'), 0);
        for (const auto& list : {diamond, pixels}) {
            for (const auto& [x, y, expected] : list)
                EXPECT_EQ(cursor.At(x, y), expected) << "way " << way.x << "," << way.y << " at " << x << "," << y;
        }
    }
    seen.push_back(ReadGlyph(art.GetOriginMark()));
    Picture(seen).Save(L"middle_scroll_cursors");
}

// Only the ways that can scroll have a cursor; the one for no way shows all of them.
TEST(MiddleScrollArt, ACursorIsMadeOnlyForAWayThatScrolls) {
    struct Case {
        uint32_t directions;
        std::vector<NQPoint> made;
        std::vector<NQPoint> missing;
        std::vector<std::tuple<int, int, char>> neutral;
    };
    for (const auto& [directions, made, missing, neutral] : {
             Case{kScrollVertically,
                  {kNorth, kSouth, kNoWay},
                  {kWest, kEast, kNorthWest, kNorthEast, kSouthWest, kSouthEast},
                  {{15, 3, 'W'}, {15, 29, 'W'}, {2, 16, '.'}, {28, 16, '.'}}},
             Case{kScrollHorizontally,
                  {kWest, kEast, kNoWay},
                  {kNorth, kSouth, kNorthWest, kNorthEast, kSouthWest, kSouthEast},
                  {{15, 3, '.'}, {15, 29, '.'}, {2, 16, 'W'}, {28, 16, 'W'}}},
         }) {
        const NQMiddleScrollArt art(directions);
        for (const NQPoint& way : made)
            EXPECT_NE(art.GetCursor(way), nullptr) << directions << ": " << way.x << "," << way.y;
        for (const NQPoint& way : missing)
            EXPECT_EQ(art.GetCursor(way), nullptr) << directions << ": " << way.x << "," << way.y;
        const Glyph cursor = ReadGlyph(art.GetCursor(kNoWay));
        for (const auto& [x, y, expected] : neutral)
            EXPECT_EQ(cursor.At(x, y), expected) << directions << " at " << x << "," << y;
    }
}

// The mark is the neutral cursor without its outline, in grey, one column to the right: centred on (16, 16).
TEST(MiddleScrollArt, TheOriginMarkIsTheNeutralFigureInGreyWithoutOutline) {
    struct Case {
        uint32_t directions;
        int greyPixels;  // 13 for the diamond, 36 for an upright arrowhead, 25 for a lying one.
        std::vector<std::tuple<int, int, char>> pixels;
    };
    for (const auto& [directions, greyPixels, pixels] : {
             Case{
                 kScrollVertically | kScrollHorizontally,
                 135,
                 {{16, 16, 'G'}, {16, 14, 'G'}, {14, 16, 'G'}, {16, 13, '.'}, {13, 16, '.'}, {16, 3, '.'}, {16, 4, 'G'},
                  {16, 9, 'G'},  {11, 9, 'G'},  {10, 9, '.'},  {16, 10, '.'}, {16, 28, 'G'}, {3, 16, '.'}, {4, 16, 'G'},
                  {8, 16, 'G'},  {8, 12, 'G'},  {8, 11, '.'},  {9, 16, '.'},  {28, 16, 'G'}, {8, 8, '.'}}},
             Case{kScrollVertically, 85, {{16, 4, 'G'}, {16, 28, 'G'}, {4, 16, '.'}, {28, 16, '.'}}},
             Case{kScrollHorizontally, 63, {{16, 4, '.'}, {16, 28, '.'}, {4, 16, 'G'}, {28, 16, 'G'}}},
         }) {
        const NQMiddleScrollArt art(directions);
        const Glyph mark = ReadGlyph(art.GetOriginMark());
        ASSERT_EQ(mark.width, kGlyphSide) << directions;
        ASSERT_EQ(mark.height, kGlyphSide);
        EXPECT_EQ(mark.Count('G'), greyPixels) << directions;
        EXPECT_EQ(mark.Count('G') + mark.Count('.'), kGlyphSide * kGlyphSide) << directions;
        for (const auto& [x, y, expected] : pixels)
            EXPECT_EQ(mark.At(x, y), expected) << directions << " at " << x << "," << y;
    }
}

namespace {

using MiddleScroll = ControlsTest;

// A window that the scrolling panel fills, open at the scale.
NQTypedWndPtr<ScrollingPanel> OpenPanel(TestHostWnd& window, ScriptedTools& tools, double scale) {
    auto scrolling = std::make_unique<ScrollingPanel>();
    scrolling->Create(&window);
    const NQTypedWndPtr<ScrollingPanel> panel = window.AdoptControl(std::move(scrolling));
    window.layout = [&window, panel](CLayoutHelper& helper) { window.PlaceFill(panel, helper); };
    tools.SetScaleFactor(scale);
    const auto side = static_cast<int32_t>(300 * scale);
    window.Open(NQRect::At({100, 100}, {side, side}));
    EXPECT_TRUE(PumpUntil([&] { return window.GetLayoutCount() > 0; }));
    return panel;
}

HWND FindDisc() {
    return ::FindWindowW(kMiddleScrollWindowClass, nullptr);
}

constexpr uint32_t kMarkGrey = 0x808080;

uint32_t ToScreenPixel(NQColor color) {
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

}  // namespace

// The disc is 36 pixels across at every scale, with the press point at (17, 17) of it; outside its circle the window
// beneath shows through.
TEST_F(MiddleScroll, TheDiscMarksThePressPointWithTheMarkOfItsWays) {
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        TestHostWnd window;
        const NQTypedWndPtr<ScrollingPanel> panel = OpenPanel(window, tools, scale);
        const NQPoint origin = CenterOf(*panel);
        constexpr int32_t kMargin = 6;
        const NQRect area =
            NQRect::At(origin - NQPoint(17 + kMargin, 17 + kMargin), {36 + 2 * kMargin, 36 + 2 * kMargin});
        const Capture beneath = Capture::OfScreen(area);

        ClickAt(origin, MouseButton::Middle);
        ASSERT_TRUE(PumpUntil([] { return FindDisc() && ::IsWindowVisible(FindDisc()); }));
        RECT rect{};
        ::GetWindowRect(FindDisc(), &rect);
        EXPECT_EQ(NQRect(rect), NQRect(origin.x - 17, origin.y - 17, origin.x + 19, origin.y + 19));

        // Under Wine without a window manager, the focus that goes back to the host lifts it over the windows that
        // it owns, which Windows keeps above it. Lift the disc again until the screen shows it.
        Capture picture;
        EXPECT_TRUE(PumpUntil([&] {
            if (::GetTopWindow(nullptr) != FindDisc())
                ::SetWindowPos(FindDisc(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            picture = Capture::OfScreen(area);
            return picture.At(kMargin + 17, kMargin + 17) == kMarkGrey;
        }));
        picture.Save(scale == 1.0 ? L"middle_scroll_disc_scale_1" : L"middle_scroll_disc_scale_1_5");

        const auto at = [&](int32_t x, int32_t y) { return picture.At(kMargin + x, kMargin + y); };
        EXPECT_EQ(picture.Count(kMarkGrey), 135) << "the diamond and four arrowheads";
        for (const auto& [x, y] : {std::pair{17, 15}, {17, 5}, {17, 29}, {5, 17}, {28, 17}})
            EXPECT_EQ(at(x, y), kMarkGrey) << x << "," << y;
        const uint32_t face = ToScreenPixel(GetThemeColor(NQThemeColor::Background));
        for (const auto& [x, y] : {std::pair{9, 9}, {26, 9}, {9, 26}, {26, 26}, {17, 11}, {11, 17}})
            EXPECT_EQ(at(x, y), face) << x << "," << y;
        for (const auto& [x, y] : {std::pair{1, 17}, {17, 1}, {33, 17}, {17, 33}})
            EXPECT_EQ(at(x, y), 0u) << "the rim at " << x << "," << y;
        int outside = 0;
        int changed = 0;
        for (int32_t y = 0; y < 36; ++y) {
            for (int32_t x = 0; x < 36; ++x) {
                const bool isOutside = std::hypot(x + 0.5 - 18, y + 0.5 - 18) > 19;
                outside += isOutside;
                changed += isOutside && at(x, y) != beneath.At(kMargin + x, kMargin + y);
            }
        }
        EXPECT_GT(outside, 200);
        EXPECT_EQ(changed, 0) << "outside the circle the window beneath shows";

        TapKey(VK_ESCAPE);
        EXPECT_TRUE(PumpUntil([] { return !FindDisc(); }));
    }
}

namespace {

// Scrolls by the middle button only up and down.
class VerticalPanel : public ScrollingPanel {
public:
    void OnMButtonDown(const NQPoint& point) override {
        CMiddleScrollHelper::Start(*this, GetHostWindow(), ClientToScreen(point), kScrollVertically);
    }
};

bool IsScrolling() {
    return FindDisc() && ::IsWindowVisible(FindDisc());
}

// How many turns of the wheel the thread has taken from its queue.
int g_wheelMessages = 0;

LRESULT CALLBACK CountWheelMessages(int code, WPARAM removal, LPARAM message) {
    if (code == HC_ACTION && removal == PM_REMOVE && reinterpret_cast<const MSG*>(message)->message == WM_MOUSEWHEEL)
        ++g_wheelMessages;
    return ::CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

// Nothing starts without a way to scroll. A key or a turn of the wheel ends it, and that turn scrolls nothing. Where
// only one way scrolls, a move across it makes the press a drag, which its release ends, though nothing scrolled.
TEST_F(MiddleScroll, EndsOnAKeyOrTheWheelAndOnReleaseAfterAMoveAcrossItsWay) {
    auto created = std::make_unique<VerticalPanel>();
    created->Create(&host);
    const NQTypedWndPtr<VerticalPanel> panel = host.AdoptControl(std::move(created));
    host.layout = [&](CLayoutHelper& helper) { host.PlaceFill(panel, helper); };
    OpenHost();
    NQScrollbar& bar = *panel->GetBars().GetVertical();
    const NQPoint origin = CenterOf(*panel);
    const UniqueHook wheelCounter(
        ::SetWindowsHookExW(WH_GETMESSAGE, CountWheelMessages, nullptr, ::GetCurrentThreadId()));
    g_wheelMessages = 0;
    EXPECT_FALSE(CMiddleScrollHelper::Start(*panel, &host, origin, 0));
    EXPECT_EQ(FindDisc(), nullptr) << "no way to scroll, no disc";

    for (const bool byKey : {true, false}) {
        ClickAt(origin, MouseButton::Middle);
        ASSERT_TRUE(PumpUntil(IsScrolling));
        PumpFor(std::chrono::milliseconds(100));
        ASSERT_TRUE(IsScrolling()) << "a click without a move runs on";
        const int32_t position = bar.GetPos();
        if (byKey)
            TapKey(VK_SHIFT);
        else
            TurnWheel(-1);
        EXPECT_TRUE(PumpUntil([] { return !IsScrolling(); })) << byKey;
        PumpMessages();
        EXPECT_EQ(bar.GetPos(), position) << byKey;
    }
    EXPECT_EQ(g_wheelMessages, 0) << "the turn that ended it was taken out of the way";

    MoveMouseTo(origin);
    PressMouse(MouseButton::Middle);
    ASSERT_TRUE(PumpUntil(IsScrolling));
    MoveMouseTo(origin + NQPoint(40, 0));
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(panel->middleSteps, NQPoint());
    ReleaseMouse(MouseButton::Middle);
    EXPECT_TRUE(PumpUntil([] { return !IsScrolling(); }));
}

// Each tick scrolls a unit for every five pixels of distance, once the cursor is more than 16 pixels away; the cursor
// shows the way, or every way while nothing scrolls.
TEST_F(MiddleScroll, ScrollsAUnitForEveryFivePixelsBeyondTheDeadZone) {
    auto created = std::make_unique<ScrollingPanel>();
    created->Create(&host);
    const NQTypedWndPtr<ScrollingPanel> panel = host.AdoptControl(std::move(created));
    host.layout = [&](CLayoutHelper& helper) { host.PlaceFill(panel, helper); };
    OpenHost();
    const NQPoint origin = CenterOf(*panel);

    struct Case {
        NQPoint offset;
        NQPoint step;
        std::vector<std::tuple<int, int, char>> cursor;
    };
    for (const auto& [offset, step, cursor] : {
             Case{{16, -16}, {0, 0}, {{15, 3, 'W'}, {15, 29, 'W'}, {2, 16, 'W'}, {28, 16, 'W'}}},
             Case{{0, 17}, {0, 3}, {{15, 29, 'W'}, {15, 3, '.'}, {2, 16, '.'}}},
             Case{{0, -100}, {0, -20}, {{15, 3, 'W'}, {15, 29, '.'}}},
             Case{{-17, 100}, {-3, 20}, {{6, 25, '.'}, {7, 25, 'W'}, {15, 29, '.'}}},
         }) {
        panel->middleSteps = {};
        ClickAt(origin, MouseButton::Middle);
        ASSERT_TRUE(PumpUntil(IsScrolling));
        MoveMouseTo(origin + offset);
        if (step == NQPoint()) {
            PumpFor(std::chrono::milliseconds(150));
            EXPECT_EQ(panel->middleSteps, NQPoint());
        } else {
            EXPECT_TRUE(PumpUntil([&] { return panel->middleSteps != NQPoint(); }));
            const NQPoint scrolled = panel->middleSteps;
            const int32_t ticks = step.y != 0 ? scrolled.y / step.y : scrolled.x / step.x;
            EXPECT_GE(ticks, 1);
            EXPECT_EQ(scrolled, NQPoint(step.x * ticks, step.y * ticks)) << offset.x << "," << offset.y;
        }
        const Glyph shown = ReadGlyph(::GetCursor());
        for (const auto& [x, y, expected] : cursor)
            EXPECT_EQ(shown.At(x, y), expected) << offset.x << "," << offset.y << " at " << x << "," << y;
        TapKey(VK_ESCAPE);
        ASSERT_TRUE(PumpUntil([] { return !IsScrolling(); }));
    }
}
