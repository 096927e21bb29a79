#pragma once

#include <cstdint>

#include "core/object/critical_section.h"
#include "core/text/nq_string.h"
#include "nq/player.h"
#include "vis2d/component_manager.h"
#include "vis2d/components/picture_loader.h"
#include "vis2d/layer_group.h"
#include "vis2d/memory_budget.h"
#include "vis2d/row_bands.h"

// What a script needs of the window that shows it.
class IVisualization2DOwner {
public:
    // After every Load, failed ones too: the pieces of the earlier tree are gone.
    virtual void OnScriptLoaded() = 0;
    // A new data object of the player, or null.
    virtual NQOwned<ILegacyDataObject> GetLegacyDataObject() = 0;
    // Asked before a file that changed on disk is loaded again, which replaces the tree: false while the tree holds
    // work that is not in the file. The script asks again at the next check.
    virtual bool MayReloadScript() = 0;

protected:
    ~IVisualization2DOwner() = default;
};

// What tells one version of a script file from the next: its write time to the tick and its size. The time alone,
// to the second, misses a second write in the same second, such as the rest of a file that was read half written.
struct ScriptFileStamp {
    uint64_t writeTicks = 0;
    int64_t size = -1;

    bool operator==(const ScriptFileStamp&) const = default;
};

// Nothing for a file that is not there.
[[nodiscard]] ScriptFileStamp StampOfFile(const NQString& path);

// One running script: its layer tree, its file and the player's data object. Every operation takes the lock; whoever
// works on the tree directly holds it too.
class CVisualization {
public:
    static constexpr int kGroupLayer = -100;  // For InsertLayer, in place of a component's index.
    static constexpr int kMoveUp = -1;        // Towards the layers that are drawn first.
    static constexpr int kMoveDown = 1;

    explicit CVisualization(IVisualization2DOwner& owner, int64_t memoryBudgetBytes = kScriptMemoryBudgetBytes);
    CVisualization(const CVisualization&) = delete;
    CVisualization& operator=(const CVisualization&) = delete;
    virtual ~CVisualization() = default;

    // Empties the tree and drops the data object. The path stays.
    int Clear();
    // Takes the path even when the file is missing or no script; the tree is then empty until the file changes.
    int Load(const NQString& path);
    // An empty path means the present one. A failure leaves both the path and any existing file as they were.
    int Save(const NQString& path);

    // Starts again with black surfaces of that size.
    int Layout(const NQRect& area);
    // Draws the next frame into the root group's surface. A script that changed on disk is loaded again first, when
    // the owner agrees.
    int RenderFrame(const NQRect& area, bool showFps);

    // Adds a component of the given index, or a group, after a component or as the first child of a group;
    // without a piece, at the start of the script.
    bool InsertLayer(int kind, CVisLayerPiece* after);
    // One step in drawing order, into a neighbouring group or out of the piece's own. It keeps its old area until
    // the next layout.
    bool MoveLayer(CVisLayerPiece* piece, int direction);

    // How the pixel passes of every frame are cut from now on. Their workers must last as long as they are set.
    void SetRowBands(const CRowBands& bands);

    [[nodiscard]] NQCriticalSection& GetLock() { return m_lock; }
    [[nodiscard]] CVisLayerGroup& GetRootGroup() const { return *m_root.GetGroup(); }
    [[nodiscard]] const CComponentManager& GetComponentManager() const { return m_components; }
    [[nodiscard]] const NQRect& GetOutputRect() const { return m_outputRect; }
    // What the tree's surfaces and buffers hold.
    [[nodiscard]] const CVisMemoryBudget& GetMemoryBudget() const { return m_memoryBudget; }
    // Null until a frame has asked for it.
    [[nodiscard]] ILegacyDataObject* GetDataObject() const { return m_data.get(); }
    // Empty for a script that has no file yet.
    [[nodiscard]] const NQString& GetPath() const { return m_path; }
    void ForgetPath() { m_path.Empty(); }

private:
    enum class ReadResult { Read, Unreadable, NotAScript };
    [[nodiscard]] ReadResult ReadFile();
    void ReloadIfChangedOnDisk();
    void RenderLayers(const NQRect& area);
    void DrawFrameRate();

    NQCriticalSection m_lock;
    IVisualization2DOwner& m_owner;
    CComponentManager m_components;
    CVisMemoryBudget m_memoryBudget;       // Outlives the tree, which gives its shares back.
    CPictureLoaderEnd m_pictureLoaderEnd;  // Likewise: the tree's components leave their loaders to it.
    CVisLayerPiece m_root;                 // Always a group; its switch and output mode are not used.
    NQOwned<ILegacyDataObject> m_data;
    NQRect m_outputRect;
    bool m_laidOut = false;
    CRowBands m_bands;

    NQString m_path;
    ScriptFileStamp m_fileStamp;  // Of the file as it was loaded; none when it was missing or could not be read.
    int64_t m_lastFileCheckMs = 0;
};
