/*
 * Checks how the object tree is drawn, aged, reset and picked, and how background loaders hold
 * back objects and the device. Witness objects append to one shared log as the core calls them, so
 * a test compares the order of calls as plain text. The loader tests use threads that block on a
 * gate event, which lets a test look at the core while loads are under way. That gate has to open
 * before the core is ended.
 */
#include "runtime/thread/event.h"
#include "support/pump.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/layer.h"
#include "vis3d/engine/mesh.h"
#include "vis3d/scene_test_support.h"

namespace {

// Writes down what is done to it.
struct Witness : CDXObject {
    Witness(CDXCore& core, std::string& log, char name = 'a', DXRenderMode mode = DXRenderMode::None)
        : CDXObject(core), log(log), name(name), mode(mode) {}

    DXRenderMode GetRenderMode() const override { return mode; }
    void BeginDraw() override { log += '['; }
    void EndDraw() override { log += ']'; }
    bool Draw(DXPass pass) override {
        // The digit is the pass number, and DXPass::Main shows as 2: "c2p2" means the child and
        // then the parent, both in the main pass.
        log += {name, static_cast<char>('0' + static_cast<int>(pass))};
        // Blend state and camera are read during the call, since both may have changed again by
        // the time the test looks.
        GetDevice()->GetRenderState(D3DRS_SRCBLEND, &sourceBlend);
        view = GetSceneCamera().GetTop(D3DTS_VIEW);
        return true;
    }
    void OnLostDevice() override { log += {name, '-'}; }
    void OnResetDevice() override { log += {name, '+'}; }

    std::string& log;
    char name;
    DXRenderMode mode;
    DWORD sourceBlend = 0;
    Matrix4 view{};
};

// The log outlives the core, whose end still writes to it.
struct WitnessLog {
    std::string log;
};
// The order of the bases matters: WitnessLog is built first and destroyed last, so the reference
// each Witness holds stays valid while SceneTest takes the core down.
class ObjectTree : protected WitnessLog, public SceneTest {};

TEST_F(ObjectTree, FlagsChooseThePassesAndHoldForDescendants) {
    Witness& parent = Add<Witness>(log, 'p');
    Witness& child = *parent.AddNewChild<Witness>(log, 'c');
    // A parent's pass reaches the child, and the child's own flags add to it: background over
    // overlay gives c0p0 and then c3. Frozen wins over everything below it, so even a child asking
    // for every pass stays undrawn.
    const struct {
        uint32_t parentFlags, childFlags;
        const char* drawn;
    } cases[] = {
        {0, 0, "c2p2"},
        {0, kObjectMirrored, "c1c2p2"},
        {kObjectBackground, 0, "c0p0"},
        {kObjectBackground, kObjectOverlay, "c0p0c3"},
        {kObjectEveryPass, kObjectOverlay, "c0p0c1p1c2p2c3p3"},
        {0, kObjectHidden, "p2"},
        {kObjectFrozen, kObjectEveryPass, ""},
    };
    for (const auto& [parentFlags, childFlags, drawn] : cases) {
        parent.SetFlags(parentFlags | kObjectDrawsChildren);
        child.SetFlags(childFlags);
        log.clear();
        core.RenderScene();
        EXPECT_EQ(log, drawn);
    }

    // Unlike the pass flags, additive blending stays with the object that has it.
    parent.SetFlags(kObjectAdditive | kObjectDrawsChildren);
    core.RenderScene();
    EXPECT_EQ(parent.sourceBlend, D3DBLEND_ONE);
    EXPECT_EQ(child.sourceBlend, D3DBLEND_SRCALPHA);
}

TEST_F(ObjectTree, ScreenObjectsOfOneLayerShareTheirDrawState) {
    Witness& holder = Add<Witness>(log, 'h');
    holder.SetFlags(kObjectDrawsChildren);
    holder.AddNewChild<Witness>(log, 'a', DXRenderMode::Screen);
    holder.AddNewChild<Witness>(log, 'b', DXRenderMode::Screen);
    holder.AddNewChild<Witness>(log, 'c', DXRenderMode::World);
    holder.AddNewChild<Witness>(log, 'd', DXRenderMode::World);
    holder.DrawTree(DXPass::Main);
    // Neighbours a and b share one bracket because both are Screen objects, while the World
    // objects c and d each open their own. DrawTree leaves the last bracket open, and h, whose
    // mode is None, opens none.
    EXPECT_EQ(log, "[a2b2][c2][d2h2");
}

TEST_F(ObjectTree, ObjectsExpireTogetherInTheFrameAfterTheirTime) {
    // These references keep the objects alive after they leave the tree, so their parents can
    // still be asked for.
    const DXRef<CDXObject> first = &Add<CDXObject>(), second = &Add<CDXObject>(), frozen = &Add<CDXObject>();
    for (const auto& object : {first, second, frozen})
        object->SetLifetime(1000);
    frozen->SetFlags(kObjectFrozen);

    // 63 frames of 16 ms make 1008 ms. The time has run out by then, but the objects go only in
    // the following frame.
    Run(63 * 16, 16);
    EXPECT_NE(first->GetParent(), nullptr);
    Run(16, 16);
    EXPECT_EQ(first->GetParent(), nullptr);
    // Only the test's own reference is left, so the tree has let go completely.
    EXPECT_EQ(second->GetReferenceCount(), 1);
    EXPECT_NE(frozen->GetParent(), nullptr);
    EXPECT_FALSE(core.GetRoot().RemoveChild(first.Get()));
}

TEST_F(ObjectTree, AFadingLayerKeepsItsOwnerAndOffsetsItsView) {
    const DXRef<Witness> owner = &Add<Witness>(log);
    // The owner's time is up at once; from here on its fading layer is what keeps it in the tree.
    owner->SetLifetime(0);
    CDXLayer& layer = owner->GetLayer();
    layer.GetCamera().SetMode(CameraMode::StillLookingOut);
    layer.GetPosition().position = {3, 0, 0};
    layer.GetPosition().secondVector = {0, 0, 1};
    layer.SetFade(1000);
    layer.SetFadeDelay(200);

    Run(180);
    EXPECT_EQ(layer.GetPosition().secondVector.z, 1);
    // At about 880 ms the rotation has gone back to nothing while the offset of 3 still holds, so
    // x = 1 lands on 4.
    Run(700);
    core.RenderScene();
    EXPECT_THAT(TransformPoint({1, 0, 0}, owner->view), IsNearVector(NQVector3{4, 0, 0})) << "turned back, still moved";
    EXPECT_EQ(layer.GetCamera().GetTop(D3DTS_VIEW), kIdentityMatrix);

    // About 1080 ms have passed now. The owner is gone, so the 200 ms delay is part of the 1000 ms
    // fade and not added to it.
    Run(200);
    EXPECT_EQ(owner->GetParent(), nullptr);
}

// Every object hears of the loss before any hears of the reset, and both rounds go from child to
// parent.
TEST_F(ObjectTree, AResetTellsChildrenBeforeParents) {
    Add<Witness>(log, 'p').AddNewChild<Witness>(log, 'c');
    ASSERT_TRUE(core.Resize());
    EXPECT_EQ(log, "c-p-c+p+");
}

TEST_F(ObjectTree, PickingPrefersDeeperThenEarlierObjectsAndSkipsHiddenOnes) {
    CDXMesh& first = Add<CDXMesh>();
    CDXMesh& inner = *first.AddNewChild<CDXMesh>();
    CDXMesh& second = Add<CDXMesh>();
    first.BuildBox(BoxShape::Centered({6, 6, 6}));
    inner.BuildBox(BoxShape::Centered({1, 1, 1}));
    inner.GetPosition().position = {2, 2, 0};
    // This box is deeper along z and so reaches nearer to the eye than the first, yet the first is
    // picked: order in the tree counts, not distance. For the same reason the inner box is found
    // although the first one encloses it.
    second.BuildBox(BoxShape::Centered({6, 6, 8}));
    Run(kFrameMs);

    const NQPoint upperRight{294, 81};
    EXPECT_EQ(core.GetRoot().Pick(upperRight), &inner);
    EXPECT_EQ(core.GetRoot().Pick({294, 189}), &first);
    EXPECT_EQ(core.GetRoot().Pick({5, 5}), nullptr);
    first.SetFlags(kObjectHidden);
    EXPECT_EQ(core.GetRoot().Pick(upperRight), &second);
}

class Loaders : public SceneTest {
protected:
    // Ends when the gate opens, whether or not it has been asked to stop.
    struct GatedLoader : CDXLoaderThread {
        explicit GatedLoader(Loaders& test) : test(test) {}
        bool Load() override {
            ++test.started;
            return ::WaitForSingleObject(test.gate.Get(), INFINITE) == WAIT_OBJECT_0;
        }
        Loaders& test;
    };

