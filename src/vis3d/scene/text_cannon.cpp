#include "vis3d/scene/text_cannon.h"

#include <cmath>

#include "runtime/app/images.h"
#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/layer.h"

namespace {

constexpr RectF kMaskArea{0.1f, 0.1f, 0.9f, 0.9f};
constexpr float kMaskFeather = 0.1f;

// As shares of the screen.
constexpr double kLineHeight = 0.12;
constexpr double kCenteredWidth = 0.9;
constexpr double kLeftAlignedWidth = 0.75;
constexpr double kMargin = 0.15;

constexpr int kLeftAlignedCharacters = 36;  // Whatever the text, so that such messages share one size.

ComPtr<INQFont> CreateMessageFont(INQPaintingServices& services, const CDXTextCannonItem& item, const NQSize& screen) {
    const bool centered = item.placement & kTextCenter;
    return ComPtr<INQFont>::Adopt(services.CreateFittedFont(
        std::lround(screen.cy * kLineHeight), std::lround(screen.cx * (centered ? kCenteredWidth : kLeftAlignedWidth)),
        centered ? item.text.GetLength() : kLeftAlignedCharacters));
}

// The part of the screen on whose middle the text is centred vertically.
NQRect GetBand(uint32_t placement, const NQSize& text, const NQSize& screen) {
    const int height = text.cy + static_cast<int>(screen.cy * kMargin);
    if (placement & kTextMiddle)
        return NQRect::OfSize(screen);
    if (placement & kTextBottom)
        return {0, screen.cy - height, screen.cx, screen.cy};
    return {0, 0, screen.cx, height};
}

NQVector3 ToVector(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y), 0};
}

}  // namespace

CDXTextCannon::CDXTextCannon(CDXCore& core) : CDXObject(core) {
    SetFlags(kObjectDrawsChildren | kObjectOverlay);
}

void CDXTextCannon::Fire(const CDXTextCannonItem& item) {
    if (!FindLayer())
        GetLayer().SetMask(kMaskArea, kMaskFeather);

    const Flight& flight = m_flights.emplace_back(Flight{item, AddNewChild<CDXBuffer>()});
    flight.buffer->SetImage(RenderText(item).get());
    // It is drawn once before its first update.
    Place(flight);
    Fade(flight);
}

NQOwned<INQImage> CDXTextCannon::RenderText(const CDXTextCannonItem& item) const {
    INQPaintingServices* services = GetImageServices();
    NQOwned<INQImage> image = CreateImage();
    if (!services || !image)
        return nullptr;

    const ComPtr<INQFont> font = CreateMessageFont(*services, item, m_core.GetDrawSize());
    const NQSize size = services->MeasureText(item.text, font.Get());
    image->Create(size.cx, size.cy);
    image->DrawText(item.text, image->GetBounds(), item.color, font.Get(), kTextCenter | kTextMiddle);
    return image;
}

void CDXTextCannon::Update(float elapsedMs) {
    for (Flight& flight : m_flights) {
        Place(flight);
        Fade(flight);
        if (std::exchange(flight.started, true))
            flight.ageMs += elapsedMs;
    }
    std::erase_if(m_flights, [&](const Flight& flight) {
        return flight.ageMs > flight.item.lifetimeMs && RemoveChild(flight.buffer);
    });
}

void CDXTextCannon::Place(const Flight& flight) const {
    const NQSize screen = m_core.GetDrawSize();
    const NQSize text = flight.buffer->GetSize();
    NQPoint corner = GetBand(flight.item.placement, text, screen).Centered(text).TopLeft();
    if (!(flight.item.placement & kTextCenter))
        corner.x = static_cast<int>(screen.cx * kMargin);

    flight.buffer->GetPosition().position = ToVector(corner.x, corner.y);
    flight.buffer->GetCornerPosition().position = ToVector(corner.x + text.cx, corner.y + text.cy);
}

void CDXTextCannon::Fade(const Flight& flight) {
    const float thirds = 3 * flight.ageMs / flight.item.lifetimeMs;
    float opacity = 1, tilt = 0;
    if (flight.item.fadeIn && thirds < 1) {
        opacity = thirds;
        tilt = (1 - thirds) * -kPi / 2;
    } else if (thirds > 2) {
        opacity = 3 - thirds;
    }
    flight.buffer->GetPosition().secondScale = opacity;
    flight.buffer->GetPosition().secondVector = {tilt, 0, 0};
}

std::vector<NQString> CDXTextCannon::GetMessages() const {
    std::vector<NQString> messages;
    for (const Flight& flight : m_flights)
        messages.push_back(flight.item.text);
    return messages;
}
