#pragma once

#include "core/text/nq_string.h"
#include "nq/image.h"
#include "ui/core/window/wnd_fwd.h"

// Tells one tooltip from another.
struct NQTooltipKey {
    friend bool operator==(const NQTooltipKey&, const NQTooltipKey&) = default;

    int64_t item = 0;
    int64_t column = -1;
    int64_t hash = 0;
};

// Holds a tooltip's picture, which may or may not be the holder's to delete.
class NQTooltipPicture {
public:
    void Borrow(INQImage* picture) {
        if (picture != m_owned.get())
            m_owned.reset();
        m_picture = picture;
    }
    void Own(NQOwned<INQImage> picture) {
        m_owned = std::move(picture);
        m_picture = m_owned.get();
    }
    [[nodiscard]] INQImage* Get() const { return m_picture; }

private:
    INQImage* m_picture = nullptr;
    NQOwned<INQImage> m_owned;
};

// Says what a tooltip shows and where. As it stands, it shows one text and picture everywhere. Points and rectangles
// are on the screen.
class ITooltipGetInfo {
public:
    static constexpr int32_t kWindowsDelay = -1;
    static constexpr int32_t kPadding = 6;  // Between a tooltip's edge and its text.

    virtual ~ITooltipGetInfo() = default;

    [[nodiscard]] virtual NQTooltipKey GetKey(const NQPoint& cursor);
    // Setting `slow` has FetchSlow, PlaceRect, GetCursorRect and WantsFrame called on a worker thread.
    virtual bool GetInfo(const NQTooltipKey& key, NQString& text, NQTooltipPicture& picture, bool& slow);
    virtual bool FetchSlow(const NQTooltipKey&, NQString& /*text*/, NQTooltipPicture&) { return true; }
    // In milliseconds; below 1 it is the window's.
    [[nodiscard]] virtual int32_t GetShowDelay(const NQTooltipKey&) { return kWindowsDelay; }
    // May move the rectangle that the window has chosen. With an anchor, the text comes to lie there.
    virtual void PlaceRect(const NQTooltipKey& key, NQRect& rect);
    // What the tooltip must not cover.
    [[nodiscard]] virtual NQRect GetCursorRect(const NQTooltipKey& key, const NQPoint& cursor);
    // Whether the tooltip has room for a shadow around it.
    [[nodiscard]] virtual bool WantsFrame() { return true; }

    // The picture stays the caller's.
    void SetObject(INQImage* picture) { m_picture.Borrow(picture); }
    void SetTipText(const NQString& text) { m_tipText = text; }
    void SetAnchor(const NQPoint& anchor) { m_anchor = anchor; }
    [[nodiscard]] INQImage* GetObject() const { return m_picture.Get(); }
    [[nodiscard]] const NQString& GetTipText() const { return m_tipText; }
    [[nodiscard]] const NQPoint& GetAnchor() const { return m_anchor; }

private:
    NQString m_tipText;
    NQTooltipPicture m_picture;
    NQPoint m_anchor = kNoPoint;
};
