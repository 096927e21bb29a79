#pragma once

#include <climits>
#include <cstdint>
#include <memory>

#include "core/object/critical_section.h"
#include "core/text/nq_string.h"
#include "nq/image.h"
#include "runtime/loader/cancel_helper.h"
#include "runtime/loader/file_loader.h"
#include "runtime/thread/thread.h"
#include "vis2d/memory_budget.h"

// Reads or downloads and decodes one picture beside the user-interface thread, and makes the scaled copy that frames
// draw, since each can take seconds. Its thread ends when the load is done. A stop cuts a download short and skips
// what is still to come, but waits for a decode that the image module has begun: one of the largest pictures takes
// under two seconds.
//
// The loaders of the process decode one at a time, each with its copy, so that the memory of several decodes never
// adds up; downloads wait side by side. What a decode will hold is taken of the order's budget once the picture's
// header gives its size, before any pixel is decoded: a picture that the budget has no room for is not decoded, and
// comes back as one that could not be loaded. Once it has come, its share is its pixels' alone.
class CPictureLoader final : public NQThread {
public:
    struct Order {
        NQString path;              // As ResolveVisImagePath gave it.
        NQSize size;                // 0 x 0 for the picture's own.
        NQOwned<INQImage> picture;  // When it is decoded already, only the copy is made.
        NQRect copyPlace;           // Where the copy lies on the target; empty for no copy.
        NQRect copyRect;            // The rectangle into which the picture is drawn.
        NQImageFit copyFit = NQImageFit::Stretch;
        // A picture with more pixels than this goes once it has its copy, which is all that a frame draws, so that
        // the next decode has its room.
        int64_t mostPixelsKept = INT64_MAX;
        CVisMemoryBudget* budget = nullptr;  // May be null; it must outlive the loader.
    };

    struct Result {
        NQOwned<INQImage> picture;      // Null when it could not be loaded, or went once it had its copy.
        NQOwned<INQImage> copy;         // Null when none was asked for, it draws as well without one, or it failed.
        CVisMemoryShare pictureMemory;  // What a picture decoded here holds of the budget; none for the order's own.
        CVisMemoryShare copyMemory;
    };

    // For the whole download, as the image module allows for its own.
    static constexpr uint32_t kDownloadDeadlineMs = 3'000;

    explicit CPictureLoader(Order order) : m_order(std::move(order)) { m_download.SetCancelHelper(m_cancel); }
    ~CPictureLoader() override { Stop(); }

    bool SetStopFlag(bool stop) override;

    // Whether a loader of this process is at work: tests wait until none is before they compare pixels.
    [[nodiscard]] static bool AreAnyAtWork();
    // For a component that goes: the loader is asked to stop, which cuts a download short, and a decode that it has
    // begun ends beside the paint instead of in it. What it has loaded is let go at once. EndRetired waits for them
    // all.
    static void Retire(std::unique_ptr<CPictureLoader> loader);
    static void EndRetired();

    // A loader that could not start is done, and answers its order's picture.
    void Begin();
    [[nodiscard]] bool IsDone() const;
    // Once it is done. The order's picture comes back in it.
    [[nodiscard]] Result TakeResult();

protected:
    bool Run() override;

private:
    class BudgetAdmission;

    void LoadPicture(Result& result);
    void DownloadPicture(Result& result);
    void DecodeAndCopy(const NQString& path, Result& result);
    void MakeCopy(Result& result);
    void LetGoOfLargeCopiedPicture(Result& result);
    void Finish(Result result);

    Order m_order;  // The thread's alone from Begin on.
    CCancelHelper m_cancel;
    CFileLoader m_download;  // A member, because a stop may cancel it until the thread has ended.
    mutable NQCriticalSection m_lock;
    Result m_result;
    bool m_done = false;
};

// What a picture's pixels take, as a script's budget counts them.
[[nodiscard]] int64_t PictureBytes(INQImage& picture);

// A picture that keeps its size lands pixel for pixel, and one of a single pixel as a plain fill: a copy gains nothing.
[[nodiscard]] bool CanDrawDirectly(INQImage& picture, const NQRect& rect);

// What `picture` lays on `place` when it is drawn into `rect` (INQImage::DrawAllToImage), alpha and all, so that the
// copy lands as the picture would: a stretch writes each pixel of its rectangle from the picture alone. Null when it
// cannot be made.
[[nodiscard]] NQOwned<INQImage> CopyPictureAt(INQImage& picture, const NQRect& place, const NQRect& rect,
                                              NQImageFit fit);

// Held by a script, and declared before its layers: when the script goes, it waits for the loaders that its components
// have retired.
class CPictureLoaderEnd {
public:
    CPictureLoaderEnd() = default;
    CPictureLoaderEnd(const CPictureLoaderEnd&) = delete;
    CPictureLoaderEnd& operator=(const CPictureLoaderEnd&) = delete;
    ~CPictureLoaderEnd() { CPictureLoader::EndRetired(); }
};
