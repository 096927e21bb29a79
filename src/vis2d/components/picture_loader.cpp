#include "vis2d/components/picture_loader.h"

#include <atomic>
#include <vector>

#include "base/scope_guard.h"
#include "runtime/app/folders.h"
#include "runtime/app/images.h"
#include "runtime/file/file_system.h"
#include "runtime/thread/timer.h"
#include "vis2d/vis_files.h"

namespace {

constinit std::atomic<int> g_loadersAtWork = 0;

// The loaders of every script of the process whose components have gone.
NQCriticalSection g_retiredLock;
std::vector<std::unique_ptr<CPictureLoader>> g_retired;

constexpr int64_t kLargestDownload = int64_t{64} << 20;  // As the image module reads at most.

// Ends a download that has had its whole time, also one that comes a byte at a time.
class DownloadDeadline final : public IFileLoaderProgress {
public:
    bool IsCancelRequested() override { return m_timer.ElapsedMilliseconds() > CPictureLoader::kDownloadDeadlineMs; }
    void SetProgress(float /*fraction*/) override {}

private:
    NQTimer m_timer;
};

}  // namespace

bool CPictureLoader::SetStopFlag(bool stop) {
    if (stop)
        m_cancel.SetCancelled(true);
    return NQThread::SetStopFlag(stop);
}

bool CPictureLoader::AreAnyAtWork() {
    return g_loadersAtWork > 0;
}

void CPictureLoader::Retire(std::unique_ptr<CPictureLoader> loader) {
    if (!loader)
        return;
    loader->SetStopFlag(true);
    std::vector<std::unique_ptr<CPictureLoader>> ended;  // Deleted outside the lock.
    NQCriticalSectionLock lock(g_retiredLock);
    for (auto& retired : g_retired) {
        if (retired->IsDone())
            ended.push_back(std::move(retired));
    }
    std::erase(g_retired, nullptr);
    g_retired.push_back(std::move(loader));
}

void CPictureLoader::EndRetired() {
    std::vector<std::unique_ptr<CPictureLoader>> retired;
    {
        NQCriticalSectionLock lock(g_retiredLock);
        retired.swap(g_retired);
    }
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
        result.picture = LoadPicture();
    if (result.picture && !m_order.copyPlace.IsEmpty() && !IsStopRequested() &&
        !CanDrawDirectly(*result.picture, m_order.copyRect))
        result.copy = CopyPictureAt(*result.picture, m_order.copyPlace, m_order.copyRect, m_order.copyFit);
    return static_cast<bool>(result.picture);
}

NQOwned<INQImage> CPictureLoader::LoadPicture() {
    return IsPictureAddress(m_order.path) ? DownloadPicture() : LoadResolvedVisImage(m_order.path, m_order.size);
}

// The image module would download an address itself, where nothing can cut it short. The file that it reads instead
// is the loader's own, and goes when it has been read.
NQOwned<INQImage> CPictureLoader::DownloadPicture() {
    DownloadDeadline deadline;
    NQLoadOptions& options = m_download.GetOptions();
    options.sizeLimit = kLargestDownload;
    options.failWhenLarger = true;
    options.timeoutMs = kDownloadDeadlineMs;
    options.progress = &deadline;
    NQFilename file = GetTempFolder() + L"Downloaded picture";
    const bool downloaded = m_download.DownloadToFile(m_order.path, file, CFileLoader::TargetMode::FreeNumberedName);
    options.progress = nullptr;
    if (!downloaded)
        return nullptr;
    NQOwned<INQImage> picture = IsStopRequested() ? nullptr : LoadResolvedVisImage(file.GetPath(), m_order.size);
    NQFileSystem::DeleteFile(file);
    return picture;
}

int64_t PictureBytes(INQImage& picture) {
    const NQSize size = picture.GetSize();
    return int64_t{size.cx} * size.cy * int64_t{sizeof(uint32_t)};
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
