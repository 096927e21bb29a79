/*
 * Shows a cube of pictures that either tumbles or turns from face to face. Both modes drive
 * m_rotation, whose position holds angles rather than a place, and Draw copies these into the
 * object's own position before it draws the mesh. Pictures are loaded on the first Draw, when the
 * mesh has no textures yet. The slideshow runs through three states, Settled, PictureLoaded and
 * Turning, and moves on by at most one of them in each Update.
 */
#include "vis3d/scene/info_box.h"

#include <algorithm>

#include "core/text/tokenizer.h"
#include "vis3d/core/core.h"
#include "vis3d/core/d3dx.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/mesh.h"
#include "vis3d/math/random.h"

namespace {

constexpr float kSide = 6;
constexpr float kNamedPictureScale = 0.5f;
constexpr float kPlaylistPictureScale = 2;
constexpr float kDrag = 1;

constexpr float kTilt = 0.785f;
constexpr int kTumbleTargetRange = 100;  // Radians: far away, so that only the direction counts.
constexpr float kImpactAcceleration = 4;
constexpr float kClickAcceleration = 200;
constexpr float kTumbleDecay = 16;

constexpr float kTurnAcceleration = 2 * kPi / 3;
constexpr float kTurnSpeed = 0.5f;
constexpr float kSettleDistance = 0.1f;
constexpr float kSettleRate = 4;
constexpr float kSnapDistance = 0.001f;
constexpr float kSlideWaitMs = 5000;

// The angles that turn a face upright to the camera. Opposite faces come in pairs.
struct Slide {
    BoxFace face;
    NQVector3 angles;
};

// PickNextSlide finds the opposite face by flipping the lowest bit of the index, so each pair must
// start at an even row. The rows are numbered apart from BoxFace; use the `face` member to reach a
// texture.
constexpr Slide kSlides[kBoxFaceCount] = {
    {BoxFace::Front, {0, 0, 0}},       {BoxFace::Back, {kPi, 0, kPi}},   {BoxFace::Left, {0, -kPi / 2, 0}},
    {BoxFace::Right, {0, kPi / 2, 0}}, {BoxFace::Top, {-kPi / 2, 0, 0}}, {BoxFace::Bottom, {kPi / 2, 0, 0}},
};

}  // namespace

int PickNextSlide(int current) {
    // From slide 2 the opposite is 2 ^ 1 = 3, which leaves 0, 1, 4 and 5. With kNoSlide the
    // opposite is 0, the front, and the other five remain.
    const int opposite = current >= 0 && current < kBoxFaceCount ? current ^ 1 : 0;
    int slide = RandomIndex(kBoxFaceCount);
    while (slide == current || slide == opposite)
        slide = RandomIndex(kBoxFaceCount);
    return slide;
}

CDXInfoBox::CDXInfoBox(CDXCore& core, const NQString& pictures, Mode mode)
    : CDXObject(core), m_mesh(AddNewChild<CDXMesh>()), m_pictures(pictures), m_mode(mode) {
    m_mesh->BuildBox(BoxShape::Centered({kSide, kSide, kSide}));
    m_mesh->AssignFaceTextures();
    // An empty texture list is what makes the first Draw load the pictures.
    m_mesh->ClearTextures();
    // The tilt goes into the vertices themselves, so m_rotation can start from zero and turns the
    // cube as already tilted.
    if (mode == Mode::ImageCube)
        m_mesh->TransformVertices(MatrixRotationYawPitchRoll(0, kTilt, kTilt));
}

bool CDXInfoBox::OnInput(DXInput input, int key) {
    if (input != DXInput::LeftDown)
        return CDXObject::OnInput(input, key);
    if (m_mode == Mode::ImageCube)
        PushTowardRandomAngles(kClickAcceleration);
    // The click counts as handled in the Slideshow too, although it does nothing there.
    return true;
}

bool CDXInfoBox::HitTest(const Ray& ray) {
    // The sphere is in the mesh's own coordinates, so the object's position is added. It is a
    // rough test: a ray that passes close to the cube can count as a hit. Without a sphere nothing
    // is hit.
    const std::optional<CDXMesh::Sphere> sphere = m_mesh->GetBoundingSphere();
    return sphere && m_core.GetD3DX().SphereBoundProbe(sphere->center + GetPosition().position, sphere->radius, ray);
}

bool CDXInfoBox::Draw(DXPass pass) {
    // The Slideshow loads a full set once and then replaces single pictures in LoadNextSlide,
    // while the ImageCube starts afresh with each new file.
    if (m_mesh->GetTextureCount() == 0 || (m_mode == Mode::ImageCube && m_core.GetDataSource().HasFileChanged()))
        LoadPictures();
    GetPosition().secondVector = m_rotation.position;
    DrawAt(*m_mesh, GetPosition(), pass);
    return true;
}

