/*
 * Turns fetched text and a picture into the finished tooltip image. Layout measures the text, fits
 * the picture to it, has ChooseWindowRect place the window near the cursor, and then has Render
 * draw body, text and picture. It may run on the fetch thread, so it works on the fetched members
 * and on m_windowRect, which must be set before Render because RenderBody finds the screen area
 * behind the tooltip through it.
 */
#include "base/truncate.h"
#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "ui/controls/look.h"
#include "ui/controls/tooltip/tooltip_wnd.h"
#include "ui/core/display/monitor.h"
#include "ui/core/display/units.h"
#include "ui/core/native/window_utilities.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr int32_t kPadding = ITooltipGetInfo::kPadding;
constexpr int32_t kWrapWidthWithoutLimit = 1280;
constexpr double kTextWidthShare = 0.55;  // Of the monitor.
constexpr int32_t kGradientShade = 30;
constexpr int32_t kShadowOffset = 2;
constexpr int32_t kShadowBlur = 3;

NQRect GetNearestMonitorArea(const NQRect& rect) {
    NQMonitor monitor;
    monitor.ChooseNearest(rect);
    return monitor.GetMonitorArea();
}

// Empty when no other tooltip shows.
NQRect FindOtherTooltip(HWND self) {
    // Goes through the top-level windows of the tooltip class and answers the first that is not
    // this one and has its left and top edges above 0.
    for (HWND other = nullptr; (other = ::FindWindowExW(nullptr, other, kTooltipWindowClass, nullptr));) {
        if (RECT rect; other != self && ::GetWindowRect(other, &rect) && rect.left > 0 && rect.top > 0)
            return NQPixelsToUnits(NQRect(rect));
    }
    return {};
}

bool IsDark(NQColor color) {
    constexpr uint8_t kMiddle = 128;
    // The weakest channel decides, so a colour is light when all three exceed 128: pure yellow
    // (255, 255, 0) is dark.
    return std::min({GetRValue(color), GetGValue(color), GetBValue(color)}) <= kMiddle;
}

void DrawSmoothly(INQImage& picture, INQImage& target, const NQRect& rect) {
    const NQSmoothing previous = picture.GetSmoothingMode();
    picture.SetSmoothingMode(NQSmoothing::HighQuality);
    picture.DrawAllToImage(&target, rect, NQImageFit::KeepAspect);
    picture.SetSmoothingMode(previous);
}

}  // namespace

NQOwned<INQImage> NQTooltipWnd::Layout(ITooltipGetInfo& provider) {
    Measures measures;
    if (INQImage* picture = m_fetchedPicture.Get(); picture && !picture->GetSize().IsEmpty())
        measures.picture = picture;
    NQOwned<INQImage> image = CreateImage();
    if (!image || (m_fetchedText.IsEmpty() && !measures.picture))
        return nullptr;

    const NQRect cursorRect = provider.GetCursorRect(m_key, NQGetCursorPosInWindow());
    const NQSize monitor = GetNearestMonitorArea(cursorRect).Size();
    // The margins leave room around the content for the shadow. When this tooltip replaces one
    // that shows they stay empty, since the shadow would fall on the old one.
    if (!m_replacesShown && provider.WantsFrame())
        measures.margins = image->GetFrameMargins();
    measures.text = MeasureFetchedText(measures.picture, monitor.cx);
    const NQSize picture = NQFitTooltipPicture(measures.picture ? measures.picture->GetSize() : NQSize(), measures.text,
                                               monitor, measures.margins, m_settings.picture);
    const NQSize content = NQGetTooltipContentSize(measures.text, picture, m_settings.picture.aboveText);

    m_windowRect = ChooseWindowRect(provider, cursorRect, content, measures.margins);
    if (!image->Create(m_windowRect.Width(), m_windowRect.Height()))
        return nullptr;
    Render(*image, measures);
    return image;
}

