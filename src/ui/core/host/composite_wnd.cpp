/*
 * Keeps the records of hosted controls: adds, removes and moves them, passes on hover updates and
 * draws them. Records hold weak pointers, so a control deleted elsewhere leaves a null behind that
 * the loops have to skip. Calls into a control may change the list or delete the host, so the
 * hover and drawing loops read the count again on each turn and watch a delete probe. Labels,
 * timers and the capture refer to controls too, and are cleared with them.
 */
#include "ui/core/host/composite_wnd.h"

#include "nq/skin.h"
#include "runtime/app/tools.h"
#include "ui/core/host/control_wnd.h"
#include "ui/core/paint/gdi_buffer.h"

namespace {

void EnsureSkin() {
    INQTools* tools = GetToolsInterface();
    // A skin that exists already is left as it is.
    if (!tools || tools->GetSkin(NQCreate::No))
        return;
    if (INQSkin* skin = tools->GetSkin(NQCreate::IfMissing)) {
        skin->Initialize();
        skin->SetOption(false);
    }
}

void DestroyAndDelete(const NQWndPtr& control) {
    if (control)
        control->Destroy();
    delete control.Get();  // Null when destroying it deleted it.
}

}  // namespace

NQCompositeWnd::NQCompositeWnd() = default;
NQCompositeWnd::~NQCompositeWnd() = default;

void NQCompositeWnd::OnInitialize() {
    NQLayoutWnd::OnInitialize();
    EnsureSkin();
}

void NQCompositeWnd::OnTerminate() {
    // An expired pointer means the capturing control was deleted elsewhere; its capture still has
    // to be released.
    if (m_captureControl || m_captureControl.HasExpired())
        SetCaptureControl(nullptr);

    // Out of the list first: a control's own termination may call back into its host, or delete it.
    const NQWndDeleteProbe probe(this);
    NQOwnedPtrArray<CControl> records;
    records.Swap(m_controls);
    m_labels.clear();
    for (const CControl* record : records) {
        if (record->ownership == NQOwnership::Owned)
            DestroyAndDelete(record->control);
    }
    // The members used below are gone if the host was deleted in the loop.
    if (probe.IsDeleted())
        return;

    for (const CControlTimer& timer : std::exchange(m_controlTimers, {}))
        KillTimer(timer.windowTimerId);
    NQLayoutWnd::OnTerminate();
}

bool NQCompositeWnd::ContainsWindow(const NQWndPtr& window) const {
    for (NQWndPtr step = window; step; step = step->GetParent()) {
        if (step.Get() == this)
            return true;
    }
    return false;
}

bool NQCompositeWnd::AddControl(const NQWndPtr& control, NQOwnership ownership) {
    if (!control)
        return false;
    m_controls.Add(new CControl{.control = control, .sequence = m_controls.GetCount(), .ownership = ownership});
    return true;
}

int32_t NQCompositeWnd::IndexOfControl(const NQWndPtr& control) const {
    // Null finds nothing, or it would match a record whose control was deleted.
    for (int32_t i = 0; control && i < m_controls.GetCount(); ++i) {
        if (m_controls[i]->control == control)
            return i;
    }
    return -1;
}

bool NQCompositeWnd::RemoveControl(const NQWndPtr& control) {
    return RemoveControlAt(IndexOfControl(control));
}

bool NQCompositeWnd::RemoveControlAt(int32_t index, OwnedControl owned) {
    if (!m_controls.IsValidIndex(index))
        return false;

    // Detached first, so that the calls below no longer meet the control in the list; the record
    // is freed on return.
    const std::unique_ptr<CControl> record(m_controls.DetachAt(index));
    if (NQWnd* control = record->control.Get()) {
        RemoveLabelsOf(control);
        KillTimersOf(control);
        if (control == m_captureControl.Get())
            SetCaptureControl(nullptr);
    }
    if (owned == OwnedControl::Destroy && record->ownership == NQOwnership::Owned)
        DestroyAndDelete(record->control);
    return true;
}

bool NQCompositeWnd::MoveControl(const NQWndPtr& control, NQCompositeWnd& newHost) {
    if (&newHost == this || (control && control->GetParent().Get() == &newHost))
        return true;
    const int32_t index = IndexOfControl(control);
    if (index < 0)
        return false;

    // A copy, since the caller's pointer may be the record's own, which RemoveControlAt frees.
    const NQWndPtr moved = control;  // NOLINT(performance-unnecessary-copy-initialization)
    const NQOwnership ownership = m_controls[index]->ownership;
    // Must come before the removal, which kills the timers still registered here.
    TransferControlTimers(moved.Get(), &newHost);
    RemoveControlAt(index, OwnedControl::Keep);

    moved->SetParent(&newHost);
    moved->ReapplyParent();
    // A moved control that is itself a host passes the update on to all the windows it holds.
    if (auto* host = dynamic_cast<NQCompositeWnd*>(moved.Get()))
        host->ForEachNestedWindow([](NQWnd& window) { window.ReapplyParent(); });
    return newHost.AddControl(moved, ownership);
}

void NQCompositeWnd::UpdateHotState(const NQPoint& cursor) {
    const NQWndDeleteProbe probe(this);
    for (int32_t i = 0; !probe.IsDeleted() && i < GetControlCount(); ++i) {
        if (NQWnd* control = GetControlAt(i))
            control->GetWnd()->UpdateHotState(control->ParentToClient(cursor));
    }
}

void NQCompositeWnd::DrawControls(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    if (!buffer.CanDraw() || area.IsEmpty() || m_controls.IsEmpty())
        return;

    const NQPoint origin = buffer->GetOrigin();
    const NQRect clip = buffer->GetClip();
    const NQWndDeleteProbe probe(this);
    for (int32_t i = 0; !probe.IsDeleted() && i < GetControlCount(); ++i) {
        auto* control = dynamic_cast<NQControlWnd*>(GetControlAt(i));
        if (!control || !control->IsVisible())
            continue;
        const NQRect bounds = control->GetRectInParent();
        if (!bounds.Intersects(clip))
            continue;

        // Each control draws as if its own corner were the origin: with a control at (20, 10), a
        // cursor at (25, 12) becomes (5, 2). Origin and clip are restored for the next one.
        buffer->SetClip(bounds.Intersection(clip));
        buffer->SetOrigin(origin + bounds.TopLeft());
        control->Draw(buffer, NQRect::OfSize(bounds.Size()), cursor - bounds.TopLeft());
        buffer->SetOrigin(origin);
        buffer->SetClip(clip);
    }
}
