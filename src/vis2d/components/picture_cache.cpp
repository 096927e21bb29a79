#include "vis2d/components/picture_cache.h"

#include <algorithm>
#include <functional>

#include "runtime/app/images.h"
#include "vis2d/vis_files.h"

namespace {

constexpr size_t kPixelBytes = sizeof(uint32_t);
constexpr NQSize kOwnSize{0, 0};

size_t BytesOf(const NQOwned<INQImage>& image) {
    if (!image)
        return 0;
    const NQSize size = image->GetSize();
    return size_t{1} * size.cx * size.cy * kPixelBytes;
}

}  // namespace

size_t CPictureCache::Kept::Bytes() const {
    return BytesOf(decoded) + BytesOf(copy);
}

void CPictureCache::Select(const NQString& name, ILegacyDataObject& data) {
    ++m_calls;
    const NQString path = ResolveVisImagePath(name, data);
    // The file system would take an address's "//" for a share on another machine, and wait for it.
    const ScriptFileStamp stamp = IsPictureAddress(path) ? ScriptFileStamp{} : StampOfFile(path);
    auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& each) { return each.path == path; });
    if (kept != m_kept.end() && kept->stamp != stamp) {
        m_kept.erase(kept);
        kept = m_kept.end();
    }
    if (kept == m_kept.end()) {
        kept = m_kept.emplace(m_kept.end());
        kept->path = path;
        kept->stamp = stamp;
        kept->decoded = LoadResolvedVisImage(path, kOwnSize);
        kept->failed = !kept->decoded;
    }
    kept->lastUse = m_calls;
    m_selected = &*kept;
    KeepWithinLimit();
}

void CPictureCache::Draw(INQImage& target, const NQRect& rect, NQImageFit fit) {
    if (!m_selected || m_selected->failed)
        return;
    Kept& kept = *m_selected;
    const NQRect place = rect.Intersection(target.GetBounds());
    if (place.IsEmpty())
        return;
    if (!IsCopyFor(kept, place, rect, fit)) {
        if (!kept.decoded)
            kept.decoded = LoadResolvedVisImage(kept.path, kOwnSize);
        if (!kept.decoded) {
            kept.failed = true;  // Like any other failure: not tried again.
            kept.copy.reset();
            return;
        }
        if (CanDrawDirectly(*kept.decoded, rect)) {
            kept.copy.reset();  // Or the decoded picture would look like one that may go.
            kept.decoded->DrawAllToImage(&target, rect, fit);
            return;
        }
        const bool copied = MakeCopy(kept, place, rect, fit);
        KeepWithinLimit();
        if (!copied) {
            if (kept.decoded)
                kept.decoded->DrawAllToImage(&target, rect, fit);
            return;
        }
    }
    kept.copy->DrawToImage(&target, place, kept.copy->GetBounds());
}

size_t CPictureCache::GetBytes() const {
    size_t bytes = 0;
    for (const Kept& kept : m_kept)
        bytes += kept.Bytes();
    return bytes;
}

// A picture that keeps its size lands pixel for pixel, and one of a single pixel as a plain fill: a copy gains nothing.
bool CPictureCache::CanDrawDirectly(INQImage& picture, const NQRect& rect) {
    const NQSize size = picture.GetSize();
    return size == rect.Size() || size == NQSize{1, 1};
}

bool CPictureCache::IsCopyFor(const Kept& kept, const NQRect& place, const NQRect& rect, NQImageFit fit) {
    return kept.copy && kept.copyPlace == place && kept.copyRect == rect && kept.copyFit == fit;
}

// The copy holds what the picture's own draw would lay on that part of the target, alpha and all: a stretch writes each
// pixel of its rectangle from the picture alone, and the copy then lands as the stretched pixels would have.
bool CPictureCache::MakeCopy(Kept& kept, const NQRect& place, const NQRect& rect, NQImageFit fit) {
    kept.copy.reset();
    NQOwned<INQImage> copy = CreateImage();
    if (!copy)
        return false;
    copy->SetOffscreen(false);
    if (!copy->Create(place.Width(), place.Height()))
        return false;
    INQImage& picture = *kept.decoded;
    const NQDrawMode mode = picture.GetDrawMode();
    picture.SetDrawMode(NQDrawMode::Copy);
    picture.DrawAllToImage(copy.get(), rect.Moved({-place.left, -place.top}), fit);
    picture.SetDrawMode(mode);
    kept.copy = std::move(copy);
    kept.copyPlace = place;
    kept.copyRect = rect;
    kept.copyFit = fit;
    return true;
}

CPictureCache::Kept* CPictureCache::FindLeastRecent(const std::function<bool(const Kept& kept)>& mayGo) {
    Kept* oldest = nullptr;
    for (Kept& kept : m_kept) {
        if (mayGo(kept) && (!oldest || kept.lastUse < oldest->lastUse))
            oldest = &kept;
    }
    return oldest;
}

// A picture just decoded takes room that its copy will give back: until it has one, only other decoded pictures go.
// A failed picture holds no bytes, so it is never let go: that is what keeps an address from being tried again.
void CPictureCache::KeepWithinLimit() {
    const bool isCopied = m_selected && m_selected->copy;
    while (GetBytes() > kMaxBytes) {
        Kept* decoded = FindLeastRecent([&](const Kept& kept) { return kept.decoded && kept.copy && isCopied; });
        if (!decoded)
            decoded = FindLeastRecent([&](const Kept& kept) { return kept.decoded && &kept != m_selected; });
        if (decoded) {
            decoded->decoded.reset();
            continue;
        }
        Kept* other = FindLeastRecent([&](const Kept& kept) { return &kept != m_selected && kept.Bytes() > 0; });
        if (!other || !isCopied)
            return;
        m_kept.remove_if([&](const Kept& kept) { return &kept == other; });
    }
}