NQSize NQTooltipWnd::MeasureFetchedText(INQImage* picture, int32_t monitorWidth) const {
    if (m_fetchedText.IsEmpty())
        return {};
    const int32_t letters = m_settings.maxTextLetters;
    int32_t wrapWidth = letters >= 1 ? letters * NQMeasureText(L"A").cx : kWrapWidthWithoutLimit;
    if (picture && m_settings.picture.aboveText)
        wrapWidth = std::max(wrapWidth, picture->GetWidth());
    // The monitor's share caps the other widths. On a monitor 800 units wide it is 440, so 80
    // letters of 7 units, 560 in all, wrap at 440.
    wrapWidth = std::max(std::min(wrapWidth, TruncateToInt(monitorWidth * kTextWidthShare + 0.5)), 0);
    return NQMeasureText(m_fetchedText, m_settings.font, kTextLeft, wrapWidth);
}

NQRect NQTooltipWnd::ChooseWindowRect(ITooltipGetInfo& provider, const NQRect& cursorRect, const NQSize& content,
                                      const NQRect& margins) const {
    const NQSize size{content.cx + margins.left + margins.right, content.cy + margins.top + margins.bottom};
    NQRect rect = NQMonitor().PlacePopup(cursorRect, size, kTooltipHeightPercent);
    provider.PlaceRect(m_key, rect);
    // Lines up the content, not the margin, with the chosen place: with a left margin of 5, a
    // place at 100 puts the window at 95 and its content at 100.
    rect = rect.Moved(-margins.TopLeft());

    const NQRect monitor = GetNearestMonitorArea(rect);
    rect = NQMoveInside(rect, monitor);
    const NQRect other = FindOtherTooltip(GetHwnd());
    // Another tooltip that lies exactly where this one is now is not avoided.
    return other == GetWindowRect() ? rect : NQAvoidOtherTooltip(rect, other, monitor);
}

void NQTooltipWnd::Render(INQImage& image, const Measures& measures) const {
    const NQColor textColor = NQColorOrTheme(m_settings.colors.text, NQThemeColor::TooltipText);
    const NQRect content = image.GetBounds().Deflated(measures.margins);
    if (m_settings.skinned)
        RenderBody(image, content);
    else
        image.Fill(IsDark(textColor) ? kColorWhite : kColorBlack);

    NQRect pictureRect = content.Deflated(kPadding, kPadding);
    if (!m_fetchedText.IsEmpty()) {
        NQRect textRect = pictureRect;
        if (m_settings.picture.aboveText) {
            // The text takes the bottom and the picture the rest, less one padding. In an area
            // from 10 to 110, text 30 high starts at 80; text taller than the area starts at its
            // top.
            textRect.top = std::max(textRect.bottom - measures.text.cy, textRect.top);
            pictureRect.bottom = textRect.top - kPadding;
        } else {
            textRect.left = textRect.right - measures.text.cx;
            pictureRect.right = textRect.left - kPadding;
        }
        image.DrawText(m_fetchedText, textRect, textColor, m_settings.font);
    }
    if (measures.picture && !pictureRect.IsEmpty())
        DrawSmoothly(*measures.picture, image, pictureRect);
}

void NQTooltipWnd::RenderBody(INQImage& image, const NQRect& content) const {
    const NQColor background = NQColorOrTheme(m_settings.colors.background, NQThemeColor::Face);
    const NQColor frame = NQColorOrTheme(m_settings.colors.frame, NQThemeColor::TooltipText);
    image.DrawShadow(content, kShadowOffset, kShadowBlur);

    // Only a softened screen may show through the body: a sharp one would mix its text with the tooltip's.
    const NQOwned<INQImage> backdrop = m_replacesShown ? nullptr : CreateImage();
    // The content's place in the image plus the window's origin gives its place on the screen: (5,
    // 5) in a window at (300, 200) is (305, 205). Without a backdrop a flat fill takes its place.
    if (backdrop && backdrop->TakeBackdrop(content.Moved(m_windowRect.TopLeft())))
        backdrop->DrawAllToImage(&image, content);
    else
        image.FillRect(content, background);

    if (const NQOwned<INQImage> body = NQCreateImage(content.Size())) {
        const NQColor stops[] = {NQShadeColor(background, kGradientShade), background, background,
                                 NQShadeColor(background, -kGradientShade)};
        body->FillGradient(body->GetBounds(), stops, std::size(stops));
        body->FrameRect(body->GetBounds(), frame, frame);
        // Set after the drawing, so that the opacity applies to gradient and frame together and
        // what lies under them shows through.
        body->SetOpacity(m_settings.colors.opacity);
        body->DrawAllToImage(&image, content);
    }
}
