/*
 * Flies a swarm of single-pixel stars towards the viewer. Each frame projects the stars onto the
 * surface, colours them by depth, moves the survivors closer and then adds a random number of new
 * ones at the creation distance. The stars share one vector, whose room is claimed from the
 * script's budget before it grows; when the budget refuses, the swarm stays within the room it
 * has.
 */
#include "vis2d/components/starfield.h"

#include <algorithm>
#include <cstdlib>

#include "core/convert/numbers.h"
#include "vis2d/property_list.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr wchar_t kCreationDistance[] = L"CreationDistance";
constexpr wchar_t kCreationOffsetScale[] = L"CreationOffsetScale";
constexpr wchar_t kStarDensity[] = L"StarDensity";
constexpr wchar_t kSpeed[] = L"Speed";
constexpr wchar_t kStarColorGradient[] = L"StarColorGradient";

constexpr int kFocalLength = 512;
constexpr int kDepthColors = 256;
constexpr double kCycleStep = 0.01;

constexpr size_t kUsualStars = 8192;
// Stars that stand still never die, and very slow ones hardly ever.
constexpr size_t kMaxStandingStars = 1 << 16;
constexpr size_t kMaxMovingStars = 1 << 22;

// Maps a depth above 0 to the colour table: at a creation distance of 1000, a star at 500 gets
// entry 128. A newborn star would get 256, one past the end, hence the cap. The product is 64 bits
// wide so that a large depth cannot overflow.
int DepthColorIndex(int z, int creationDistance) {
    if (creationDistance <= 0)
        return kDepthColors - 1;
    return static_cast<int>(std::min<int64_t>(int64_t{z} * kDepthColors / creationDistance, kDepthColors - 1));
}

// The area of birth is centred half a surface beyond the projection's centre, so the stars stream to the lower right.
int RandomCoordinate(int spread, int surfaceSide) {
    // The spread must not be 0. A side of 800 with a spread of 1600 gives -400 to 1199.
    return std::rand() % spread - spread / 2 + surfaceSide / 2;
}

}  // namespace

int CStarfieldVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddInt(kCreationDistance, m_settings.creationDistance);
    list.AddInt(kCreationOffsetScale, m_settings.creationOffsetScale);
    list.AddInt(kStarDensity, m_settings.density);
    list.AddInt(kSpeed, m_settings.speed);
    list.AddChoice(kStarColorGradient, m_gradient.ToText(), GradientPresets());
    return kVisOk;
}

// The gradient stays unless the list names it.
int CStarfieldVisComponent::SetProperties(const CVisPropertyList* list) {
    m_settings = {};
    m_cyclePosition = 0;
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kCreationDistance))
            m_settings.creationDistance = NQTextToInt(record.value);
        else if (record.Is(kCreationOffsetScale))
            m_settings.creationOffsetScale = NQTextToInt(record.value);
        else if (record.Is(kStarDensity))
            m_settings.density = NQTextToInt(record.value);
        else if (record.Is(kSpeed))
            m_settings.speed = NQTextToInt(record.value);
        else if (record.Is(kStarColorGradient))
            m_gradient.FromText(ChoiceToValue(record, GradientPresets()));
    }
    m_initialized = false;
    return kVisOk;
}

// Leaves the stars alone, so those born under earlier settings fly on at the new speed.
int CStarfieldVisComponent::Initialize() {
    m_initialized = true;
    return kVisOk;
}

int CStarfieldVisComponent::Render(IVisBuffer& target, ILegacyDataObject& /*data*/) {
    if (!m_initialized)
        Initialize();
    m_cyclePosition = static_cast<float>(m_cyclePosition + kCycleStep);
    if (m_cyclePosition > 1)
        m_cyclePosition = 0;
    // Drawing comes first, so a new star is first seen in the next frame, still at its full
    // distance.
    DrawAndMoveStars(target);
    CreateStars(target.GetSize());
    return kVisOk;
}

// Stars that have passed the viewer or left the picture die.
void CStarfieldVisComponent::DrawAndMoveStars(IVisBuffer& target) {
    const std::span<const uint32_t> colors = m_gradient.BuildTable(m_cyclePosition, kDepthColors);
    const CVisBufferHelper image(target);
    // Packs the survivors to the front in place: this never overtakes the reading position, and
    // each star is copied before its slot is written.
    auto survivor = m_stars.begin();
    for (const auto [x, y, z] : m_stars) {
        // Must precede the projection, which divides by z.
        if (z <= 0)
            continue;
        // A star at x = 100 lies 51 pixels from the centre at depth 1000 and 102 at depth 500.
        const NQPoint point(image.CenterX() + x * kFocalLength / z, image.CenterY() + y * kFocalLength / z);
        if (!NQRect::OfSize(image.GetSize()).Contains(point))
            continue;
        image.Row(point.y)[point.x] = colors[DepthColorIndex(z, m_settings.creationDistance)];
        *survivor++ = {x, y, z - m_settings.speed};
    }
    m_stars.erase(survivor, m_stars.end());
}

void CStarfieldVisComponent::CreateStars(NQSize surface) {
    const NQSize spread{surface.cx * m_settings.creationOffsetScale, surface.cy * m_settings.creationOffsetScale};
    // Density and spread serve as divisors of the random numbers below, so neither may be 0.
    if (m_settings.density < 1 || m_settings.creationDistance <= 0 || spread.IsEmpty())
        return;

    const size_t limit = m_settings.speed > 0 ? kMaxMovingStars : kMaxStandingStars;
    // Adds 0 to density - 1 stars, so a density of 1 adds none. Stars already beyond the limit
    // stay, but no more are born.
    const size_t count = std::min(m_stars.size() + static_cast<size_t>(std::rand() % m_settings.density), limit);
    MakeRoomForStars(count, limit);
    // Stopping at the capacity keeps push_back from growing the vector past what the budget has
    // granted.
    while (m_stars.size() < std::min(count, m_stars.capacity())) {
        m_stars.push_back({RandomCoordinate(spread.cx, surface.cx), RandomCoordinate(spread.cy, surface.cy),
                           m_settings.creationDistance});
    }
}

// The room grows in steps that double, as a vector's does, up to the limit and as far as the script's budget allows.
void CStarfieldVisComponent::MakeRoomForStars(size_t count, size_t limit) {
    if (count <= m_stars.capacity())
        return;
    // If the budget refuses the generous step, the bare count is tried: 9000 stars with room for
    // 8192 ask for 16384, then for 9000. After two refusals the room stays as it was.
    for (const size_t room : {std::min(std::max({count, 2 * m_stars.capacity(), kUsualStars}), limit), count}) {
        if (m_starMemory.Hold(GetMemoryBudget(), static_cast<int64_t>(room * sizeof(StarStruct)))) {
            m_stars.reserve(room);
            return;
        }
    }
}
