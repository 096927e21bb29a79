/*
 * Runs one layer script: it reads the file into a tree of layer pieces, draws that tree frame by
 * frame, edits it and writes it back. The public operations here hold m_lock and call one another
 * while they do, as Load calls Clear and RenderFrame calls Layout, so the lock must be re-entrant.
 * Clear, and Load through it, drops the layout; a RenderFrame that starts without one makes it
 * from its area. Running out of memory while a script is read, written, laid out or drawn comes
 * back as kVisFailed.
 */
#include "vis2d/visualization.h"

#include <new>

#include "core/convert/encoding.h"
#include "core/convert/format.h"
#include "runtime/file/file_info.h"
#include "runtime/file/file_system.h"
#include "runtime/thread/timer.h"
#include "vis2d/script_file.h"

namespace {

constexpr int64_t kFileCheckIntervalMs = 500;

// What a script allocates follows from its values, so running out of memory is an ordinary failure here.
template <typename Step>
int FailWhenOutOfMemory(Step step) {
    try {
        return step() ? kVisOk : kVisFailed;
    } catch (const std::bad_alloc&) {
        return kVisFailed;
    }
}

// Neither a failed write nor a power loss takes the old file.
bool WriteFileSafely(const NQString& path, const NQString& text) {
    const NQNarrowText bytes = NQWideToAnsi(text);
    NQFileSystem::MakeDirectoryTree(GetFolderOfPath(path));
    return bytes && NQFileSystem::SaveFileSafely(NQFilename::FromLiteralPath(path), bytes.get());
}

}  // namespace

CVisualization::CVisualization(IVisualization2DOwner& owner, int64_t memoryBudgetBytes)
    : m_owner(owner), m_memoryBudget(memoryBudgetBytes) {
    m_components.Fill();
    // The root becomes a group before anything else uses it, because GetRootGroup dereferences its
    // group without a check.
    m_root.MakeEmptyGroup();
    m_root.UseMemoryBudget(&m_memoryBudget);
}

int CVisualization::Clear() {
    NQCriticalSectionLock lock(m_lock);
    m_root.MakeEmptyGroup();
    m_laidOut = false;
    m_data.reset();
    return kVisOk;
}

ScriptFileStamp StampOfFile(const NQString& path) {
    NQFileInfo info;
    // A missing file or a folder gives the default stamp. Its size of -1 is one that no real file
    // has, so an empty file still differs from a missing one.
    if (!info.Set(NQFilename::FromLiteralPath(path)) || info.IsFolder())
        return {};
    return {TicksOf(info.GetData().ftLastWriteTime), info.GetSize()};
}

int CVisualization::Load(const NQString& path) {
    NQCriticalSectionLock lock(m_lock);
    Clear();
    m_memoryBudget.RenewNotice();
    m_path = path;
    // Taken before the text, so that a write that goes on while it is read counts as a change.
    m_fileStamp = StampOfFile(m_path);
    m_lastFileCheckMs = GetMonotonicMilliseconds();
    // Stays NotAScript when reading runs out of memory. The stamp is then kept, and the same file
    // is not tried again at every check.
    ReadResult read = ReadResult::NotAScript;
    const int result = FailWhenOutOfMemory([&] { return (read = ReadFile()) == ReadResult::Read; });
    // A file that another program holds shut is tried again at the next look.
    if (read == ReadResult::Unreadable)
        m_fileStamp = {};
    m_owner.OnScriptLoaded();
    return result;
}

CVisualization::ReadResult CVisualization::ReadFile() {
    if (!NQFileSystem::FileExists(m_path))
        return ReadResult::NotAScript;
    NQString text;
    if (!text.LoadFile(m_path, NQEncoding::Ansi))
        return ReadResult::Unreadable;
    return ReadScript(text, m_components, GetRootGroup()) ? ReadResult::Read : ReadResult::NotAScript;
}

int CVisualization::Save(const NQString& path) {
    NQCriticalSectionLock lock(m_lock);
    const NQString target = path.IsEmpty() ? m_path : path;
    const int result =
        FailWhenOutOfMemory([&] { return !target.IsEmpty() && WriteFileSafely(target, WriteScript(GetRootGroup())); });
    if (result == kVisOk)
        m_path = target;
    return result;
}

int CVisualization::Layout(const NQRect& area) {
    NQCriticalSectionLock lock(m_lock);
    if (area.Width() < CVisLayerGroup::kMinSide || area.Height() < CVisLayerGroup::kMinSide)
        return kVisFailed;
    m_outputRect = area;
    // Set before the surfaces are made, so a layout that runs out of memory is not repeated at
    // every frame.
    m_laidOut = true;
    return FailWhenOutOfMemory([&] { return m_root.SetRect(area) == kVisOk; });
}

