#pragma once

#include "core/text/nq_string.h"
#include "vis3d/engine/object.h"

class CDXMesh;

// Before the Slideshow's first turn no face has been chosen; the cube then rests as on the front.
constexpr int kNoSlide = -1;

// The Slideshow's next face, of the six in the order of its angle table: never the one shown, nor its opposite. Before
// the first turn the front counts as the opposite.
[[nodiscard]] int PickNextSlide(int current);

// A cube with a picture on each face.
class CDXInfoBox final : public CDXObject {
public:
    enum class Mode {
        ImageCube,  // Tilted, and tumbles while the music has impact.
        Slideshow,  // Rests square on to a camera at -z; on an impact it turns to a new picture.
    };

    // `pictures` holds file names separated by "|"; without any, the playlist's are shown.
    CDXInfoBox(CDXCore& core, const NQString& pictures, Mode mode);

    bool OnInput(DXInput input, int key) override;
    [[nodiscard]] bool HitTest(const Ray& ray) override;
    void Update(float elapsedMs) override;
    bool Draw(DXPass pass) override;

private:
    enum class SlideState { Settled, PictureLoaded, Turning };

    void LoadPictures();
    void PushTowardRandomAngles(float acceleration);
    void UpdateImageCube(float elapsedMs);

    void UpdateSlideshow(float elapsedMs);
    void LoadNextSlide();
    void StartTurn();
    void SettleWhenClose();

    CDXMesh* m_mesh;
    CPosition m_rotation;  // Its position is the cube's pitch, yaw and roll.
    NQString m_pictures;
    Mode m_mode;
    SlideState m_slideState = SlideState::Settled;
    int m_slide = kNoSlide;  // The face that is shown, or being turned to.
    float m_waitMs = 0;
};