void CDXInfoBox::LoadPictures() {
    NQStringArray files;
    NQStringTokenizer(m_pictures, L"|").SplitInto(&files);

    m_mesh->ClearTextures();
    for (int face = 0; face < kBoxFaceCount; ++face) {
        // Fewer than six names are repeated. With two, faces 0 and 1 load their own pictures, and
        // faces 2 to 5 borrow from 0, 1, 0 and 1. The lender has a lower number, so it is already
        // in the mesh.
        if (!files.IsEmpty() && face >= files.GetCount()) {
            m_mesh->AddTexture(m_mesh->GetTexture(face % files.GetCount()), NQOwnership::Borrowed);
            continue;
        }
        auto* buffer = new CDXBuffer(m_core);
        // Every face gets an entry, whether or not its picture can be loaded, so that texture
        // numbers match face numbers.
        m_mesh->AddTexture(buffer, NQOwnership::Owned);
        if (files.IsEmpty())
            buffer->LoadNextPicture(kPlaylistPictureScale);
        else
            buffer->LoadImage(files[face], kNamedPictureScale);
    }
}

void CDXInfoBox::Update(float elapsedMs) {
    if (m_mode == Mode::ImageCube)
        UpdateImageCube(elapsedMs);
    else
        UpdateSlideshow(elapsedMs);
}

void CDXInfoBox::PushTowardRandomAngles(float acceleration) {
    const auto angle = [] { return static_cast<float>(RandomIndex(kTumbleTargetRange)); };
    const NQVector3 target{angle(), angle(), angle()};
    m_rotation.SetAction(std::make_unique<CPositionActionAccelerateToPoint>(target, acceleration, kTumbleDecay));
}

// Between impacts the cube's time stands still.
void CDXInfoBox::UpdateImageCube(float elapsedMs) {
    if (!m_core.GetDataSource().IsImpact(kStrongImpact))
        return;
    PushTowardRandomAngles(kImpactAcceleration);
    m_rotation.SetAction(std::make_unique<CPositionActionDrag>(kDrag));
    m_rotation.Advance(elapsedMs);
}

void CDXInfoBox::UpdateSlideshow(float elapsedMs) {
    switch (m_slideState) {
    case SlideState::Settled:
        // The wait starts at zero, so the first strong impact can begin a turn at once. Later ones
        // must come at least 5 seconds after the cube has settled.
        if (m_waitMs <= 0 && m_core.GetDataSource().IsImpact(kStrongImpact))
            LoadNextSlide();
        break;
    case SlideState::PictureLoaded:
        StartTurn();
        break;
    case SlideState::Turning:
        SettleWhenClose();
        break;
    }
    m_waitMs -= elapsedMs;
    m_rotation.Advance(elapsedMs);

    // Once the rubber band has snapped and gone, any speed that is left would carry the cube off its face.
    if (m_slideState == SlideState::Settled && !m_rotation.FindAction(PositionActionId::RubberBand))
        m_rotation.GetVelocityAction()->velocity = {};
}

void CDXInfoBox::LoadNextSlide() {
    const int slide = PickNextSlide(m_slide);
    CDXBuffer* buffer = m_mesh->GetTexture(static_cast<int>(kSlides[slide].face));
    // The state and m_slide are still unchanged here, so another impact can try again.
    if (!buffer)
        return;
    buffer->LoadNextPicture(kPlaylistPictureScale);
    m_slide = slide;
    m_slideState = SlideState::PictureLoaded;
}

void CDXInfoBox::StartTurn() {
    // Clears the drag and the rubber band of the last stop, which would hold the cube back at its
    // old face.
    m_rotation.RemoveAllActions();
    // The velocity action comes first: behind the acceleration, which never ends, it would be blocked for good.
    m_rotation.GetVelocityAction()->maxSpeed = kTurnSpeed;
    m_rotation.SetAction(
        std::make_unique<CPositionActionAccelerateToPoint>(kSlides[m_slide].angles, kTurnAcceleration, 0));
    m_slideState = SlideState::Turning;
}

void CDXInfoBox::SettleWhenClose() {
    const NQVector3& target = kSlides[m_slide].angles;
    // Angles are compared as they stand, in radians: 0.1 is a little under 6 degrees.
    if ((target - m_rotation.position).GetLength() >= kSettleDistance)
        return;
    // The acceleration has to go before the rubber band takes over, or it would go on driving the
    // cube around the target instead of letting it rest.
    m_rotation.RemoveActions(PositionActionId::AccelerateToPoint);
    m_rotation.SetAction(std::make_unique<CPositionActionDrag>(kDrag));
    m_rotation.SetAction(std::make_unique<CPositionActionRubberBand>(target, kSettleRate, kSnapDistance));
    m_slideState = SlideState::Settled;
    m_waitMs = kSlideWaitMs;
}
