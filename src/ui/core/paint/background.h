#pragma once

#include "core/text/nq_string.h"
#include "nq/skin.h"
#include "ui/core/paint/gdi_buffer.h"

class NQWnd;

// How a window or control wants its background painted.
struct NQBackground {
    enum class Mode : uint32_t { None = 0, Color = 1, Image = 2, SkinPart = 3, Dialog = 4, Parent = 5 };

    void Reset() { *this = {}; }
    void SetColor(NQColor newColor);
    void SetSkinPart(const NQSkinName& name, int32_t frame = 0);

    // A colour fills only the part of `rect` inside `clip`; an empty clip is all of it.
    bool Paint(const NQWnd* window, CGDIBuffer& buffer, const NQRect& rect, const NQRect& clip = {}) const;

    Mode mode = Mode::None;
    NQColor color = kColorBlack;
    NQString section;
    NQString element;
    int32_t state = 0;  // The skin part's frame.
    NQOwned<INQImage> image;
};

bool NQDrawDialogBackground(CGDIBuffer& buffer, const NQRect& rect);

// Asks the ancestors of a child window, nearest first, to paint what lies beneath `rect`. False when none does.
bool NQDrawAncestorBackground(const NQWnd& window, CGDIBuffer& buffer, const NQRect& rect);
