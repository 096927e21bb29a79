/*
 * Draws the skin's parts and the list icons into images and compares pixels, and asks the skin for
 * metrics, colours and rectangles by name. The scripted scale factor is the input the tests share:
 * a part or metric is read after the scale is set, because its numbers follow it. PartDesigns() is
 * the reference list, walked once to compare each part with its own painter and once to lay the
 * parts out on a sheet. CaptureOf turns an image into a value that can be compared, counted and
 * saved.
 */
#include <climits>

#include "common/image_module.h"
#include "common/pixels.h"
#include "host/tools/started_tools.h"
#include "support/capture.h"
#include "support/scripted_tools.h"
#include "tools/palette.h"
#include "tools/skin/part_designs.h"
#include "tools/skin/sketch.h"

namespace {

Capture CaptureOf(INQImage& image) {
    Capture capture{image.GetWidth(), image.GetHeight(), {}};
    for (int32_t y = 0; y < capture.height; ++y) {
        for (int32_t x = 0; x < capture.width; ++x)
            capture.pixels.push_back(image.GetPixel(x, y));
    }
    return capture;
}

class Skin : public testing::Test {
protected:
    // Stands before m_skin, whose initialiser calls through it; members are initialised in the
    // order of declaration.
    StartedTools m_tools;
    ScriptedTools m_script;
    ImageModule m_images;
    INQSkin& m_skin = *m_tools->GetSkin(NQCreate::IfMissing);
};

TEST_F(Skin, PullingAPartOutGivesWhatPaintingItAtThatSizeWould) {
    for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
        m_script.SetScaleFactor(scale);
        for (const PartDesign& design : PartDesigns()) {
            INQSkinPart* part = m_skin.GetPart(design.name);
            ASSERT_TRUE(part && part->IsUsable());
            // One and a half times the natural size, so that the part has to be stretched and not
            // just copied. Multiplying first keeps the half: 25 gives 75 / 2 = 37, where 25 * (3 /
            // 2) would stay 25.
            const NQSize size{part->GetNaturalSize().cx * 3 / 2, part->GetNaturalSize().cy * 3 / 2};
            for (int32_t frame = 0; frame < design.frameCount; ++frame) {
                const auto pulled = m_images.CreateImage(size);
                const auto painted = m_images.CreateImage(size);
                part->Draw(pulled.get(), pulled->GetBounds(), frame);
                Sketch sketch(*painted, painted->GetBounds(), scale);
                design.paint(sketch, frame);
                EXPECT_TRUE(CaptureOf(*pulled) == CaptureOf(*painted)) << design.name.element << frame << " " << scale;
            }
        }
    }
}

