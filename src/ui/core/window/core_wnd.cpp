#include "ui/core/window/core_wnd.h"

#include "runtime/app/application.h"
#include "runtime/app/tools.h"
#include "ui/core/native/basic_wnd.h"
#include "ui/core/native/ui_globals.h"
#include "ui/core/native/window_utilities.h"

NQCoreWnd::~NQCoreWnd() {
    for (INQWndDeleteProbe* probe : m_probes)
        probe->OnWindowDeleted(this);
}

void NQCoreWnd::AddDeleteProbe(INQWndDeleteProbe* probe) {
    NQCriticalSectionLock lock(NQUIGlobals::Get().stateLock);
    m_probes.Add(probe);
}

void NQCoreWnd::RemoveDeleteProbe(INQWndDeleteProbe* probe) {
    NQCriticalSectionLock lock(NQUIGlobals::Get().stateLock);
    m_probes.Remove(probe);
}

NQWnd* NQCoreWnd::NewWrapper() const {
    return new NQBasicWnd(GetHwnd());
}

void NQCoreWnd::RunInitialize() {
    const NQWndDeleteProbe probe(this);
    m_state = NQWndState::Initializing;
    OnInitialize();
    if (!probe.IsDeleted())
        m_state = NQWndState::Running;
}

void NQCoreWnd::RunTerminate() {
    const NQWndDeleteProbe probe(this);
    m_state = NQWndState::Terminating;
    OnTerminate();
    if (!probe.IsDeleted())
        m_state = NQWndState::Terminated;
}

void NQCoreWnd::OnInitialize() {
    m_instance = GetAppInstance();
}

void NQCoreWnd::OnTerminate() {
    KillTimer(kTimerMouseLeave);
    m_instance = nullptr;
}

bool NQCoreWnd::IsRunning(NQScope scope) const {
    if (IsAttached())
        return IsValid();
    if (m_state != NQWndState::Running || scope == NQScope::Self)
        return m_state == NQWndState::Running;

    for (NQWndPtr ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (!ancestor->IsSystemWindow() && !ancestor->IsRunning())
            return false;
        if (ancestor->IsTopLevel())
            break;
    }
    return true;
}

bool NQCoreWnd::IsTerminated(bool orTerminating) const {
    return m_state == NQWndState::Terminated || (orTerminating && m_state == NQWndState::Terminating);
}

bool NQCoreWnd::IsInstanceCurrent() const {
    return m_instance == GetAppInstance();
}

bool NQCoreWnd::IsKindOfInChain(std::string_view name, NQScope scope) const {
    if (name.empty())
        return false;
    if (IsKindOf(name))
        return true;
    return scope == NQScope::WithAncestors &&
           !AllAncestors([name](NQWnd& ancestor) { return !ancestor.IsKindOf(name); });
}

bool NQCoreWnd::IsVisible(NQScope scope, NQExtent extent) const {
    if (!m_visible)
        return false;
    if (scope == NQScope::WithAncestors && !AllAncestors([](NQWnd& ancestor) { return ancestor.IsVisible(); }))
        return false;
    if (extent == NQExtent::Any)
        return true;
    const NQWndPtr topLevel = GetTopLevelWindow();
    return !(topLevel && topLevel->IsIconic()) && !GetClientRect().IsEmpty();
}

bool NQCoreWnd::IsEnabledAndVisible(NQHitPurpose purpose, NQScope scope) const {
    if (purpose == NQHitPurpose::Geometry)
        return true;
    if (!IsEnabled() || !IsVisible())
        return false;
    return scope == NQScope::Self ||
           AllAncestors([purpose](NQWnd& ancestor) { return ancestor.IsEnabledAndVisible(purpose); });
}

bool NQCoreWnd::HitTestClient(const NQPoint& point, NQHitPurpose purpose) {
    return GetClientRect().Contains(point) && IsEnabledAndVisible(purpose);
}

bool NQCoreWnd::HitTest(const NQPoint& pointInParent, NQHitPurpose purpose) {
    return HitTestClient(ParentToClient(pointInParent), purpose);
}

NQPoint NQCoreWnd::GetParentOffsetInHost() const {
    const NQWndPtr host = GetHostWindow(false);
    if (!host)
        return {};
    NQPoint offset;
    for (NQWndPtr ancestor = GetParent(); ancestor.IsValid() && ancestor != host; ancestor = ancestor->GetParent())
        offset = ancestor->ClientToParent(offset);
    return offset;
}

NQWndPtr NQCoreWnd::GetHostWindow(bool includeSelf) const {
    if (IsTopLevel())
        return includeSelf ? Self() : NQWndPtr();
    return NQWndPtr::GetHandleAncestor(includeSelf ? Self() : GetParent());
}

NQWndPtr NQCoreWnd::GetTopLevelWindow() const {
    for (NQWndPtr window = Self(); window.IsValid(); window = window->GetParent()) {
        if (window->IsTopLevel())
            return window;
    }
    return {};
}

void NQCoreWnd::SetFocus() {
    if (INQFocusManager* manager = GetFocusManager())
        manager->SetFocus(this);
}

bool NQCoreWnd::HasFocus(NQFocusScope scope) const {
    INQFocusManager* manager = GetFocusManager();
    return manager && manager->HasFocus(const_cast<NQCoreWnd*>(this), scope);
}

bool NQCoreWnd::IsInForegroundProcess() const {
    return NQIsInForegroundProcess(Self());
}
