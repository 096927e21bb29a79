#pragma once

#include <cstddef>
#include <cstdint>

#include "nq/menu.h"
#include "nq/module_boundary.h"
#include "nq/win32.h"

// The contract with the player. Its slots and records are fixed, so that a player made with any compiler, or in C, can
// host the module. Texts come back as BSTRs that the caller frees.

class INQImage;

// The first slot of an object that its user deletes. It is not a C++ destructor because compilers disagree on how many
// slots one of those takes.
class INQDeletable {
public:
    static constexpr uint32_t kFreeObject = 1;

    virtual void DeletingDestructor(uint32_t flags) = 0;
    void Delete() { DeletingDestructor(kFreeObject); }

protected:
    ~INQDeletable() = default;
};

// The body of DeletingDestructor, for a class that is final or has a virtual destructor of its own.
template <class T>
void NQDestroyObject(T* object, uint32_t flags) {
    if (flags & INQDeletable::kFreeObject)
        delete object;
    else
        object->~T();
}

class INQVisualization : public INQDeletable {
public:
    // Makes the child window, 0 by 0; the player sizes it.
    virtual HWND Create(HWND parent, uint32_t flags) = 0;
    virtual bool QueryFlag() = 0;
    virtual bool AddMenuItems(INQMenu* menu, uint32_t flags) = 0;
    virtual bool OnMenuCommand(const NQMenuInfo* command) = 0;
    virtual BSTR GetProperty(const wchar_t* name) = 0;
    virtual bool SetProperty(const wchar_t* name, const wchar_t* value) = 0;

protected:
    ~INQVisualization() = default;
};

constexpr wchar_t kPropertyVersion[] = L"Version";
constexpr wchar_t kPropertyDisplayName[] = L"Display Name";
constexpr wchar_t kPropertyModes[] = L"Modes";  // Joined by "|".
constexpr wchar_t kPropertyCurrentMode[] = L"Current Mode";

constexpr int32_t kAudioChannels = 2;
constexpr int32_t kWaveformSamples = 1024;  // For each channel.
constexpr int32_t kSpectrumBins = 512;      // For each channel.

// The player as one visualization sees it. The visualization owns it.
class INQVisualizationHost : public INQDeletable {
public:
    virtual void Update() = 0;
    // One channel after the other; valid until the next Update.
    virtual const int8_t* GetWaveform() = 0;
    virtual const uint8_t* GetSpectrum() = 0;
    // One of the names below, or a track field.
    virtual BSTR GetValue(const wchar_t* name) = 0;
    // The playing track's picture, or null. It stays the player's.
    virtual INQImage* GetImage() = 0;

protected:
    ~INQVisualizationHost() = default;
};

constexpr wchar_t kHostLegacyDataObject[] = L"Legacy Data Object";    // The hexadecimal address of a new one.
constexpr wchar_t kHostFileChangeCounter[] = L"File Change Counter";  // Changes with the track's data.
constexpr wchar_t kHostImpact[] = L"Impact";
constexpr wchar_t kHostPlaylistImages[] = L"Playlist Images";  // File names joined by "|".

class INQVisualizationHostFactory {
public:
    virtual INQVisualizationHost* CreateHost(INQVisualization* visualization) = 0;

protected:
    ~INQVisualizationHostFactory() = default;
};

struct LEGACY_VIS_DATA {
    int8_t waveform[kAudioChannels][kWaveformSamples];
    uint8_t unused[4];
    uint8_t spectrum[kAudioChannels][kSpectrumBins];
};

static_assert(sizeof(LEGACY_VIS_DATA) == 3076);

struct LEGACY_TRACK_INFO {
    static constexpr int32_t kAnalogCdBitrate = 10000;
    static constexpr int32_t kDigitalCdBitrate = 10001;

    uint8_t unused[524];
    int32_t playlistPosition;
    int32_t playlistCount;
    int32_t totalSeconds;
    int32_t elapsedSeconds;
    int32_t bitrate;
    int32_t channels;
    int32_t sampleRate;
};

static_assert(offsetof(LEGACY_TRACK_INFO, sampleRate) == 548);

enum class LegacyValue : int32_t { Level = 0, Beat = 1, FrameRateTimes1000 = 2, TrackChanged = 3 };

// LegacyValue::FrameRateTimes1000 is the frames of a second times this.
constexpr int32_t kFrameRateScale = 1000;

enum class LegacyString : int32_t {
    Artist = 0,
    Album = 1,
    Name = 2,
    Year = 3,
    CoverArtFile = 5,
    Notes = 6,
    Lyrics = 7,
    Custom1 = 8,
    Custom2 = 9,
    Custom3 = 10,
};

// The audio and the track as the 2D effect engine reads them. Its answers stay the same between two updates.
class ILegacyDataObject : public INQDeletable {
public:
    static constexpr int32_t kReady = 0;
    static constexpr int32_t kImpactLevel = 100;  // A level above this is an impact.

    virtual int32_t Update() = 0;
    virtual void UnusedSlot() {}
    virtual const LEGACY_VIS_DATA* GetVisData() = 0;
    virtual int32_t GetValue(LegacyValue which) = 0;
    virtual const LEGACY_TRACK_INFO* GetTrackInfo() = 0;
    virtual BSTR GetString(LegacyString which) = 0;
    // Fills in the player's field expressions.
    virtual BSTR ExpandText(const wchar_t* text) = 0;

protected:
    ~ILegacyDataObject() = default;
};

// Each visualization has a settings key of its display name under this one.
constexpr wchar_t kDisplayPluginsKey[] = L"Plugins\\Display";

// The module's factory; null past the last index. The host factory is null while the module registers itself.
using NQCreateVisualizationEntry = INQVisualization* (*)(int32_t index, INQVisualizationHostFactory* hostFactory);
