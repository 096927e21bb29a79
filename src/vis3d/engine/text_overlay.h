#pragma once

#include "base/com_ptr.h"
#include "core/containers/string_array.h"
#include "runtime/thread/timer.h"
#include "vis3d/engine/object.h"

class CDXBuffer;
class INQFont;

// The text in the top left corner. Every frame gives it its lines anew.
class CDXText2D {
public:
    explicit CDXText2D(CDXCore& core);
    ~CDXText2D();

    void ClearLines() { m_blocks.RemoveAll(); }
    // Adds one block below the others.
    void SetLines(const NQStringArray& lines);
    [[nodiscard]] NQString GetText() const;

    void Draw();

private:
    void RenderText();

    CDXCore& m_core;
    DXRef<CDXBuffer> m_buffer;
    ComPtr<INQFont> m_font;
    NQStringArray m_blocks;
    NQTimer m_sinceRendered;
};
