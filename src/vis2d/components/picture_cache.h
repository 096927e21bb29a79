#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>

#include "core/text/nq_string.h"
#include "nq/image.h"
#include "vis2d/visualization.h"

class ILegacyDataObject;

// The pictures that an Image component has decoded, each with a copy at the size at which it is drawn, so that a
// frame only copies pixels and a change of picture decodes nothing. A picture is read again when its file changes, and
// one that could not be read is not tried again until then: an address that gave none, never.
class CPictureCache {
public:
    // Decoded pictures and their copies, together. A picture of the largest size that the image module decodes
    // (64 megapixels) fits, or some thirty copies at 3840 x 2160. Beyond it the decoded pictures go first, from the one
    // drawn longest ago, since a copy is all that a frame needs; then whole pictures other than the one in use.
    static constexpr size_t kMaxBytes = size_t{256} << 20;

    // The picture that a script names (see ResolveVisImagePath), decoded unless it is kept.
    void Select(const NQString& name, ILegacyDataObject& data);
    // The selected picture into `rect` of the target, as INQImage::DrawAllToImage draws it, pixel for pixel.
    void Draw(INQImage& target, const NQRect& rect, NQImageFit fit);

    [[nodiscard]] size_t GetBytes() const;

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
        bool failed = false;
        uint64_t lastUse = 0;  // In calls of Select.
    };

    [[nodiscard]] static bool CanDrawDirectly(INQImage& picture, const NQRect& rect);
    [[nodiscard]] static bool IsCopyFor(const Kept& kept, const NQRect& place, const NQRect& rect, NQImageFit fit);
    [[nodiscard]] bool MakeCopy(Kept& kept, const NQRect& place, const NQRect& rect, NQImageFit fit);
    [[nodiscard]] Kept* FindLeastRecent(const std::function<bool(const Kept& kept)>& mayGo);
    void KeepWithinLimit();

    std::list<Kept> m_kept;  // Where each stays while others come and go.
    Kept* m_selected = nullptr;
    uint64_t m_calls = 0;
};
