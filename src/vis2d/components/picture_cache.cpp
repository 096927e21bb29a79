#include "vis2d/components/picture_cache.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "runtime/app/images.h"
#include "vis2d/vis_files.h"

namespace {

constexpr int64_t kPixelBytes = sizeof(uint32_t);

int64_t BytesOf(const NQOwned<INQImage>& image) {
    return image ? PictureBytes(*image) : 0;
}

}  // namespace

size_t CPictureCache::Kept::Bytes() const {
    return static_cast<size_t>(BytesOf(decoded) + BytesOf(copy));
}

void CPictureCache::Select(const NQString& name, ILegacyDataObject& data) {
    ++m_calls;
    const NQString path = ResolveVisImagePath(name, data);
    // The file system would take an address's "//" for a share on another machine, and wait for it.
    const ScriptFileStamp stamp = IsPictureAddress(path) ? ScriptFileStamp{} : StampOfFile(path);
    auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& each) { return each.path == path; });
    if (kept != m_kept.end() && kept->stamp != stamp) {
        Forget(*kept);
        m_kept.erase(kept);
        kept = m_kept.end();
    }
    if (kept == m_kept.end()) {
        kept = m_kept.emplace(m_kept.end());
        kept->path = path;
        kept->stamp = stamp;
    }
    kept->lastUse = m_calls;
    m_selected = &*kept;
    KeepWithinLimit();
}

bool CPictureCache::Draw(INQImage& target, const NQRect& rect, NQImageFit fit, CVisMemoryBudget* budget) {
    m_budget = budget;
    TakeFinishedLoad();
    if (!m_selected || m_selected->failed)
        return true;
    Kept& kept = *m_selected;
    const NQRect place = rect.Intersection(target.GetBounds());
    if (place.IsEmpty())
        return true;
    if (IsCopyFor(kept, place, rect, fit)) {
        if (kept.copy)
            kept.copy->DrawToImage(&target, place, kept.copy->GetBounds());
        else
            kept.decoded->DrawAllToImage(&target, rect, fit);
        return true;
    }
    if (kept.decoded && CanDrawDirectly(*kept.decoded, rect)) {
        kept.copy.reset();  // Or the decoded picture would look like one that may go.
        kept.copyMemory.Release();
        kept.decoded->DrawAllToImage(&target, rect, fit);
        return true;
    }
    // A copy that the budget has no room for is not made: the decoded picture is drawn instead, as when the copy could
    // not be made, which for a picture of this size costs little more.
    if (kept.decoded && MayScaleHere(*kept.decoded)) {
        const bool held = kept.copyMemory.Hold(m_budget, int64_t{place.Width()} * place.Height() * kPixelBytes);
        kept.copy = held ? CopyPictureAt(*kept.decoded, place, rect, fit) : nullptr;
        if (!kept.copy)
            kept.copyMemory.Release();
        kept.copyPlace = place;
        kept.copyRect = rect;
        kept.copyFit = fit;
        kept.copyFailed = !kept.copy;
        KeepWithinLimit();
        return Draw(target, rect, fit, budget);
    }
    if (!m_loader)
        StartLoad(kept, place, rect, fit);
    return false;
}

size_t CPictureCache::GetBytes() const {
    size_t bytes = 0;
    for (const Kept& kept : m_kept)
        bytes += kept.Bytes();
    return bytes;
}

bool CPictureCache::IsCopyFor(const Kept& kept, const NQRect& place, const NQRect& rect, NQImageFit fit) {
    return (kept.copy || (kept.copyFailed && kept.decoded)) && kept.copyPlace == place && kept.copyRect == rect &&
           kept.copyFit == fit;
}

bool CPictureCache::MayScaleHere(INQImage& picture) {
    const NQSize size = picture.GetSize();
    return int64_t{size.cx} * size.cy <= kMostPixelsScaledHere;
}

// A result is taken in the paint after the one that started its load, so frames come out the same however long the
// load took.
void CPictureCache::TakeFinishedLoad() {
    if (!m_loader || !m_loader->IsDone())
        return;
    CPictureLoader::Result result = m_loader->TakeResult();
    m_loader.reset();
    Kept* kept = std::exchange(m_loading, nullptr);
    if (!kept)
        return;
    const bool isDecoded = result.picture && result.pictureMemory.GetBytes() > 0;  // Else it was the kept one.
    kept->decoded = std::move(result.picture);
    if (isDecoded || !kept->decoded)
        kept->decodedMemory = std::move(result.pictureMemory);
    kept->copy = std::move(result.copy);
    kept->copyMemory = std::move(result.copyMemory);
    kept->failed = !kept->decoded && !kept->copy;  // Like any other failure: not tried again.
    kept->copyFailed = !kept->copy;
    KeepWithinLimit();
    HoldKeptOfBudget();
}

// What a load has brought comes with its share of the budget that its loader took. Anything held of another budget,
// such as the last paint's, moves to this one. A picture that the budget has no room for goes as one that could not
// be read: nothing is drawn, and it is not read again until its file changes.
void CPictureCache::HoldKeptOfBudget() {
    for (Kept& kept : m_kept) {
        if (kept.decodedMemory.Hold(m_budget, BytesOf(kept.decoded)) &&
            kept.copyMemory.Hold(m_budget, BytesOf(kept.copy))) {
            continue;
        }
        kept.decoded.reset();
        kept.copy.reset();
        kept.decodedMemory.Release();
        kept.copyMemory.Release();
        kept.failed = true;
    }
}

// The loader decodes the picture unless it is kept decoded, and makes the copy unless the picture draws as well
// without one.
void CPictureCache::StartLoad(Kept& kept, const NQRect& place, const NQRect& rect, NQImageFit fit) {
    kept.copy.reset();
    kept.copyMemory.Release();
    kept.copyPlace = place;  // Until the copy comes, IsCopyFor answers false.
    kept.copyRect = rect;
    kept.copyFit = fit;
    kept.copyFailed = false;
    m_loader = std::make_unique<CPictureLoader>(CPictureLoader::Order{.path = kept.path,
                                                                      .size = {0, 0},
                                                                      .picture = std::move(kept.decoded),
                                                                      .copyPlace = place,
                                                                      .copyRect = rect,
                                                                      .copyFit = fit,
                                                                      .mostPixelsKept = kMostPixelsScaledHere,
                                                                      .budget = m_budget});
    m_loading = &kept;
    m_loader->Begin();
}

// A picture that goes while it is loaded: the result is dropped when it comes.
void CPictureCache::Forget(const Kept& kept) {
    if (m_loading == &kept)
        m_loading = nullptr;
    if (m_selected == &kept)
        m_selected = nullptr;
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
            decoded->decodedMemory.Release();
            continue;
        }
        Kept* other = FindLeastRecent([&](const Kept& kept) { return &kept != m_selected && kept.Bytes() > 0; });
        if (!other || !isCopied)
            return;
        Forget(*other);
        m_kept.remove_if([&](const Kept& kept) { return &kept == other; });
    }
}
