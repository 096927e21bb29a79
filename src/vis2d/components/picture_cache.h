#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

#include "core/text/nq_string.h"
#include "nq/image.h"
#include "vis2d/components/picture_loader.h"
#include "vis2d/memory_budget.h"
#include "vis2d/visualization.h"

class ILegacyDataObject;

// The pictures that an Image component has decoded, each with a copy at the size at which it is drawn, so that a
// frame only copies pixels and a change of picture decodes nothing. A picture is read again when its file changes, and
// one that could not be read is not tried again until then: an address that gave none, never. Pictures are decoded, and
// large ones scaled, by one loader at a time beside the user-interface thread; until a picture is ready nothing is
// drawn. A picture too large to be scaled here is kept as its copy alone, and decoded again for another place. Only
// the user-interface thread touches the cache; a loader's result is taken from it under the loader's lock.
// What the cache keeps is held of the script's budget, and a decode takes its share before the picture is decoded: a
// picture that the budget has no room for is drawn as one that could not be read.
class CPictureCache {
public:
    CPictureCache() = default;
    CPictureCache(const CPictureCache&) = delete;
    CPictureCache& operator=(const CPictureCache&) = delete;
    ~CPictureCache() { CPictureLoader::Retire(std::move(m_loader)); }

    // Decoded pictures and their copies, together. A picture of the largest size that the image module decodes
    // (64 megapixels) fits, or some thirty copies at 3840 x 2160. Beyond it the decoded pictures go first, from the one
    // drawn longest ago, since a copy is all that a frame needs; then whole pictures other than the one in use.
    static constexpr size_t kMaxBytes = size_t{256} << 20;
    // A copy of a picture of a few megapixels takes a few milliseconds; one of the largest, far longer than a paint
    // may.
    static constexpr int64_t kMostPixelsScaledHere = int64_t{4} << 20;

    // The picture that a script names (see ResolveVisImagePath), decoded unless it is kept.
    void Select(const NQString& name, ILegacyDataObject& data);
    // The selected picture into `rect` of the target, as INQImage::DrawAllToImage draws it, pixel for pixel. False,
    // leaving the target as it is, while the picture is still to be loaded or scaled. What it keeps from here on is
    // held of `budget`, which may be null; the cache must not outlive it.
    bool Draw(INQImage& target, const NQRect& rect, NQImageFit fit, CVisMemoryBudget* budget);

    [[nodiscard]] size_t GetBytes() const;
    [[nodiscard]] bool IsLoading() const { return m_loader != nullptr; }

private:
    struct Kept {
        [[nodiscard]] size_t Bytes() const;

        NQString path;
        ScriptFileStamp stamp;      // Of the file as it was decoded; none for an address.
        NQOwned<INQImage> decoded;  // Null when it could not be decoded, or was let go.
        NQOwned<INQImage> copy;     // The part of the drawn picture that lies on the target.
        NQRect copyPlace;           // Where the copy lies on the target.
        NQRect copyRect;            // The rectangle that the picture was drawn into, and how.
        NQImageFit copyFit = NQImageFit::Stretch;
        bool copyFailed = false;  // For that place: the decoded picture is drawn instead.
        bool failed = false;
        uint64_t lastUse = 0;  // In calls of Select.
        // Each of the budget. While a loader has the decoded picture, its share stays, as the picture comes back.
        CVisMemoryShare decodedMemory;
        CVisMemoryShare copyMemory;
    };

    [[nodiscard]] static bool IsCopyFor(const Kept& kept, const NQRect& place, const NQRect& rect, NQImageFit fit);
    [[nodiscard]] static bool MayScaleHere(INQImage& picture);
    void TakeFinishedLoad();
    void HoldKeptOfBudget();
    void StartLoad(Kept& kept, const NQRect& place, const NQRect& rect, NQImageFit fit);
    void Forget(const Kept& kept);
    [[nodiscard]] Kept* FindLeastRecent(const std::function<bool(const Kept& kept)>& mayGo);
    void KeepWithinLimit();

    std::list<Kept> m_kept;                // Where each stays while others come and go.
    CVisMemoryBudget* m_budget = nullptr;  // Of the last paint.
    Kept* m_selected = nullptr;
    uint64_t m_calls = 0;
    std::unique_ptr<CPictureLoader> m_loader;  // Null when none is at work.
    Kept* m_loading = nullptr;                 // What it loads for; null when that has gone meanwhile.
};
