#include "vis3d/scene/tunnel.h"

#include <cmath>

#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/mesh.h"

namespace {

constexpr int kSegmentsPerPicture = 3;  // A segment is one unit long.
constexpr double kVisibleDepth = 60;

constexpr int kBoostImpact = 50;
constexpr double kLongestCoastMs = 7500;
constexpr NQVector3 kFarAhead{0, 0, 100000000};
constexpr float kBoostAcceleration = 20;
constexpr float kBoostDecay = 3.6f;
constexpr float kDrag = 0.5f;

// The axis strays more with depth, and the bends drift with the distance, at a different pace in x and in y.
float Wander(double depth, double distance, double pace) {
    constexpr double kDepthPerRadian = 15, kDriftPerUnit = 0.03, kDepthPerStray = 3;
    return static_cast<float>(std::sin(depth / kDepthPerRadian + distance * kDriftPerUnit * pace) * depth /
                              kDepthPerStray);
}

}  // namespace

std::vector<TubeShape> LayOutTunnel(double distance) {
    constexpr double kPaceX = 1.712, kPaceY = 1.312;
    constexpr float kPictureShare = 1.0f / kSegmentsPerPicture;

    std::vector<TubeShape> segments;
    float x = 0, y = 0;
    for (double depth = -std::fmod(distance, kSegmentsPerPicture); depth < kVisibleDepth; ++depth) {
        const float u = static_cast<float>(segments.size() % kSegmentsPerPicture) * kPictureShare;
        const TubeShape::Ring start{{x, y, static_cast<float>(depth)}, u};
        x = Wander(depth, distance, kPaceX);
        y = Wander(depth, distance, kPaceY);
        segments.push_back({start, {{x, y, static_cast<float>(depth + 1)}, u + kPictureShare}});
    }
    return segments;
}

CDXTunnel::CDXTunnel(CDXCore& core) : CDXObject(core), m_lining(AddNewChild<CDXBuffer>()) {
    // The velocity action comes first: behind the acceleration it would be blocked until that had died away.
    m_travel.GetVelocityAction();
    m_travel.SetAction(std::make_unique<CPositionActionDrag>(kDrag));
    Boost();
}

void CDXTunnel::Boost() {
    m_travel.SetAction(std::make_unique<CPositionActionAccelerateToPoint>(kFarAhead, kBoostAcceleration, kBoostDecay));
    m_sinceBoost.Start();
}

void CDXTunnel::Update(float elapsedMs) {
    if (m_core.GetDataSource().IsImpact(kBoostImpact) || m_sinceBoost.ElapsedMilliseconds() > kLongestCoastMs)
        Boost();
    m_travel.Advance(elapsedMs);
    m_distance += std::exchange(m_travel.position.z, 0);
}

bool CDXTunnel::Draw(DXPass pass) {
    if (!m_lining->HasTexture() || m_core.GetDataSource().HasFileChanged())
        m_lining->PickPicture(1);

    const DXRef<CDXMesh> mesh = new CDXMesh(m_core);
    mesh->BuildTubes(LayOutTunnel(m_distance));
    const CDXTextureScope texture(m_lining);
    return mesh->DrawTree(pass);
}