void CVisualization::SetRowBands(const CRowBands& bands) {
    NQCriticalSectionLock lock(m_lock);
    m_bands = bands;
}

int CVisualization::RenderFrame(const NQRect& area, bool showFps) {
    NQCriticalSectionLock lock(m_lock);
    if (!m_laidOut)
        Layout(area);
    if (m_outputRect.IsEmpty())
        return kVisFailed;

    return FailWhenOutOfMemory([&] {
        ReloadIfChangedOnDisk();
        RenderLayers(area);
        if (showFps)
            DrawFrameRate();
        return true;
    });
}

void CVisualization::ReloadIfChangedOnDisk() {
    // After a check at 1000 ms, a frame at 1500 still skips the file and one at 1501 looks at it.
    if (GetMonotonicMilliseconds() - m_lastFileCheckMs <= kFileCheckIntervalMs)
        return;
    // The owner is asked only once the stamp differs. When it refuses, m_fileStamp stays as it
    // was, so the question comes up again at the next check.
    if (!m_path.IsEmpty() && StampOfFile(m_path) != m_fileStamp && m_owner.MayReloadScript())
        Load(m_path);
    m_lastFileCheckMs = GetMonotonicMilliseconds();
}

// Without new audio the surface keeps the previous frame.
void CVisualization::RenderLayers(const NQRect& area) {
    if (!m_data)
        m_data = m_owner.GetLegacyDataObject();
    if (m_data && m_data->Update() == ILegacyDataObject::kReady) {
        const CPaintBandsScope bands(m_bands);
        GetRootGroup().RenderChildren(*m_data, area);
    }
}

// The text goes into the picture itself, so the effects of the next frame carry it along.
void CVisualization::DrawFrameRate() {
    INQImage* image = GetRootGroup().GetSurface().GetImage(kCurrentImage);
    if (!image)
        return;
    const float rate =
        m_data ? static_cast<float>(m_data->GetValue(LegacyValue::FrameRateTimes1000)) / kFrameRateScale : 0;
    image->DrawText(NQFormat(L"fps: %.1f", rate), {1, 1, m_outputRect.Width() - 2, m_outputRect.Height() - 2},
                    kColorWhite);
    ::GdiFlush();
}

bool CVisualization::InsertLayer(int kind, CVisLayerPiece* after) {
    NQCriticalSectionLock lock(m_lock);
    std::unique_ptr<CVisLayerPiece> piece;
    if (kind == kGroupLayer)
        piece = CVisLayerPiece::CreateGroup();
    else if (kind >= 0 && kind < m_components.GetCount())
        piece = CVisLayerPiece::CreateForGUID(m_components, m_components.GetInfo(kind).guid);
    if (!piece)
        return false;

    // Without a piece the target is the root group. A group takes the new layer itself; another
    // piece leaves it to the group that holds that piece.
    CVisLayerGroup* group = &GetRootGroup();
    if (after && after->GetGroup())
        group = after->GetGroup();
    else if (after && after->GetParent())
        group = after->GetParent()->GetGroup();
    // Inserted first, so that its surfaces are held of the script's budget.
    group->Insert(group->IndexOf(after) + 1, std::move(piece)).SetRect(group->GetSurfaceRect());
    return true;
}

bool CVisualization::MoveLayer(CVisLayerPiece* piece, int direction) {
    NQCriticalSectionLock lock(m_lock);
    if (!piece || !piece->GetParent() || direction == 0)
        return false;

    const bool down = direction > 0;
    CVisLayerPiece& parent = *piece->GetParent();
    CVisLayerGroup& group = *parent.GetGroup();
    const int from = group.IndexOf(piece);
    const int to = down ? from + 1 : from - 1;

    // Past either end the piece leaves its group and lands beside it. With the group at index 2 of
    // the outer one, down inserts at 3, and up inserts at 2, which pushes the group to 3. The root
    // group has no outer one, so there the move fails.
    if (to < 0 || to >= group.GetChildCount()) {
        if (!parent.GetParent())
            return false;
        CVisLayerGroup& outer = *parent.GetParent()->GetGroup();
        outer.Insert(outer.IndexOf(&parent) + (down ? 1 : 0), group.Detach(from));
    } else if (CVisLayerGroup* inner = group.GetChildren()[to]->GetGroup()) {
        // A neighbouring group is entered from the near side: as its first child when moving down,
        // as its last when moving up.
        inner->Insert(down ? 0 : inner->GetChildCount(), group.Detach(from));
    } else {
        // The index still fits after the detach: moving A down in A, B, C leaves B, C, and
        // inserting at 1 gives B, A, C.
        group.Insert(to, group.Detach(from));
    }
    return true;
}
