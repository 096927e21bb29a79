// Icons and cursors: the system's codec decodes the first entry of the directory, at the size of the entry's own
// header, and the image module reads that header before the codec is given the file.

#include "image/icon_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/image/collected_rows.h"
#include "host/image/image_fixture.h"
#include "image/picture_header.h"
#include "support/icon_file.h"
#include "support/installation.h"

namespace {

using namespace std::string_literals;
using icon_file::BitmapEntry;
using icon_file::BitmapHeader;

// Of every channel, alpha too.
std::vector<uint32_t> Noise(NQSize size, uint32_t state) {
    std::vector<uint32_t> pixels(size_t{1} * size.cx * size.cy);
    for (uint32_t& pixel : pixels)
        pixel = state = state * 1664525u + 1013904223u;
    return pixels;
}

// Colours without alpha, which the mask gives, and a mask of diagonal stripes.
IconBitmap MaskedBitmap(NQSize size, uint16_t bitsPerPixel) {
    IconBitmap bitmap{
        .size = size, .bitsPerPixel = bitsPerPixel, .pixels = Noise(size, size.cx), .colours = {}, .masked = {}};
    for (uint32_t& pixel : bitmap.pixels)
        pixel &= 0x00FFFFFF;
    if (bitsPerPixel == 8) {
        bitmap.colours = {bitmap.pixels.begin(), bitmap.pixels.begin() + 256};
        for (size_t at = 0; at < bitmap.pixels.size(); ++at)
            bitmap.pixels[at] = at * 7 % 256;
    }
    for (int32_t y = 0; y < size.cy; ++y) {
        for (int32_t x = 0; x < size.cx; ++x)
            bitmap.masked.push_back((x + y) % 5 == 0);
    }
    return bitmap;
}

// Opaque where the mask leaves a pixel, and nothing at all where it takes it.
std::vector<uint32_t> PixelsOf(const IconBitmap& bitmap) {
    std::vector<uint32_t> pixels;
    for (size_t at = 0; at < bitmap.pixels.size(); ++at) {
        const uint32_t colour = bitmap.colours.empty() ? bitmap.pixels[at] : bitmap.colours[bitmap.pixels[at]];
        pixels.push_back(bitmap.masked[at] ? 0 : 0xFF000000 | colour);
    }
    return pixels;
}

class Icons : public ImageFixture {
protected:
    std::wstring Written(const std::string& bytes) {
        WriteWholeFile(m_folder / "picture", bytes);
        return (m_folder / "picture").wstring();
    }

