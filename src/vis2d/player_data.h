#pragma once

#include "nq/player.h"

// What components ask of the player's data object in every frame.

[[nodiscard]] inline bool IsImpact(ILegacyDataObject& data) {
    return data.GetValue(LegacyValue::Level) > ILegacyDataObject::kImpactLevel;
}

[[nodiscard]] inline bool IsBeat(ILegacyDataObject& data) {
    return data.GetValue(LegacyValue::Beat) != 0;
}

[[nodiscard]] inline bool HasTrackChanged(ILegacyDataObject& data) {
    return data.GetValue(LegacyValue::TrackChanged) != 0;
}

// The audio channel that a component follows. Stored in scripts; any other value is silent.
enum class AudioChannel : int32_t { Both = 0, Left = 1, Right = 2 };

// The value of that channel, given those of the two.
[[nodiscard]] constexpr int MixChannels(AudioChannel channel, int left, int right) {
    switch (channel) {
    case AudioChannel::Both:
        return (left + right) / 2;
    case AudioChannel::Left:
        return left;
    case AudioChannel::Right:
        return right;
    }
    return 0;
}
