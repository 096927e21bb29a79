#pragma once

#include "nq/player.h"
#include "player/plugin/frame_counter.h"

class INQImageApp;
class Playback;

// Gives each visualization its view of the player. It must outlive them all, and its arguments must outlive it.
class HostFactory final : public INQVisualizationHostFactory {
public:
    // Without the image module no track has a picture.
    HostFactory(Playback& playback, INQImageApp* images) : m_playback(playback), m_images(images) {}

    INQVisualizationHost* CreateHost(INQVisualization* visualization) override;

    [[nodiscard]] const FrameCounter& Frames() const { return m_frames; }

private:
    Playback& m_playback;
    INQImageApp* m_images;
    FrameCounter m_frames;
};
