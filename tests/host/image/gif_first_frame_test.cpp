// The codecs are given a GIF's first frame alone, which must decode as the whole file's first frame did.

#include "image/gif_first_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/image/collected_rows.h"
#include "host/image/image_fixture.h"
#include "image/picture_header.h"
#include "support/gif_file.h"
#include "support/installation.h"

namespace {

using namespace std::string_literals;

const std::vector<uint32_t> kFourColours = {0x102030, 0xFF0000, 0x00FF80, 0xFFFFFF};
const std::vector<uint32_t> kEightColours = {0x000000, 0x800000, 0x008000, 0x000080,
                                             0x808000, 0x800080, 0x008080, 0xC0C0C0};
constexpr NQSize kScreen{16, 13};

GifFrame FrameOf(const NQRect& place, size_t colours, uint32_t seed) {
    GifFrame frame{.place = place, .indices = {}, .colours = {}};
    frame.indices.resize(size_t{1} * place.Width() * place.Height());
    for (uint8_t& index : frame.indices)
        index = static_cast<uint8_t>(((seed = seed * 1664525u + 1013904223u) >> 24) % colours);
    return frame;
}

// Later frames of other pixels, so that a decode of any but the first is seen.
void AddLaterFrames(GifWriter& gif) {
    gif.AddFrame(FrameOf(NQRect::OfSize(kScreen), kFourColours.size(), 99), 3);
    gif.AddExtension(0xFE, {"between the frames"});
    gif.AddFrame(FrameOf({2, 2, 6, 6}, kFourColours.size(), 98));
}

struct Case {
    const char* title;
    GifFrame first;
    bool manyFrames = true;
    void (*beforeFirst)(GifWriter&) = nullptr;
    std::string_view version = "89a";
};

std::string BytesOf(const Case& test) {
    GifWriter gif(kScreen, kFourColours);
    if (test.beforeFirst)
        test.beforeFirst(gif);
    gif.AddFrame(test.first);
    if (test.manyFrames)
        AddLaterFrames(gif);
    std::string bytes = std::move(gif).Finish();
    constexpr size_t kVersionAt = 3;
    return bytes.replace(kVersionAt, test.version.size(), test.version);
}

// Each pixel as its table gives it, without alpha where it is the transparent colour.
std::vector<uint32_t> PixelsOf(const GifFrame& frame) {
    const std::vector<uint32_t>& colours = frame.colours.empty() ? kFourColours : frame.colours;
    std::vector<uint32_t> pixels;
    for (const uint8_t index : frame.indices)
        pixels.push_back(index == frame.transparentIndex ? colours[index] : 0xFF000000 | colours[index]);
    return pixels;
}

class GifFirstFrames : public ImageFixture {
protected:
    TemporaryFolder m_folder;
};

TEST_F(GifFirstFrames, TheFirstFrameAloneDecodesAsInTheWholeFile) {
    const NQRect whole = NQRect::OfSize(kScreen);
    GifFrame ownTable = FrameOf(whole, kEightColours.size(), 2);
    ownTable.colours = kEightColours;
    GifFrame transparent = FrameOf(whole, kFourColours.size(), 3);
    transparent.transparentIndex = 2;
    GifFrame interlaced = FrameOf(whole, kFourColours.size(), 4);
    interlaced.interlaced = true;
    const Case cases[] = {
        {"one frame", FrameOf(whole, kFourColours.size(), 1), false},
        {"many frames", FrameOf(whole, kFourColours.size(), 1)},
        {"a table of its own", ownTable},
        {"a transparent colour", transparent},
        {"interlaced", interlaced},
        {"after a comment and an application's extension", FrameOf(whole, kFourColours.size(), 5), true,
         [](GifWriter& gif) {
             gif.AddExtension(0xFF, {"NETSCAPE2.0", "\x01\x00\x00"});
             gif.AddExtension(0xFE, {"a comment", std::string(255, 'c')});
         }},
        {"after a plain text extension and one of a kind unknown", FrameOf(whole, kFourColours.size(), 8), true,
         [](GifWriter& gif) {
             gif.AddExtension(0x01, {std::string(12, '\1'), "text"});
             gif.AddExtension(0x7A, {});
         }},
        {"of the older version", FrameOf(whole, kFourColours.size(), 9), true, nullptr, "87a"},
        {"smaller than the screen and placed in it", FrameOf({5, 3, 12, 7}, kFourColours.size(), 6)},
        // Of enough pixels that the compression starts again several times.
        {"larger than the screen", FrameOf({0, 0, 300, 200}, kFourColours.size(), 7)},
    };
    for (const Case& test : cases) {
        const std::string bytes = BytesOf(test);
        const std::string firstFrame = KeepFirstGifFrame(bytes);
        const std::optional<GifFirstFrame> found = FindGifFirstFrame(firstFrame);
        ASSERT_TRUE(found && found->end) << test.title;
        EXPECT_EQ(found->place, test.first.place) << test.title;
        EXPECT_EQ(*found->end + 1, firstFrame.size()) << test.title;
        EXPECT_EQ(firstFrame.size() < bytes.size(), test.manyFrames) << test.title;

        CollectedRows fromWhole;
        CollectedRows alone;
        ASSERT_TRUE(DecodeWithCodecs(bytes, fromWhole)) << test.title;
        ASSERT_TRUE(DecodeWithCodecs(firstFrame, alone)) << test.title;
        EXPECT_EQ(alone.size, test.first.place.Size()) << test.title;
        EXPECT_EQ(alone.size, fromWhole.size) << test.title;
        EXPECT_TRUE(alone.pixels == fromWhole.pixels) << test.title;
        EXPECT_TRUE(alone.pixels == PixelsOf(test.first)) << test.title;

        // A load through the image module, from a file.
        const std::filesystem::path file = m_folder / "picture.gif";
        WriteWholeFile(file, bytes);
        const NQOwned<INQImage> image{m_module->CreateImage()};
        ASSERT_TRUE(image->LoadByName(file.c_str())) << test.title;
        ASSERT_EQ(image->GetSize(), alone.size) << test.title;
        EXPECT_EQ(image->GetPixel(1, 1), alone.pixels[alone.size.cx + 1]) << test.title;
    }
}

// However the file is cut, the walk reads nothing outside it. It finds the first frame once the frame's descriptor is
// whole, and the frame's end once that is in the file; until then the codecs are given the file as it stands.
TEST_F(GifFirstFrames, AFileCutAnywhereHasItsFirstFrameOnceItsDescriptorIsWhole) {
    GifFrame first = FrameOf({1, 2, 9, 8}, kEightColours.size(), 10);
    first.colours = kEightColours;
    first.transparentIndex = 0;
    const std::string whole = BytesOf({"many frames", first, true, [](GifWriter& gif) {
                                           gif.AddExtension(0xFF, {"NETSCAPE2.0", "\x01\x00\x00"});
                                           gif.AddExtension(0xFE, {});
                                       }});
    constexpr size_t kDescriptorBytes = 10;  // The separator, the place and the flags.
    const size_t descriptorEnd = whole.find('\x2C') + kDescriptorBytes;
    const size_t end = KeepFirstGifFrame(whole).size() - 1;
    for (size_t length = 0; length <= whole.size(); ++length) {
        const std::string cut = whole.substr(0, length);
        const std::optional<GifFirstFrame> found = FindGifFirstFrame(cut);
        ASSERT_EQ(found.has_value(), length >= descriptorEnd) << length;
        if (found) {
            EXPECT_EQ(found->place, first.place) << length;
            EXPECT_EQ(found->end, length >= end ? std::optional<size_t>(end) : std::nullopt) << length;
        }
        EXPECT_EQ(KeepFirstGifFrame(cut), length >= end ? whole.substr(0, end) + ';' : cut) << length;
    }
}

// The codec takes the end of the file for the end of a frame whose data never ends: such a file is given to it as it
// stands, and measured at the frame's descriptor.
TEST_F(GifFirstFrames, AFirstFrameThatNeverEndsIsGivenAsItStandsAtItsDescriptorsSize) {
    const GifFrame first = FrameOf({5, 3, 12, 7}, kFourColours.size(), 11);
    const std::string whole = BytesOf({"one frame", first, false});
    constexpr size_t kEndBytes = 2;  // The empty sub-block that ends the data, and the trailer.
    const std::string unended = whole.substr(0, whole.size() - kEndBytes);
    EXPECT_EQ(KeepFirstGifFrame(unended), unended);
    const std::optional<PictureHeader> header = ReadPictureHeader(unended);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->size, first.place.Size());
    CollectedRows alone;
    ASSERT_TRUE(DecodeWithCodecs(unended, alone));
    EXPECT_EQ(alone.size, first.place.Size());
    EXPECT_TRUE(alone.pixels == PixelsOf(first));
}

