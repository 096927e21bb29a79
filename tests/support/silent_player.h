// A player with silent audio data, for hosting 2D scripts without the player.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "core/text/nq_string.h"
#include "nq/player.h"

// A data object whose answers the test sets. It starts silent.
class FakeLegacyData final : public ILegacyDataObject {
public:
    void DeletingDestructor(uint32_t flags) override { NQDestroyObject(this, flags); }
    int32_t Update() override { return updateResult; }
    const LEGACY_VIS_DATA* GetVisData() override { return &audio; }
    const LEGACY_TRACK_INFO* GetTrackInfo() override { return &track; }
    BSTR ExpandText(const wchar_t* text) override { return ::SysAllocString(text); }

    int32_t GetValue(LegacyValue which) override {
        return std::array<int32_t, 4>{level, beat, frameRateTimes1000, trackChanged}.at(static_cast<size_t>(which));
    }
    BSTR GetString(LegacyString which) override {
        return strings.contains(which) ? ::SysAllocString(strings[which].c_str()) : nullptr;
    }

    int32_t updateResult = kReady;
    int32_t level = 0;
    int32_t beat = 0;
    int32_t frameRateTimes1000 = 0;
    bool trackChanged = false;
    alignas(uint32_t) LEGACY_VIS_DATA audio{};
    LEGACY_TRACK_INFO track{};
    std::map<LegacyString, std::wstring> strings;
};

// A player that has nothing to give but silent data objects, a new one at every query, since each script load deletes
// the one it holds. They report `frameRateTimes1000` as the frame rate.
class SilentPlayer final : public INQVisualizationHostFactory, public INQVisualizationHost {
public:
    explicit SilentPlayer(int32_t frameRateTimes1000 = 0) : m_frameRateTimes1000(frameRateTimes1000) {}

    INQVisualizationHost* CreateHost(INQVisualization*) override { return this; }
    void DeletingDestructor(uint32_t) override {}
    void Update() override {}
    const int8_t* GetWaveform() override { return nullptr; }
    const uint8_t* GetSpectrum() override { return nullptr; }
    INQImage* GetImage() override { return nullptr; }
    BSTR GetValue(const wchar_t*) override {
        auto* data = new FakeLegacyData;
        data->frameRateTimes1000 = m_frameRateTimes1000;
        return ::SysAllocString(L"0x" + NQString::FromPointer(static_cast<ILegacyDataObject*>(data)));
    }

private:
    int32_t m_frameRateTimes1000;
};
