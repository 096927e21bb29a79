/*
 * Keeps the scene tree: who owns whom, how objects age, expire, get picked and follow the device's
 * loss and return, and how each object's loader is run. UpdateTree goes down the tree, handling
 * the loader first, then the children, then the object's own motion. RemoveExpired is a separate
 * walk that takes out what has outlived its time. The tree lock guards the list of children and
 * the loader lock guards the loader pointer, so a loader can be replaced without holding the tree.
 */
#include "vis3d/engine/object.h"

#include <cstring>

#include "vis3d/core/core.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/layer.h"
#include "vis3d/engine/loader_thread.h"

namespace {

// Climbs from the object to the root and asks each existing layer for the part through a member
// pointer. An object without a layer, or whose layer lacks the part, passes the search on to its
// parent, and no layer is created on the way.
template <class Part>
Part* FindInLayers(const CDXObject* object, Part* (CDXLayer::*find)() const) {
    for (; object; object = object->GetParent()) {
        const CDXLayer* layer = object->FindLayer();
        if (Part* part = layer ? (layer->*find)() : nullptr)
            return part;
    }
    return nullptr;
}

}  // namespace

CDXObject::CDXObject(CDXCore& core) : m_core(core) {}

CDXObject::~CDXObject() {
    // The loader goes first, as it may still be changing the children that are removed next.
    SetLoader(nullptr);
    RemoveAllChildren();
}

const char* CDXObject::GetClassName() const {
    return "CDXObject";
}

bool CDXObject::IsKindOf(const char* className) const {
    // The qualified call bypasses virtual dispatch. An unqualified one would compare with the name
    // of the most derived class, and a derived object would no longer count as a CDXObject.
    return std::strcmp(className, CDXObject::GetClassName()) == 0;
}

bool CDXObject::IsExpired() const {
    // A negative lifetime, such as kForever, never runs out, while a lifetime of 0 has run out
    // from the start.
    return !IsFading() && m_lifetimeMs >= 0 && m_ageMs >= m_lifetimeMs;
}

bool CDXObject::IsFading() const {
    return m_layer && m_layer->HasFade();
}

bool CDXObject::OnInput(DXInput input, int key) {
    bool handled = false;
    // Every child gets the input, even after one has handled it, because |= doesn't cut the
    // evaluation short.
    for (int i = 0; CDXObject* child = GetChild(i); ++i)
        handled |= child->OnInput(input, key);
    return handled;
}

void CDXObject::AddChild(CDXObject* child) {
    NQCriticalSectionLock lock(m_treeLock);
    child->AddRef();
    child->m_parent = this;
    m_children.Add(child);
}

bool CDXObject::RemoveChild(CDXObject* child) {
    NQCriticalSectionLock lock(m_treeLock);
    if (!m_children.Remove(child))
        return false;
    // The layer is held by a plain pointer besides its place among the children, so it must be
    // forgotten before the release below can destroy it.
    if (child == m_layer)
        m_layer = nullptr;
    child->m_parent = nullptr;
    child->Release();
    return true;
}

void CDXObject::RemoveAllChildren() {
    NQCriticalSectionLock lock(m_treeLock);
    while (!m_children.IsEmpty())
        RemoveChild(m_children.GetLast());
}

CDXObject* CDXObject::GetChild(int index) const {
    // With kObjectUnlockedChildren the guard is given no critical section. The pointer returned
    // carries no reference of its own, so it is good only while the child stays in the tree.
    NQCriticalSectionLock lock(m_flags & kObjectUnlockedChildren ? nullptr : &m_treeLock);
    return m_children.IsValidIndex(index) ? m_children[index] : nullptr;
}

CDXLayer& CDXObject::GetLayer() {
    if (!m_layer)
        m_layer = AddNewChild<CDXLayer>();
    return *m_layer;
}

CDXCamera& CDXObject::GetSceneCamera() const {
    CDXCamera* camera = FindInLayers(this, &CDXLayer::FindCamera);
    return camera ? *camera : m_core.GetRoot().GetLayer().GetCamera();
}

CDXLights& CDXObject::GetSceneLights() const {
    CDXLights* lights = FindInLayers(this, &CDXLayer::FindLights);
    return lights ? *lights : m_core.GetRoot().GetLayer().GetLights();
}

void CDXObject::UpdateTree(float elapsedMs) {
    // Comes before the test for frozen, so that loaders of frozen objects still get started and
    // cleared away.
    UpdateLoader();
    if (m_flags & kObjectFrozen)
        return;
    m_ageMs += elapsedMs;
    for (int i = 0; CDXObject* child = GetChild(i); ++i)
        child->UpdateTree(elapsedMs);
    m_position.Advance(elapsedMs);
    Update(elapsedMs);
}

bool CDXObject::RemoveExpired() {
    if (IsFading())
        return false;
    int index = 0;
    while (CDXObject* child = GetChild(index)) {
        if (!child->IsExpired())
            child->RemoveExpired();
        else if (!child->AskLoaderToStop() && RemoveChild(child))
            continue;  // The next child has moved up to this index.
        ++index;
    }
    return true;
}

CDXObject* CDXObject::Pick(const NQPoint& point) {
    if (!GetChild(0))
        return nullptr;
    // Each level works out its own ray, since a child's layer may have a camera other than its
    // parent's.
    const Ray ray = GetSceneCamera().GetPickRay(point);
    for (int i = 0; CDXObject* child = GetChild(i); ++i) {
        if (child->m_flags & kObjectHidden)
            continue;
        if (CDXObject* deeper = child->Pick(point))
            return deeper;
        if (child->HitTest(ray))
            return child;
    }
    return nullptr;
}

void CDXObject::ReleaseTree() {
    for (int i = 0; CDXObject* child = GetChild(i); ++i)
        child->ReleaseTree();
    OnLostDevice();
}

void CDXObject::RestoreTree() {
    for (int i = 0; CDXObject* child = GetChild(i); ++i)
        child->RestoreTree();
    OnResetDevice();
}

void CDXObject::SetLoader(std::unique_ptr<CDXLoaderThread> loader) {
    {
        NQCriticalSectionLock lock(m_loaderLock);
        // From here on the parameter holds the previous loader, which is deleted when the method
        // returns.
        m_loader.swap(loader);
    }
    // Outside the lock, which the old loader may need in order to end, and before its subclass is destroyed.
    if (loader)
        loader->Stop();
}

void CDXObject::StartLoaderThread(CDXLoaderThread& loader) {
    // UpdateLoader comes here on every update, so the count keeps a loader from being started
    // twice. One that was told to stop before its start is never started.
    if (loader.GetStartCount() == 0 && !loader.IsStopRequested())
        loader.StartCounted(m_core.GetLoaderCounters());
}

void CDXObject::UpdateLoader() {
    std::unique_ptr<CDXLoaderThread> finished;  // Declared first, to be deleted after the lock is released.
    NQCriticalSectionLock lock(m_loaderLock);
    if (m_loader && m_loader->IsFinished()) {
        finished = std::move(m_loader);
        // The follow-up may be null, which leaves the object without a loader. Otherwise it is
        // started in this same call.
        m_loader = finished->TakeFollowUp();
    }
    if (m_loader)
        StartLoaderThread(*m_loader);
}

bool CDXObject::AskLoaderToStop() {
    NQCriticalSectionLock lock(m_loaderLock);
    if (m_loader)
        m_loader->SetStopFlag(true);
    return m_loader != nullptr;
}