// Cut or damaged in its first frame, a file fails as it did: the codecs are given a cut one as it stands.
TEST_F(GifFirstFrames, AFileCutOrDamagedInItsFirstFrameFailsAsItDidAndTheLaterFramesAreNeverRead) {
    const std::string whole = BytesOf({"many frames", FrameOf(NQRect::OfSize(kScreen), kFourColours.size(), 1)});
    const size_t data = whole.find('\x2C') + 11;  // Past the frame's separator, place, flags and least code size.
    const std::string cut = whole.substr(0, data + 20);
    std::string damaged = whole;
    damaged.replace(data + 1, 8, std::string(8, '\xFF'));
    EXPECT_EQ(KeepFirstGifFrame(cut), cut);
    for (const std::string& bytes : {cut, damaged}) {
        CollectedRows fromWhole;
        CollectedRows alone;
        EXPECT_FALSE(DecodeWithCodecs(bytes, fromWhole)) << bytes.size();
        EXPECT_FALSE(DecodeWithCodecs(KeepFirstGifFrame(bytes), alone)) << bytes.size();
    }
    // Cut in an extension, or before its kind, or before any frame.
    for (const std::string& bytes :
         {"GIF89a\1\0\1\0\0\0\0\x21\xFE\5ab"s, "GIF89a\1\0\1\0\0\0\0\x21"s, "GIF89a\1\0\1\0\0\0\0\x21\xFE\0"s})
        EXPECT_FALSE(FindGifFirstFrame(bytes)) << bytes.size();
    EXPECT_EQ(KeepFirstGifFrame("not a picture"), "not a picture");

    // Cut in a later frame, as a download may be, a file shows its first frame, though the codecs fail the whole.
    const std::string laterCut = whole.substr(0, KeepFirstGifFrame(whole).size() + 30);
    CollectedRows fromWhole;
    CollectedRows alone;
    EXPECT_FALSE(DecodeWithCodecs(laterCut, fromWhole));
    EXPECT_TRUE(DecodeWithCodecs(KeepFirstGifFrame(laterCut), alone));
}

}  // namespace
