#pragma once

#include "core/containers/array.h"
#include "nq/image.h"

// The surface into which windows and controls draw.
class CGDIBuffer {
public:
    enum class Source { Owned, Borrowed, Pooled };

    CGDIBuffer() = default;
    explicit CGDIBuffer(INQImage* surface, Source source = Source::Borrowed) : m_surface(surface), m_source(source) {}
    CGDIBuffer(const CGDIBuffer&) = delete;
    CGDIBuffer& operator=(const CGDIBuffer&) = delete;
    virtual ~CGDIBuffer() { Release(); }

    // Makes an off-screen surface, or resizes the one that is held. After a failure none is held.
    bool Create(int32_t width, int32_t height);
    void Release();

    // Never null in a buffer that is handed to Draw.
    [[nodiscard]] INQImage* GetSurface() const { return m_surface; }
    INQImage* operator->() const { return m_surface; }
    [[nodiscard]] bool CanDraw() const { return m_surface && m_surface->HasDC(); }

    // Of the surface's device context.
    void SaveState();
    bool RestoreState();

private:
    INQImage* m_surface = nullptr;
    Source m_source = Source::Owned;
    NQNumberArray<int32_t> m_savedStates;
};

// Gives an image a draw mode for a scope.
class NQDrawModeScope {
public:
    [[nodiscard]] NQDrawModeScope(INQImage& image, NQDrawMode mode) : m_image(image), m_previous(image.GetDrawMode()) {
        image.SetDrawMode(mode);
    }
    NQDrawModeScope(const NQDrawModeScope&) = delete;
    NQDrawModeScope& operator=(const NQDrawModeScope&) = delete;
    ~NQDrawModeScope() { m_image.SetDrawMode(m_previous); }

private:
    INQImage& m_image;
    NQDrawMode m_previous;
};

// Gives an image a clip for a scope. An empty rectangle means no clip, so test for that first.
class NQClipScope {
public:
    [[nodiscard]] NQClipScope(INQImage& image, const NQRect& clip) : m_image(image), m_previous(image.GetClip()) {
        image.SetClip(clip);
    }
    NQClipScope(const NQClipScope&) = delete;
    NQClipScope& operator=(const NQClipScope&) = delete;
    ~NQClipScope() { m_image.SetClip(m_previous); }

private:
    INQImage& m_image;
    NQRect m_previous;
};

// A new transparent image; null when it cannot be made.
[[nodiscard]] NQOwned<INQImage> NQCreateImage(const NQSize& size);
// A new image that holds a part of a surface, given relative to the surface's origin.
[[nodiscard]] NQOwned<INQImage> NQCopyImagePart(INQImage& source, const NQRect& part);