    void TearDown() override {
        // The loaders wait without a time limit, so ending the core with the gate shut could wait
        // forever. It also has to happen here, while the gate and the counter they use still
        // exist.
        OpenGate();
        core.Terminate();
    }
    void OpenGate() { ::SetEvent(gate.Get()); }
    // Each check runs one frame first, since loaders make progress with the scene's updates.
    bool UpdateUntil(const std::function<bool()>& condition) {
        return WaitUntil([&] { return Run(kFrameMs), condition(); });
    }

    // With manual reset the gate stays open, so follow-ups that start later pass through it too.
    UniqueHandle gate = CreateManualResetEvent();
    std::atomic<int> started = 0;
};

TEST_F(Loaders, SixteenRunAtOnceAndFollowUpsTakeTheirPlace) {
    for (int i = 0; i < 20; ++i) {
        auto loader = std::make_unique<GatedLoader>(*this);
        loader->SetFollowUp(std::make_unique<GatedLoader>(*this));
        Add<CDXObject>().SetLoader(std::move(loader));
    }
    ASSERT_TRUE(UpdateUntil([&] { return started >= 16; }));
    // Gives a seventeenth loader time to start, if the limit did not hold.
    Run(1000);
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(started, 16);

    OpenGate();
    // 20 loaders and 20 follow-ups make 40. The counter rises when a load starts, so only the idle
    // check shows that they have also ended.
    EXPECT_TRUE(UpdateUntil([&] { return started == 40 && core.GetLoaderCounters().IsIdle(); }));
}

TEST_F(Loaders, AnExpiredObjectAndADeviceResetWaitForTheLoader) {
    const DXRef<CDXObject> object = &Add<CDXObject>();
    object->SetLifetime(1);
    object->SetLoader(std::make_unique<GatedLoader>(*this));
    Run(100);
    EXPECT_NE(object->GetParent(), nullptr);

    const WindowDC dc(window.GetHwnd());
    core.MarkDeviceLost();
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(core.Draw(dc.Get()));

    OpenGate();
    EXPECT_TRUE(WaitUntil([&] { return core.Draw(dc.Get()) && !object->GetParent(); }));
}

TEST_F(Loaders, ARefusedStartIsNotCounted) {
    struct Refusing : GatedLoader {
        using GatedLoader::GatedLoader;
        bool OnBeforeStart() override { return false; }
    };
    // The gate is shut, so a load that had started would still be counted.
    Add<CDXObject>().SetLoader(std::make_unique<Refusing>(*this));
    Run(1000);
    EXPECT_TRUE(core.GetLoaderCounters().IsIdle());
}

}  // namespace
