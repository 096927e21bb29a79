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

// Held by the loader that decodes, from the decode to the copy.
NQCriticalSection g_decodeLock;

constexpr int64_t kLargestDownload = int64_t{64} << 20;  // As the image module reads at most.
constexpr int64_t kPixelBytes = sizeof(uint32_t);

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
    (void)loader->TakeResult();                          // Unless it is still at work, when it lets go of it itself.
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
        Result result;
        result.picture = std::move(m_order.picture);
        Finish(std::move(result));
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

// A loader that is stopped lets go of what it has loaded, which nobody takes. The stop is looked at under the lock
// under which Retire takes the result, so that what comes in between is not kept until the loader goes.
void CPictureLoader::Finish(Result result) {
    NQCriticalSectionLock lock(m_lock);
    if (!IsStopRequested())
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
    if (result.picture) {
        NQCriticalSectionLock oneAtATime(g_decodeLock);
        MakeCopy(result);
        LetGoOfLargeCopiedPicture(result);
    } else if (!IsStopRequested()) {
        LoadPicture(result);
    }
    return result.picture || result.copy;
}

// Takes the budget's share of what the decode holds when the image module asks, before any pixel is decoded.
class CPictureLoader::BudgetAdmission final : public INQPictureAdmission {
public:
    BudgetAdmission(CVisMemoryBudget* budget, CVisMemoryShare& share) : m_budget(budget), m_share(share) {}

    bool Admit(const NQSize& /*pictureSize*/, int64_t heldBytes) override { return m_share.Hold(m_budget, heldBytes); }

private:
    CVisMemoryBudget* m_budget;
    CVisMemoryShare& m_share;
};

void CPictureLoader::LoadPicture(Result& result) {
    if (IsPictureAddress(m_order.path))
        DownloadPicture(result);
    else
        DecodeAndCopy(m_order.path, result);
}

// The image module would download an address itself, where nothing can cut it short. The file that it reads instead
// is the loader's own, and goes when it has been read.
void CPictureLoader::DownloadPicture(Result& result) {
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
        return;
    DecodeAndCopy(file.GetPath(), result);
    NQFileSystem::DeleteFile(file);
}

void CPictureLoader::DecodeAndCopy(const NQString& path, Result& result) {
    NQCriticalSectionLock oneAtATime(g_decodeLock);
    if (IsStopRequested())
        return;
    BudgetAdmission admission(m_order.budget, result.pictureMemory);
    result.picture = LoadResolvedVisImage(path, m_order.size, &admission);
    if (!result.picture) {
        result.pictureMemory.Release();
        return;
    }
    result.pictureMemory.ShrinkTo(PictureBytes(*result.picture));
    MakeCopy(result);
    LetGoOfLargeCopiedPicture(result);
}

// Before the next decode, which may need its room.
void CPictureLoader::LetGoOfLargeCopiedPicture(Result& result) {
    const NQSize size = result.picture->GetSize();
    if (result.copy && int64_t{size.cx} * size.cy > m_order.mostPixelsKept) {
        result.picture.reset();
        result.pictureMemory.Release();
    }
}

// A copy that the budget has no room for is not made: the picture is drawn instead.
void CPictureLoader::MakeCopy(Result& result) {
    const NQRect& place = m_order.copyPlace;
    if (place.IsEmpty() || IsStopRequested() || CanDrawDirectly(*result.picture, m_order.copyRect) ||
        !result.copyMemory.Hold(m_order.budget, int64_t{place.Width()} * place.Height() * kPixelBytes)) {
        return;
    }
    result.copy = CopyPictureAt(*result.picture, place, m_order.copyRect, m_order.copyFit);
    if (!result.copy)
        result.copyMemory.Release();
}

int64_t PictureBytes(INQImage& picture) {
    const NQSize size = picture.GetSize();
    return int64_t{size.cx} * size.cy * kPixelBytes;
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
