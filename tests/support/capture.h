#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "nq/win32.h"

// What a capture keeps of a raw pixel word, 0xAARRGGBB: all but its alpha.
constexpr uint32_t kCapturedBits = 0x00FFFFFF;

// An opaque picture. Pixels are 0x00RRGGBB, in rows from the top.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // What is on the screen, so whatever covers the area is in the picture.
    [[nodiscard]] static Capture OfScreen(const RECT& area);
    [[nodiscard]] static Capture OfWindow(HWND window);
    [[nodiscard]] static Capture OfClientArea(HWND window);
    // Empty when the file is no picture.
    [[nodiscard]] static Capture OfFile(const std::filesystem::path& file);

    [[nodiscard]] uint32_t At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
    [[nodiscard]] int Count(uint32_t color) const;
    [[nodiscard]] int CountColors() const;

    // Writes NAME.png into build/checked/captures/ for a person to look at. The top byte of each pixel is ignored.
    void Save(std::wstring_view name) const;

    bool operator==(const Capture&) const = default;
};
