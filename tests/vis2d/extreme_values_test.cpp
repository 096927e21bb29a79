// Components at the extreme values that a careless or hostile script gives them. Each row holds the component to what
// keeps such a script from freezing the player or exhausting its memory; none asserts a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runtime/app/images.h"
#include "support/fixed_seed.h"
#include "support/http_server.h"
#include "vis2d/components/image.h"
#include "vis2d/script_fixture.h"
#include "vis2d/vis_files.h"

namespace {

using Values = std::vector<std::pair<std::wstring, std::wstring>>;

constexpr int kFrames = 12;
constexpr NQSize kWidestPicture{16384, 4096};  // As many pixels as the image module decodes.

// Public, for the rows' checks.
class ExtremeValues : public ScriptTest {
public:
    using ScriptTest::Data;
    using ScriptTest::Frame;
    using ScriptTest::Root;

    ExtremeValues() {
        m_area = {0, 0, 640, 360};
        FixRandomSeed(1);
    }

    CVisLayerPiece& Start(const wchar_t* component, const Values& values) {
        m_script.Clear();
        RenderFrame();
        CVisLayerPiece& piece = AddComponent(Root(), component);
        Apply(piece, values);
        return piece;
    }

    void Apply(CVisLayerPiece& piece, const Values& values) {
        CVisPropertyList list;
        for (const auto& [name, value] : values)
            list.AddText(name.c_str(), value.c_str());
        piece.SetProperties(&list);
        piece.SetRect(Root().GetSurfaceRect());
    }

    std::vector<uint32_t> DrawFrame() {
        RenderFrame();
        return CopyPixels(Frame());
    }

    void DrawFrames(int count, bool changeTrack = false) {
        for (int frame = 0; frame < count; ++frame) {
            Data().trackChanged = changeTrack;
            RenderFrame();
        }
    }

    // How often the server was asked for the path.
    [[nodiscard]] int RequestsFor(const std::string& path) const {
        int count = 0;
        for (const std::string& request : m_server.Requests())
            count += request.starts_with("GET " + path + " ") ? 1 : 0;
        return count;
    }

    // Bands of colour that a PNG packs well, in the scripts' pictures folder.
    const std::wstring& WidePicture(int which) {
        std::wstring& path = m_widePictures[which];
        if (path.empty()) {
            path = L"Extreme " + std::to_wstring(which) + L".png";
            const NQOwned<INQImage> picture = CreateImage();
            EXPECT_TRUE(picture->Create(kWidestPicture.cx, kWidestPicture.cy));
            uint32_t* pixel = picture->GetBits();
            for (int y = 0; y < kWidestPicture.cy; ++y) {
                for (int x = 0; x < kWidestPicture.cx; ++x)
                    *pixel++ = static_cast<uint32_t>(which << 16 | x / 64 % 256 << 8 | y / 16 % 256);
            }
            const std::wstring file = std::wstring(GetVisKelmorFolder().GetString()) + L"Images\\" + path;
            EXPECT_TRUE(picture->Save(file.c_str(), 100));
        }
        return path;
    }

    // The same picture, served.
    std::wstring ServedWidePicture(int which) {
        const std::wstring file = std::wstring(GetVisKelmorFolder().GetString()) + L"Images\\" + WidePicture(which);
        return m_server.Serve("/wide" + std::to_string(which) + ".png",
                              HttpServer::Reply(ReadWholeFile(std::filesystem::path(file))));
    }

    std::wstring SilentAddress(int which) {
        return m_server.Serve("/silent" + std::to_string(which) + ".png", "", HttpServer::Then::Stall);
    }