TEST_F(Skin, APartFollowsTheScaleAndItsImagesOpacity) {
    INQSkinPart& button = *m_skin.GetPart({L"frame", L"BUTTON"});
    // Kept across the change of scale: the same image object is expected to take on the new size,
    // so a caller's pointer stays good.
    INQImage* const strip = button.GetImage();
    m_script.SetScaleFactor(1.5);
    EXPECT_EQ(button.GetNaturalSize().cy, 36);
    EXPECT_EQ(button.GetImage(), strip);
    EXPECT_EQ(strip->GetSize(), (NQSize{4 * button.GetNaturalSize().cx, 36}));
    EXPECT_TRUE(button.HasGaps());
    EXPECT_FALSE(m_skin.GetPart(kSkinDialogBack)->HasGaps());

    const auto target = m_images.CreateImage({8, 8});
    // Frames count from 0, so this asks for the one past the last. The pixel checked at the end
    // fits a single paint at opacity 100, which it would not if this call had painted there at
    // full opacity.
    button.Draw(target.get(), target->GetBounds(), button.GetFrameCount());
    strip->SetOpacity(100);
    // The width of this rectangle, INT_MAX - INT_MIN, does not fit in 32 bits. The middle of the 8
    // by 8 target must still get the part's paper colour.
    button.Draw(target.get(), {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_EQ(target->GetPixel(4, 4), PixelOf(kPaper, 100));
}

TEST_F(Skin, UnknownNamesGiveTheCallersDefault) {
    m_script.SetScaleFactor(2.0);
    const NQSkinName unknown{L"Frame", L"Nothing"};
    EXPECT_FALSE(m_skin.HasPart(unknown));
    // The default comes back as it was given: 7 stays 7 at scale 2.0 and does not become 14.
    EXPECT_EQ(m_skin.GetMetric(unknown, 7), 7);
    EXPECT_EQ(m_skin.GetColor(unknown, kColorFromTheme), kColorFromTheme);
    EXPECT_EQ(m_skin.GetRect(unknown, {1, 2, 3, 4}), NQRect(1, 2, 3, 4));
    EXPECT_EQ(m_skin.GetMetric(kSkinSearchPaddingY), 20);
    EXPECT_EQ(m_skin.GetColor(kSkinButtonDisabledText, kColorFromTheme), kInkFaint);
}

TEST_F(Skin, ListIconsDifferAndAnUnknownOneDrawsNothing) {
    INQListPainter& painter = *m_tools->GetListPainter(NQCreate::IfMissing);
    // Starts with a blank image, so an icon that draws nothing is found here once. The known icons
    // must be found 0 times, which also tells them from each other, and the unknown one, whose
    // part is negative, exactly once.
    std::vector<Capture> seen{CaptureOf(*m_images.CreateImage({16, 16}))};
    for (const wchar_t* name : {kListIconChecked, kListIconUnchecked, kListIconGrayedCheck, L"Other"}) {
        const auto target = m_images.CreateImage({16, 16});
        painter.Draw(painter.GetPart(name), target.get(), target->GetBounds());
        EXPECT_EQ(std::ranges::count(seen, CaptureOf(*target)), painter.GetPart(name) < 0 ? 1 : 0) << name;
        seen.push_back(CaptureOf(*target));
    }
}

// Leaves skin_100.png and skin_150.png for a person to look at.
TEST_F(Skin, EveryPartShowsOnTheContactSheet) {
    constexpr int32_t kRowsPerColumn = 22;
    for (const int32_t percent : {100, 150}) {
        m_script.SetScaleFactor(percent / 100.0);
        const auto scaled = [&](int32_t length) { return length * percent / 100; };
        // Wide enough for two columns, which start at 8 and 528, so there is room for 44 parts; a
        // third would start at 1048 and have 72 left for a label of 230.
        const auto sheet = m_images.CreateImage({scaled(1120), scaled(34 * kRowsPerColumn)});
        sheet->Fill(NQRgb(0xFD, 0xFD, 0xFD));

        int32_t index = 0;
        // The binding has to name each field of PartDesign in the order of declaration, even those
        // not used here.
        for (const auto& [name, frameCount, size, uniform, paint] : PartDesigns()) {
            // Part 23 goes to column 1, row 1: at 100 percent its pen starts at 8 + 520 = 528 and
            // 6 + 34 = 40, at 150 percent at 792 and 60.
            NQPoint pen{scaled(8 + 520 * (index / kRowsPerColumn)), scaled(6 + 34 * (index % kRowsPerColumn))};
            ++index;
            const std::wstring label = std::wstring(name.section) + L" / " + name.element;
            sheet->DrawText(label.c_str(), NQRect::At(pen, {scaled(230), scaled(24)}), kInk, nullptr, kTextMiddle);
            pen.x += scaled(230);

            INQSkinPart& part = *m_skin.GetPart(name);
            const NQSize shown{std::min(part.GetNaturalSize().cx, scaled(64)),
                               std::min(part.GetNaturalSize().cy, scaled(28))};
            bool shows = false;
            for (int32_t frame = 0; frame < frameCount; ++frame, pen.x += shown.cx + scaled(6)) {
                part.Draw(sheet.get(), NQRect::At(pen, shown), frame);
                // The sheet is already filled with a colour, so each frame is drawn again on a
                // blank image, where a pixel other than 0 proves that something was painted. One
                // such frame is enough for the part.
                const auto alone = m_images.CreateImage(shown);
                part.Draw(alone.get(), alone->GetBounds(), frame);
                shows |= CaptureOf(*alone).Count(0) < shown.cx * shown.cy;
            }
            EXPECT_TRUE(shows) << label;
        }
        CaptureOf(*sheet).Save(L"skin_" + std::to_wstring(percent));
    }
}

}  // namespace
