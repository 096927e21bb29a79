#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "core/containers/array.h"
#include "core/motion/position.h"
#include "core/object/critical_section.h"
#include "core/object/reference_counted.h"
#include "nq/geometry.h"
#include "vis3d/math/geometry.h"

class CDXCamera;
class CDXCore;
class CDXLayer;
class CDXLights;
class CDXLoaderThread;
struct IDirect3DDevice9;

template <class T>
using DXRef = CReferenceCountedObjectSmartPtr<T>;

// Every frame draws the tree once for each of these, in this order. The depth buffer is cleared after the first.
enum class DXPass { Background, Mirror, Main, Overlay };

enum class DXInput { LeftDown, LeftUp, RightDown, RightUp, MouseMove, KeyDown, KeyUp };

// Decides when an object gets BeginDraw and EndDraw.
enum class DXRenderMode {
    None,    // Never.
    World,   // Around each of its draws.
    Screen,  // Neighbours on one layer share a pair.
};

// The four flags that choose passes hold for an object's descendants too. Without any, it is drawn in the main pass.
enum DXObjectFlags : uint32_t {
    kObjectMirrored = 0x01,  // In the mirror pass as well.
    kObjectAdditive = 0x02,
    kObjectBackground = 0x04,  // In that pass instead of the main one.
    kObjectOverlay = 0x08,     // Likewise.
    kObjectEveryPass = 0x10,
    kObjectHidden = 0x20,         // Neither drawn nor picked, with all below it.
    kObjectDrawsChildren = 0x40,  // Before itself. Otherwise the children are left to its own Draw.
    kObjectUnlockedChildren = 0x80,
    kObjectFrozen = 0x100,  // Neither updated nor drawn, with all below it.
};

// A node of the scene tree. It is updated and drawn on the user-interface thread; its loader may change its children
// and its position meanwhile, under the tree lock.
class CDXObject : public CReferenceCountedObject {
public:
    static constexpr float kForever = -1;

    explicit CDXObject(CDXCore& core);
    ~CDXObject() override;

    [[nodiscard]] virtual const char* GetClassName() const;
    [[nodiscard]] virtual bool IsKindOf(const char* className) const;
    [[nodiscard]] virtual bool IsExpired() const;
    // True when it was handled. The key is a virtual-key code, and 0 for the mouse.
    virtual bool OnInput(DXInput input, int key);
    [[nodiscard]] virtual bool HitTest(const Ray& /*ray*/) { return false; }
    virtual void Update(float /*elapsedMs*/) {}
    [[nodiscard]] virtual DXRenderMode GetRenderMode() const { return DXRenderMode::World; }
    virtual void BeginDraw() {}
    virtual void EndDraw() {}
    // False when it had nothing to draw with.
    virtual bool Draw(DXPass /*pass*/) { return true; }
    virtual void OnLostDevice() {}
    virtual void OnResetDevice() {}

    // A parent holds a reference to each of its children.
    void AddChild(CDXObject* child);
    template <class T, class... Args>
    T* AddNewChild(Args&&... args) {
        T* child = new T(m_core, std::forward<Args>(args)...);
        AddChild(child);
        return child;
    }
    bool RemoveChild(CDXObject* child);
    void RemoveAllChildren();
    // Null out of range. Visits go by index, so that the list may change under them.
    [[nodiscard]] CDXObject* GetChild(int index) const;
    [[nodiscard]] CDXObject* GetParent() const { return m_parent; }

    // GetLayer makes the layer when there is none yet.
    CDXLayer& GetLayer();
    [[nodiscard]] CDXLayer* FindLayer() const { return m_layer; }
    // Those of the nearest layer at or above this object that has them, else the root's.
    [[nodiscard]] CDXCamera& GetSceneCamera() const;
    [[nodiscard]] CDXLights& GetSceneLights() const;

    void UpdateTree(float elapsedMs);
    // False while this object's layer fades, which keeps everything below it alive.
    bool RemoveExpired();
    bool DrawTree(DXPass pass);
    // The descendant under a point of the back buffer. Deeper objects win over their parents, earlier over later ones.
    [[nodiscard]] CDXObject* Pick(const NQPoint& point);
    void ReleaseTree();
    void RestoreTree();

    // The next update starts the loader. Any earlier one is stopped.
    void SetLoader(std::unique_ptr<CDXLoaderThread> loader);

    [[nodiscard]] uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    void SetLifetime(float lifetimeMs) { m_lifetimeMs = lifetimeMs; }
    [[nodiscard]] float GetAge() const { return m_ageMs; }
    // Its second vector is the rotation and its second scale the opacity.
    [[nodiscard]] CPosition& GetPosition() { return m_position; }
    [[nodiscard]] const CPosition& GetPosition() const { return m_position; }
    [[nodiscard]] NQCriticalSection& GetTreeLock() const { return m_treeLock; }

protected:
    [[nodiscard]] IDirect3DDevice9* GetDevice() const;

    void PushWorldTransform() const;
    void PopWorldTransform() const;
    // Draws another object's tree as if it stood at that place.
    void DrawAt(CDXObject& object, const CPosition& place, DXPass pass) const;

    // This object's, times that of the layers being drawn.
    [[nodiscard]] float GetEffectiveOpacity() const;
    void ApplyOpacity() const;
    void ResetOpacity() const;

    CDXCore& m_core;

private:
    [[nodiscard]] bool IsFading() const;
    [[nodiscard]] bool IsDrawnIn(DXPass pass) const;
    bool DrawBlended(DXPass pass);

    void StartLoaderThread(CDXLoaderThread& loader);
    void UpdateLoader();
    // False when there is none.
    bool AskLoaderToStop();

    mutable NQCriticalSection m_treeLock;
    mutable NQCriticalSection m_loaderLock;
    float m_lifetimeMs = kForever;
    CDXObject* m_parent = nullptr;
    NQPointerArray<CDXObject> m_children;
    uint32_t m_flags = 0;
    CPosition m_position{&m_treeLock};
    float m_ageMs = 0;
    CDXLayer* m_layer = nullptr;  // Also a child.
    std::unique_ptr<CDXLoaderThread> m_loader;
};

// The root of a core's scene.
class CDXCoreObject final : public CDXObject {
public:
    using CDXObject::CDXObject;
};
