/*
 * Serves each visualization its audio, cover image and named values through a host object that the
 * factory creates. Update refreshes the audio and the impact, and the getters then read that
 * state. All hosts and the data objects they make count into the factory's one FrameCounter.
 */
#include "player/plugin/host_factory.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <utility>

#include "nq/image.h"
#include "player/plugin/data_object.h"

namespace {

constexpr wchar_t kPlayingNowPosition[] = L"Playing Now Position";  // Counts from 0.
constexpr wchar_t kPlayingNowFileCount[] = L"Playing Now File Count";
constexpr int kImpactOfLoudPassage = 120;  // Above what every scene takes for an impact.

std::wstring AddressAsText(const ILegacyDataObject* object) {
    constexpr size_t kHexDigitsPerByte = 2;
    // sizeof("0x") counts the terminator too, so a 64-bit address gets 3 + 16 = 19 characters.
    wchar_t text[sizeof("0x") + kHexDigitsPerByte * sizeof(std::uintptr_t)];
    std::swprintf(text, std::size(text), L"0x%llx", reinterpret_cast<unsigned long long>(object));
    return text;
}

std::wstring JoinDistinctCovers(const std::vector<Track>& tracks) {
    std::wstring joined;
    for (auto track = tracks.begin(); track != tracks.end(); ++track) {
        const std::wstring& cover = track->coverFile;
        // Takes a cover only at the first track that has it: covers a, b, a and an empty one give
        // "a|b".
        if (!cover.empty() && std::ranges::find(tracks, cover, &Track::coverFile) == track)
            joined += joined.empty() ? cover : L'|' + cover;
    }
    return joined;
}

class VisualizationHost final : public INQVisualizationHost {
public:
    VisualizationHost(Playback& playback, INQImageApp* images, FrameCounter& frames)
        : m_playback(playback), m_images(images), m_frames(frames), m_audio(playback) {}

    void DeletingDestructor(uint32_t flags) override { NQDestroyObject(this, flags); }

    void Update() override {
        m_audio.Update();
        // A beat strikes once, since the 3D scenes throw a burst of balls in every frame that has impact. A loud
        // passage holds it, and some scenes move only then.
        const int previous = std::exchange(m_level, m_audio.Level());
        // Only a rise counts: levels 40, 90, 90, 60 give impacts 40, 90, 0, 0 outside a loud
        // passage.
        m_impact = m_level > previous ? m_level : 0;
        if (m_audio.InLoudPassage())
            m_impact = std::max(m_impact, kImpactOfLoudPassage);
    }

    // Fetching the waveform is what counts as a drawn frame here, so a second fetch in one frame
    // would raise the measured rate.
    const int8_t* GetWaveform() override {
        m_frames.CountFrame(m_playback.Time());
        return m_audio.Data().waveform[0];
    }

    const uint8_t* GetSpectrum() override { return m_audio.Data().spectrum[0]; }

    BSTR GetValue(const wchar_t* name) override { return NewBstr(GetValueText(TextOf(name))); }

    // The host keeps the image, and a change of cover replaces it, so a pointer from an earlier
    // call must not be used after that. Returns null without the image module or when loading
    // fails.
    INQImage* GetImage() override {
        const std::wstring& file = m_playback.Current().coverFile;
        if (m_images && file != m_coverFile) {
            // Remembered before the load, so that a file that fails is not tried again on every
            // call.
            m_coverFile = file;
            m_cover.reset(m_images->CreateImage());
            if (m_cover && !m_cover->LoadByName(file.c_str()))
                m_cover.reset();
        }
        return m_cover.get();
    }

private:
    // The names that the host itself answers come first; any other name is looked up as a field of
    // the current track.
    std::wstring GetValueText(std::wstring_view name) {
        if (EqualIgnoringCase(name, kHostImpact))
            return std::to_wstring(m_impact);
        if (EqualIgnoringCase(name, kHostFileChangeCounter))
            return std::to_wstring(m_playback.ChangeCount());
        // Each request makes a new object that the host does not keep, so whoever reads the
        // address has to end it through DeletingDestructor.
        if (EqualIgnoringCase(name, kHostLegacyDataObject))
            return AddressAsText(new DataObject(m_playback, m_frames));
        if (EqualIgnoringCase(name, kHostPlaylistImages))
            return JoinDistinctCovers(m_playback.Tracks());
        if (EqualIgnoringCase(name, kPlayingNowPosition))
            return std::to_wstring(m_playback.Index());
        if (EqualIgnoringCase(name, kPlayingNowFileCount))
            return std::to_wstring(m_playback.Tracks().size());
        return m_playback.Current().Field(name);
    }

    Playback& m_playback;
    // May be null.
    INQImageApp* m_images;
    FrameCounter& m_frames;
    AudioFeed m_audio;
    int m_level = 0;
    int m_impact = 0;
    std::wstring m_coverFile;
    NQOwned<INQImage> m_cover;
};

}  // namespace

// The caller owns the new host, which holds references into this factory and its playback.
INQVisualizationHost* HostFactory::CreateHost(INQVisualization*) {
    return new VisualizationHost(m_playback, m_images, m_frames);
}
