#include "ui/core/paint/background.h"

#include "runtime/app/tools.h"
#include "ui/core/host/control_wnd.h"
#include "ui/core/paint/draw_wnd.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

bool PaintParent(const NQWnd* window, CGDIBuffer& buffer, const NQRect& rect) {
    if (window && window->IsKindOf(NQSystemWnd::kClassName))
        return NQDrawAncestorBackground(*window, buffer, rect) || NQDrawDialogBackground(buffer, rect);
    // What lies beneath a control has been painted by its host already.
    return window && window->IsKindOf(NQControlWnd::kClassName);
}

}  // namespace

void NQBackground::SetColor(NQColor newColor) {
    mode = Mode::Color;
    color = newColor;
}

void NQBackground::SetSkinPart(const NQSkinName& name, int32_t frame) {
    mode = Mode::SkinPart;
    section = name.section;
    element = name.element;
    state = frame;
}

bool NQBackground::Paint(const NQWnd* window, CGDIBuffer& buffer, const NQRect& rect, const NQRect& clip) const {
    switch (mode) {
    case Mode::None:
        return true;
    case Mode::Color:
        buffer->FillRect(clip.IsEmpty() ? rect : clip.Intersection(rect), color);
        return true;
    case Mode::Image:
        if (image)
            image->DrawAllToImage(buffer.GetSurface(), rect);
        return image != nullptr;
    case Mode::SkinPart:
        if (INQSkinPart* part = NQGetSkinPart({section, element})) {
            part->Draw(buffer.GetSurface(), rect, state);
            return true;
        }
        return false;
    case Mode::Dialog:
        return NQDrawDialogBackground(buffer, rect);
    case Mode::Parent:
        return PaintParent(window, buffer, rect);
    }
    return false;
}

bool NQDrawDialogBackground(CGDIBuffer& buffer, const NQRect& rect) {
    if (INQSkinPart* part = NQGetSkinPart(kSkinDialogBack))
        part->Draw(buffer.GetSurface(), rect);
    else
        buffer->FillRect(rect, GetThemeColor(NQThemeColor::Dialog));
    return true;
}

bool NQDrawAncestorBackground(const NQWnd& window, CGDIBuffer& buffer, const NQRect& rect) {
    if (!(window.GetStyle() & WS_CHILD))
        return false;

    const NQRect screenRect = window.ClientToScreenRect(rect);
    for (NQWndPtr ancestor = window.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        NQPaintRequest request{.rect = ancestor->ScreenToClientRect(screenRect),
                               .image = buffer.GetSurface(),
                               .destination = rect.TopLeft()};
        if (ancestor->SendMessage(kMessagePaintBackground, reinterpret_cast<WPARAM>(&request)))
            return true;
        if (!ancestor)
            break;  // Its painting deleted it.
    }
    return false;
}
