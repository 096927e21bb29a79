#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "nq/image.h"
#include "support/application.h"
#include "support/capture.h"
#include "support/colors.h"
#include "support/installation.h"
#include "ui/core/native/system_wnd.h"
#include "vis3d/core/core.h"
#include "vis3d/test_music.h"

// As pixels of a capture, 0xRRGGBB.
constexpr uint32_t kGrey = 0x404040;

[[nodiscard]] bool IsNearColor(uint32_t pixel, uint32_t color, int tolerance = 12);
// Which part of the area, or of all, has nearly that colour.
[[nodiscard]] double Share(const Capture& picture, uint32_t color, const NQRect& area = {});
// Likewise for the four colours of the cover together.
[[nodiscard]] double CoverShare(const Capture& picture, const NQRect& area = {});
// The smallest rectangle around all that is not nearly that colour.
[[nodiscard]] NQRect FindContent(const Capture& picture, uint32_t background = kBlack);

MATCHER_P(IsColor, color, "") {
    *result_listener << std::hex << arg << " is not " << color;
    return IsNearColor(arg, color);
}

MATCHER_P(IsNearVector, expected, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    return (arg - expected).GetLength() < 0.002f;
}

[[nodiscard]] NQOwned<INQImage> MakePlainPicture(uint32_t color, const NQSize& size = {64, 64});
// Red and green above, blue and yellow below.
[[nodiscard]] NQOwned<INQImage> MakeCover(const NQSize& size = {64, 64});
// One file of one colour for each.
[[nodiscard]] NQStringArray WritePlainPictures(const TemporaryFolder& folder, const std::vector<uint32_t>& colors);

// Takes a file of the installation away for a scope.
class HiddenFile {
public:
    explicit HiddenFile(const NQString& path);
    ~HiddenFile();

private:
    std::filesystem::path m_path;
};

struct FakeDataSource : IDXCoreDataSource {
    bool IsImpact(int threshold) override { return impact > threshold; }
    bool HasFileChanged() override { return fileChanged; }
    NQString GetTrackText(const NQString& field) override { return field == L"Artist" ? artist : NQString(); }
    const CDXVisData* GetVisData() override { return &audio; }
    INQImage* GetImage() override { return cover.get(); }

    int impact = 0;
    bool fileChanged = false;
    NQString artist = L"The Band";
    CDXVisData audio;
    NQOwned<INQImage> cover = MakeCover();
};

// A borderless window on the screen.
class TestWindow : public NQSystemWnd {
public:
    explicit TestWindow(const NQSize& size);
    ~TestWindow() override { Destroy(); }
};

// A core on a real device, with an empty scene whose time moves only when the test says so.
class SceneTest : public testing::Test {
protected:
    static constexpr NQSize kScreen{480, 270};
    static constexpr float kFrameMs = 1000.0f / 60;

    [[nodiscard]] static int CountFrames(float durationMs, float stepMs = kFrameMs) {
        return std::lround(durationMs / stepMs);
    }

    void SetUp() override;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        return *core.GetRoot().AddNewChild<T>(std::forward<Args>(args)...);
    }
    // Impacts and track changes last for the first of these updates only.
    void Run(float durationMs, float stepMs = kFrameMs);
    // Draws the scene as it stands, and reads the back buffer.
    Capture Render();
    // One update and one drawing, both of which see an impact or a track change.
    Capture NextFrame();
    void LookFrom(const NQVector3& eye, const NQVector3& target = {});
    [[nodiscard]] DWORD GetRenderState(D3DRENDERSTATETYPE state) const;
    // Each object that a device has made holds a reference to it.
    [[nodiscard]] ULONG CountDeviceReferences() const;

    TestWindow window{kScreen};
    FakeDataSource source;
    CDXCore core;
};