    HttpServer m_server;

private:
    std::wstring m_widePictures[2];
};

// Words in lines of about 60 characters.
std::wstring MakeProse(size_t length) {
    static constexpr std::wstring_view kWords[] = {L"night", L"falls", L"on", L"quiet", L"water", L"and", L"we"};
    std::mt19937 random(1);
    std::wstring text;
    while (text.size() < length) {
        text.append(kWords[random() % std::size(kWords)]).append(L" ");
        if (random() % 10 == 0)
            text.append(L"\r\n");
    }
    return text.substr(0, length);
}

// What lies beyond the lines that can show changes nothing: the Text component and the image module lay out only those.
void ExpectToDrawAsItsFirstLines(ExtremeValues& test, CVisLayerPiece& piece, const Values& values) {
    std::ranges::fill(PixelsOf(test.Frame()), 0);
    const std::vector<uint32_t> whole = test.DrawFrame();
    Values head = values;
    for (auto& [name, value] : head) {
        if (name == L"Text")
            value = value.substr(0, value.find(L"\r\n", 20'000)) + L"\r\nx";
    }
    test.Apply(piece, head);
    std::ranges::fill(PixelsOf(test.Frame()), 0);
    EXPECT_EQ(whole, test.DrawFrame());
}

struct ExtremeCase {
    const char* name;
    const wchar_t* component;
    std::function<Values(ExtremeValues&)> values;
    std::function<void(ExtremeValues&, CVisLayerPiece&, const Values&)> check;
};

const ExtremeCase kCases[] = {
    {"Text of 900,000 characters", L"Text",
     [](ExtremeValues&) {
         return Values{{L"Text", MakeProse(900'000)}};
     },
     ExpectToDrawAsItsFirstLines},
    {"Text of 200,000 characters at FontSize 1000", L"Text",
     [](ExtremeValues&) {
         return Values{{L"Text", MakeProse(200'000)}, {L"FontSize", L"1000"}};
     },
     ExpectToDrawAsItsFirstLines},
    {"Image of a 16384 x 4096 PNG", L"Image",
     [](ExtremeValues& test) {
         return Values{{L"ImageFile", test.WidePicture(0)}};
     },
     [](ExtremeValues& test, CVisLayerPiece& piece, const Values& values) {
         CDibBuffer expected;
         ASSERT_TRUE(expected.Create(test.Frame().GetSize()));
         std::ranges::copy(PixelsOf(test.Frame()), PixelsOf(expected).begin());
         const std::vector<uint32_t> drawn = test.DrawFrame();
         test.DrawFrames(kFrames, true);
         const auto& image = static_cast<const CImageVisComponent&>(*piece.GetComponent());
         EXPECT_LE(image.GetPictureBytes(), CPictureCache::kMaxBytes);

         const NQOwned<INQImage> picture = LoadVisImage(values.front().second.c_str(), test.Data(), {0, 0});
         ASSERT_TRUE(picture);
         picture->DrawAllToImage(expected.GetImage(kCurrentImage), NQRect::OfSize(expected.GetSize()),
                                 NQImageFit::KeepAspect);
         EXPECT_EQ(drawn, CopyPixels(expected));
     }},
    {"Image of two 16384 x 4096 PNGs from a server, i=rand(1)", L"Image",
     [](ExtremeValues& test) {
         return Values{{L"ImageFile", test.ServedWidePicture(0) + L"|" + test.ServedWidePicture(1)},
                       {L"ImageChangeEquation", L"i=rand(1)"}};
     },
     [](ExtremeValues& test, CVisLayerPiece& piece, const Values&) {
         test.DrawFrames(kFrames);
         EXPECT_EQ(test.RequestsFor("/wide0.png"), 1);
         EXPECT_EQ(test.RequestsFor("/wide1.png"), 1);
         const auto& image = static_cast<const CImageVisComponent&>(*piece.GetComponent());
         EXPECT_LE(image.GetPictureBytes(), CPictureCache::kMaxBytes);

         // Only their copies were kept. A new size reads each again, once, even when that fails.
         for (const char* path : {"/wide0.png", "/wide1.png"})
             test.m_server.Serve(path, HttpServer::Reply("", "", 404));
         piece.SetRect({0, 0, 320, 180});
         test.DrawFrames(kFrames);
         EXPECT_LE(test.RequestsFor("/wide0.png"), 2);
         EXPECT_LE(test.RequestsFor("/wide1.png"), 2);
     }},
    {"Image from an address that never answers", L"Image",
     [](ExtremeValues& test) {
         return Values{{L"ImageFile", test.SilentAddress(0)}};
     },
     [](ExtremeValues& test, CVisLayerPiece& piece, const Values&) {
         test.DrawFrames(kFrames, true);
         piece.SetRect(test.Root().GetSurfaceRect());
         test.DrawFrames(kFrames);
         EXPECT_EQ(test.RequestsFor("/silent0.png"), 1);
     }},
    {"Image from two such addresses, i=rand(1)", L"Image",
     [](ExtremeValues& test) {
         return Values{{L"ImageFile", test.SilentAddress(1) + L"|" + test.SilentAddress(2)},
                       {L"ImageChangeEquation", L"i=rand(1)"}};
     },
     [](ExtremeValues& test, CVisLayerPiece&, const Values&) {
         test.DrawFrames(kFrames);
         EXPECT_EQ(test.RequestsFor("/silent1.png"), 1);
         EXPECT_EQ(test.RequestsFor("/silent2.png"), 1);
     }},
    {"Spectrum Analyzer's picture from an address that never answers", L"Spectrum Analyzer",
     [](ExtremeValues& test) {
         return Values{{L"DrawSource", L"Image"}, {L"ImageFile", test.SilentAddress(3)}};
     },
     [](ExtremeValues& test, CVisLayerPiece& piece, const Values&) {
         test.DrawFrames(kFrames, true);
         piece.SetRect(test.Root().GetSurfaceRect());
         test.DrawFrames(kFrames);
         EXPECT_EQ(test.RequestsFor("/silent3.png"), 1);
     }},
};

TEST_F(ExtremeValues, EachMendHolds) {
    for (const ExtremeCase& test : kCases) {
        SCOPED_TRACE(test.name);
        const Values values = test.values(*this);
        test.check(*this, Start(test.component, values), values);
    }
}

}  // namespace
