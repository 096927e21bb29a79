/*
 * Keeps a list of small balls that move by their own position actions and are dropped once they
 * have shrunk. EmitBurst looks up the count, the shrink rate and the launch function for the mode,
 * and the launch function adds the motion that gives the burst its shape. Update moves the old
 * balls before it adds new ones, so a new ball is first drawn where it starts.
 */
#include "vis3d/scene/dot_fountain.h"

#include <cmath>

#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/mesh.h"
#include "vis3d/math/random.h"

namespace {

constexpr float kBallRadius = 0.2f;
constexpr int kBallSegments = 16;
constexpr float kPictureScale = 0.5f;
constexpr float kFastestSpin = 2.5f;
constexpr float kDrag = 0.005f;
constexpr float kVanishingSize = 0.01f;
constexpr float kFarAway = 1000000;

// The floor lies one radius below the ball's centre, however far the ball has shrunk.
CPositionActionBounds MakeFloorBounds(const CPosition& ball) {
    constexpr float kBounce = 0.75f;
    // The lower limit follows the scale: 0.2 at scale 1, 0.1 at one half. The other sides are too
    // far away to matter.
    return {{-kFarAway, kBallRadius * ball.scale, -kFarAway}, {kFarAway, kFarAway, kFarAway}, kBounce};
}

void LaunchIntoCloud(CPosition& ball) {
    constexpr float kFastest = 7, kPull = 3;
    ball.GetVelocityAction()->velocity = RandomVector(-kFastest, kFastest);
    ball.SetAction(std::make_unique<CPositionActionAccelerateToPoint>(NQVector3{}, kPull, 0, PositionVector::Position,
                                                                      PositionRunMode::Normal));
}

void LaunchUpwards(CPosition& ball) {
    constexpr float kSpread = 1.25f, kRise = 18, kGravity = 20;
    ball.GetVelocityAction()->velocity = {RandomBetween(-kSpread, kSpread), kRise, RandomBetween(-kSpread, kSpread)};
    // A target this far below pulls practically straight down wherever the ball is, which makes
    // the pull act as gravity.
    ball.SetAction(std::make_unique<CPositionActionAccelerateToPoint>(NQVector3{0, -kFarAway, 0}, kGravity, 0));
    ball.SetAction(MakeFloorBounds(ball).Clone());
}

void LaunchIntoRing(CPosition& ball) {
    constexpr float kTargetRadius = 1000, kPull = 1.5f;
    const float angle = RandomBetween(0, 2 * kPi);
    // The target has height 0, so the pull from the origin is level. No launch speed is set here:
    // the balls start at rest and gather speed.
    const NQVector3 target = NQVector3{std::sin(angle), 0, std::cos(angle)} * kTargetRadius;
    ball.SetAction(std::make_unique<CPositionActionAccelerateToPoint>(target, kPull, 0));
}

struct Burst {
    int balls;
    float shrinkRate;
    void (*launch)(CPosition& ball);
};

// In the order of CDXDotFountain::Mode.
constexpr Burst kBursts[] = {
    {40, 1.0f, LaunchIntoCloud},
    {10, 0.3f, LaunchUpwards},
    {60, 0.5f, LaunchIntoRing},
};

}  // namespace

CDXDotFountain::CDXDotFountain(CDXCore& core, Mode mode)
    : CDXObject(core), m_picture(AddNewChild<CDXBuffer>()), m_ball(AddNewChild<CDXMesh>()), m_mode(mode) {
    m_ball->CreateSphere(kBallRadius, kBallSegments, kBallSegments);
}

void CDXDotFountain::Update(float elapsedMs) {
    for (const auto& ball : m_particles) {
        ball->Advance(elapsedMs);
        // Of the launch functions, LaunchUpwards alone sets bounds. A shrunken ball needs a lower
        // limit, or it would bounce visibly above the ground. The new limit counts from the next
        // Advance.
        if (IPositionAction* bounds = ball->FindAction(PositionActionId::Bounds))
            static_cast<CPositionActionBounds&>(*bounds) = MakeFloorBounds(*ball);
    }
    // The exchange comes first, so the flag is cleared on the first update even if that has an
    // impact too, and the two together give one burst.
    if (std::exchange(m_firstUpdate, false) || m_core.GetDataSource().IsImpact(kStrongImpact))
        EmitBurst();
    // Erasing keeps the order of the remaining balls, which GetParticles promises and Draw relies
    // on to go from newest to oldest.
    std::erase_if(m_particles, [](const auto& ball) { return ball->scale <= kVanishingSize; });
}

void CDXDotFountain::EmitBurst() {
    const Burst& burst = kBursts[static_cast<int>(m_mode)];
    for (int i = 0; i < burst.balls; ++i) {
        CPosition& ball = *m_particles.emplace_back(std::make_unique<CPosition>());
        // Moving and shrinking come before the launch, whose acceleration may block what follows it.
        ball.GetVelocityAction()->secondVelocity = RandomVector(-kFastestSpin, kFastestSpin);
        ball.SetRubberBandScale(0, burst.shrinkRate);
        burst.launch(ball);
        ball.SetAction(std::make_unique<CPositionActionDrag>(kDrag));
    }
}

bool CDXDotFountain::Draw(DXPass pass) {
    // The balls share one picture, so a new image changes those already in flight as well.
    if (!m_picture->HasTexture() || m_core.GetDataSource().HasImageChanged())
        m_picture->PickPicture(kPictureScale);

    // Each ball costs a draw call, and many have long left the picture.
    const CDXCamera& camera = GetSceneCamera();
    const CDXTextureScope texture(m_picture);
    for (auto newest = m_particles.rbegin(); newest != m_particles.rend(); ++newest)
        if (const CPosition& ball = **newest; camera.CanSee(ball.position, kBallRadius * ball.scale))
            DrawAt(*m_ball, ball, pass);
    return true;
}