    TemporaryFolder m_folder;
};

TEST_F(Icons, TheFirstEntryIsDecodedAtItsOwnSizeWhateverTheDirectoryLists) {
    constexpr NQSize kLargest{256, 256};
    const std::vector<uint32_t> noise = Noise(kLargest, 1);
    const IconBitmap small = MaskedBitmap({32, 32}, 32);
    const IconBitmap middle = MaskedBitmap({48, 48}, 8);
    const IconBitmap truecolour = MaskedBitmap({20, 12}, 24);
    struct Case {
        const char* title;
        uint16_t kind;
        std::vector<std::pair<std::string, NQSize>> entries;  // With the size that the directory lists.
        NQSize size;
        std::vector<uint32_t> pixels;
    };
    const std::string largestEntry = icon_file::PngEntry(kLargest, noise);
    const Case cases[] = {
        {"a PNG entry of 256 x 256", icon_file::kIcon, {{largestEntry, {}}}, kLargest, noise},
        {"a bitmap entry of 32 x 32 with its mask",
         icon_file::kIcon,
         {{BitmapEntry(small), {32, 32}}},
         small.size,
         PixelsOf(small)},
        {"one of 48 x 48 of 8 bits",
         icon_file::kIcon,
         {{BitmapEntry(middle), {48, 48}}},
         middle.size,
         PixelsOf(middle)},
        {"a cursor", icon_file::kCursor, {{BitmapEntry(small), {32, 32}}}, small.size, PixelsOf(small)},
        {"before larger entries, listed at other sizes",
         icon_file::kIcon,
         {{BitmapEntry(truecolour), {48, 48}}, {BitmapEntry(middle), {16, 16}}, {largestEntry, {32, 32}}},
         truecolour.size,
         PixelsOf(truecolour)},
        {"a cursor of a PNG before a bitmap",
         icon_file::kCursor,
         {{largestEntry, {}}, {BitmapEntry(small), {}}},
         kLargest,
         noise},
    };
    for (const Case& test : cases) {
        IconWriter icon(test.kind);
        for (const auto& [entry, listedSize] : test.entries)
            icon.AddEntry(entry, listedSize);
        const std::string bytes = std::move(icon).Finish();
        const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
        ASSERT_TRUE(header) << test.title;
        EXPECT_EQ(header->size, test.size) << test.title;

        CollectedRows decoded;
        ASSERT_TRUE(DecodePicture(Written(bytes), decoded)) << test.title;
        EXPECT_EQ(decoded.size, test.size) << test.title;
        EXPECT_TRUE(decoded.pixels == test.pixels) << test.title;
    }
}

// Before the codec is given the file: what it holds beside the file, which is the entry's pixels as its own decoder
// gives them, those pixels again as it converts them unless they are of 32 bits already, and a frame of 4 bytes a
// pixel; and the picture.
TEST_F(Icons, AnIconIsAdmittedForWhatTheCodecHoldsOfItsFirstEntry) {
    constexpr NQSize kSize{60, 40};
    constexpr int64_t kPixels = int64_t{kSize.cx} * kSize.cy;
    constexpr int64_t kPictureBytesPerPixel = 4;
    struct Case {
        const char* title;
        std::string entry;
        int64_t codecBytesPerPixel;
    };
    const Case cases[] = {
        {"a bitmap of 32 bits", BitmapEntry(MaskedBitmap(kSize, 32)), 8},
        {"a bitmap of 8 bits", BitmapEntry(MaskedBitmap(kSize, 8)), 6},
        {"a bitmap in runs", icon_file::RunsEntry(kSize.cx, 2 * kSize.cy), 8},
        {"a PNG of 16 bits a channel", icon_file::ZeroPngEntry(kSize, 16, icon_file::kRgba), 20},
        {"a PNG of one bit a pixel", icon_file::ZeroPngEntry(kSize, 1, icon_file::kGrey), 5},
        {"a PNG of 16-bit grey with a transparent colour, which is decoded with alpha",
         icon_file::WithTransparentColour(icon_file::ZeroPngEntry(kSize, 16, icon_file::kGrey), "\0\0"s), 20},
    };
    for (const auto& [title, entry, codecBytesPerPixel] : cases) {
        IconWriter icon;
        icon.AddEntry(entry);
        icon.AddEntry(BitmapEntry(MaskedBitmap({256, 256}, 32)));
        const std::string bytes = std::move(icon).Finish();
        RecordedAdmission admission(true);
        const NQOwned<INQImage> image{m_module->CreateImage()};
        ASSERT_TRUE(image->LoadByName(Written(bytes).c_str(), 0, 0, &admission)) << title;
        ASSERT_EQ(admission.asked.size(), 1u) << title;
        EXPECT_EQ(admission.asked[0].first, kSize) << title;
        EXPECT_EQ(admission.asked[0].second,
                  static_cast<int64_t>(bytes.size()) + (codecBytesPerPixel + kPictureBytesPerPixel) * kPixels)
            << title;
    }
}

std::string OneEntry(std::string entry) {
    IconWriter icon;
    icon.AddEntry(std::move(entry));
    return std::move(icon).Finish();
}

// The codec's height is half the header's, which counts the mask's rows too, rounded towards zero; top-down rows count
// alike. It reads the first entry also where the directory counts none.
TEST(IconHeader, GivesTheSizeThatTheCodecGivesTheFirstEntry) {
    const std::string rows(64, '\0');
    struct Case {
        std::string bytes;
        NQSize size;
    };
    for (const auto& [bytes, size] : {
             Case{OneEntry(BitmapHeader(32, 33, 32) + rows), {32, 16}},
             Case{OneEntry(BitmapHeader(32, -63, 32) + rows), {32, 31}},
             Case{OneEntry(BitmapHeader(7, 2, 32) + rows).replace(icon_file::kCountAt, 2, "\0\0"s), {7, 1}},
             Case{OneEntry(icon_file::ZeroPngEntry({3000, 20}, 8, icon_file::kRgba)), {3000, 20}},
         }) {
        const std::optional<PictureHeader> header = ReadIconHeader(bytes);
        ASSERT_TRUE(header) << size.cx << " x " << size.cy;
        EXPECT_EQ(header->size, size);
    }
}

// A directory or an entry that the file does not hold, a header that is cut or of the oldest form, no size.
TEST(IconHeader, NothingForAnIconThatLiesOrGivesNoSize) {
    const std::string icon = OneEntry(BitmapHeader(32, 64, 32) + std::string(64, '\0'));
    const auto withEntry = [&](size_t at, uint32_t value) {
        std::string field;
        icon_file::AppendLittleEndian(field, value, 4);
        return std::string(icon).replace(at, 4, field);
    };
    const std::string oldestHeader = "\x0C\0\0\0\x20\0\x40\0\1\0\x20\0"s + std::string(64, '\0');
    for (const std::string& bytes : {
             icon.substr(0, 21),
             std::string(icon).replace(icon_file::kCountAt, 2, "\xFF\xFF"s),
             withEntry(icon_file::kFirstEntryOffsetAt, static_cast<uint32_t>(icon.size()) + 1),
             withEntry(icon_file::kFirstEntryOffsetAt, 0xFFFFFFF0),
             withEntry(icon_file::kFirstEntryLengthAt, static_cast<uint32_t>(icon.size())),
             withEntry(icon_file::kFirstEntryLengthAt, 39),
             icon.substr(0, icon.size() - 60),
             OneEntry(oldestHeader),
             OneEntry(BitmapHeader(0, 64, 32)),
             OneEntry(BitmapHeader(-1, 64, 32)),
             OneEntry(BitmapHeader(32, 1, 32)),
             OneEntry(icon_file::Png({0, 20}, 8, icon_file::kRgba, "")),
             OneEntry(icon_file::Png({INT32_MIN, 20}, 8, icon_file::kRgba, "")),
             OneEntry(icon_file::ZeroPngEntry({20, 20}, 8, icon_file::kRgba).substr(0, 25)),
         })
        EXPECT_FALSE(ReadIconHeader(bytes)) << bytes.size();
}

}  // namespace
