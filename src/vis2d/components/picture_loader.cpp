#include "vis2d/components/picture_loader.h"

#include <atomic>

#include "base/scope_guard.h"
#include "runtime/app/images.h"
#include "vis2d/vis_files.h"

namespace {

constinit std::atomic<int> g_loadersAtWork = 0;

}  // namespace

bool CPictureLoader::AreAnyAtWork() {
    return g_loadersAtWork > 0;
}

void CPictureLoader::Begin() {
    ++g_loadersAtWork;
    if (!Start(THREAD_PRIORITY_BELOW_NORMAL)) {
        --g_loadersAtWork;
        Finish({std::move(m_order.picture), nullptr});
    }
}

bool CPictureLoader::IsDone() const {
    NQCriticalSectionLock lock(m_lock);
    return m_done;
}

CPictureLoader::Result CPictureLoader::TakeResult() {
    NQCriticalSectionLock lock(m_lock);
    return std::move(m_result);
}

void CPictureLoader::Finish(Result result) {
    NQCriticalSectionLock lock(m_lock);
    m_result = std::move(result);
    m_done = true;
}

bool CPictureLoader::Run() {
    Result result;
    ScopeGuard finish([&] {
        Finish(std::move(result));
        --g_loadersAtWork;
    });
    result.picture = std::move(m_order.picture);
    if (!result.picture && !IsStopRequested())
        result.picture = LoadResolvedVisImage(m_order.path, m_order.size);
    if (result.picture && !m_order.copyPlace.IsEmpty() && !IsStopRequested() &&
        !CanDrawDirectly(*result.picture, m_order.copyRect))
        result.copy = CopyPictureAt(*result.picture, m_order.copyPlace, m_order.copyRect, m_order.copyFit);
    return static_cast<bool>(result.picture);
}

bool CanDrawDirectly(INQImage& picture, const NQRect& rect) {
    const NQSize size = picture.GetSize();
    return size == rect.Size() || size == NQSize{1, 1};
}

NQOwned<INQImage> CopyPictureAt(INQImage& picture, const NQRect& place, const NQRect& rect, NQImageFit fit) {
    NQOwned<INQImage> copy = CreateImage();
    if (!copy)
        return nullptr;
    copy->SetOffscreen(false);
    if (!copy->Create(place.Width(), place.Height()))
        return nullptr;
    const NQDrawMode mode = picture.GetDrawMode();
    picture.SetDrawMode(NQDrawMode::Copy);
    picture.DrawAllToImage(copy.get(), rect.Moved({-place.left, -place.top}), fit);
    picture.SetDrawMode(mode);
    return copy;
}
