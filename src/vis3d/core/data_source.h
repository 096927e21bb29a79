#pragma once

#include <cstdint>

#include "core/text/nq_string.h"
#include "nq/player.h"

// The audio of one frame.
struct CDXVisData {
    int8_t waveform[kAudioChannels][kWaveformSamples] = {};
    uint8_t spectrum[kAudioChannels][kSpectrumBins] = {};
};

// The impact level above which most scenes react.
constexpr int kStrongImpact = 75;

// Where scene objects pull what is playing. As it stands, it is the source of a core that has been given no other.
class IDXCoreDataSource {
public:
    virtual ~IDXCoreDataSource() = default;

    [[nodiscard]] virtual bool IsImpact(int /*threshold*/) { return false; }
    // True throughout the first frame of a new track.
    [[nodiscard]] virtual bool HasFileChanged() { return false; }
    [[nodiscard]] virtual bool HasImageChanged() { return HasFileChanged(); }
    [[nodiscard]] virtual NQString GetTrackText(const NQString& /*field*/) { return {}; }
    [[nodiscard]] virtual const CDXVisData* GetVisData() { return nullptr; }
    // Borrowed, and valid for this frame only.
    [[nodiscard]] virtual INQImage* GetImage() { return nullptr; }
};
