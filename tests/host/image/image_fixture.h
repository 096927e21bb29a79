#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/image_module.h"
#include "support/capture.h"

constexpr NQColor kRed = NQRgb(255, 0, 0);
constexpr NQColor kBlue = NQRgb(0, 0, 255);

// The real NQImage.dll, reached through its entry.
class ImageFixture : public testing::Test {
protected:
    [[nodiscard]] NQOwned<INQImage> NewPicture(int32_t width, int32_t height) const {
        return m_module.CreateImage({width, height});
    }

    [[nodiscard]] NQOwned<INQImage> NewSurface(int32_t width, int32_t height) const {
        NQOwned<INQImage> surface{m_module->CreateImage()};
        surface->SetOffscreen(true);
        EXPECT_TRUE(surface->Create(width, height));
        return surface;
    }

    // Rows joined by "/", with "#" for every pixel that is not zero.
    static std::string Sketch(INQImage& image) {
        image.SetOrigin({});
        std::string sketch;
        for (int32_t y = 0; y < image.GetHeight(); ++y) {
            sketch += y > 0 ? "/" : "";
            for (int32_t x = 0; x < image.GetWidth(); ++x)
                sketch += image.GetPixel(x, y) ? '#' : '.';
        }
        return sketch;
    }

    // The smallest rectangle around the pixels that are not zero.
    static NQRect Ink(INQImage& image) {
        NQRect ink;
        for (int32_t y = 0; y < image.GetHeight(); ++y) {
            for (int32_t x = 0; x < image.GetWidth(); ++x)
                ink = image.GetPixel(x, y) ? ink.Union({x, y, x + 1, y + 1}) : ink;
        }
        return ink;
    }

    ImageModule m_module;
};

// What a load asks, for its picture's size and what it will hold.
class RecordedAdmission final : public INQPictureAdmission {
public:
    explicit RecordedAdmission(bool admits) : m_admits(admits) {}

    bool Admit(const NQSize& pictureSize, int64_t heldBytes) override {
        asked.push_back({pictureSize, heldBytes});
        return m_admits;
    }

    std::vector<std::pair<NQSize, int64_t>> asked;

private:
    bool m_admits;
};
