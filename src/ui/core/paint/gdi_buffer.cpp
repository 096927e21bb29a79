#include "ui/core/paint/gdi_buffer.h"

#include "runtime/app/images.h"

bool CGDIBuffer::Create(int32_t width, int32_t height) {
    if (!m_surface) {
        m_surface = CreateImage().release();
        m_source = Source::Owned;
        if (m_surface)
            m_surface->SetOffscreen(true);
    }
    if (m_surface && !m_surface->Create(width, height))
        Release();
    return m_surface != nullptr;
}

void CGDIBuffer::Release() {
    INQImage* surface = std::exchange(m_surface, nullptr);
    m_savedStates.RemoveAll();
    if (surface && m_source == Source::Owned)
        surface->Delete();
    else if (surface && m_source == Source::Pooled)
        GetSurfacePool()->ReturnSurface(surface);
}

void CGDIBuffer::SaveState() {
    if (CanDraw())
        m_savedStates.Add(::SaveDC(m_surface->GetDC()));
}

bool CGDIBuffer::RestoreState() {
    if (!CanDraw())
        return false;
    if (!m_savedStates.IsEmpty()) {
        ::RestoreDC(m_surface->GetDC(), m_savedStates.GetLast());
        m_savedStates.RemoveAt(m_savedStates.GetCount() - 1);
    }
    return true;
}

NQOwned<INQImage> NQCreateImage(const NQSize& size) {
    NQOwned<INQImage> image = CreateImage();
    if (image && !image->Create(size.cx, size.cy))
        image.reset();
    return image;
}

NQOwned<INQImage> NQCopyImagePart(INQImage& source, const NQRect& part) {
    NQOwned<INQImage> copy = NQCreateImage(part.Size());
    if (copy) {
        const NQDrawModeScope copying(source, NQDrawMode::Copy);
        source.DrawToImage(copy.get(), copy->GetBounds(), part.Moved(source.GetOrigin()));
    }
    return copy;
}
