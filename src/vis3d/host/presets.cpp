/*
 * Composes the scenes that the user can pick. Build functions add objects to the core's root and,
 * where a scene needs it, set the fog, the camera or the aspect factor; a table ties each function
 * to an identifier and a name. GetPresets exposes that table, and BuildPreset searches it for an
 * identifier and runs the matching function. Nothing is cleared here, so the objects of an earlier
 * scene must be gone before BuildPreset runs.
 */
#include "vis3d/host/presets.h"

#include "vis3d/core/core.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/fog.h"
#include "vis3d/scene/dot_fountain.h"
#include "vis3d/scene/floor.h"
#include "vis3d/scene/info_box.h"
#include "vis3d/scene/oscilloscope.h"
#include "vis3d/scene/pong.h"
#include "vis3d/scene/sky.h"
#include "vis3d/scene/spectrum_analyzer.h"
#include "vis3d/scene/terrain.h"
#include "vis3d/scene/tunnel.h"

namespace {

// That is 0.5625, the height of a 16:9 picture divided by its width.
constexpr float kWidescreenStretch = 9.0f / 16;  // As an aspect factor: a square face fills a 16:9 picture.

void BuildPictureTerrain(CDXCore& core) {
    constexpr int kCellsPerSide = 64;
    core.GetRoot().AddNewChild<CDXTerrain>(kCellsPerSide);
    core.ShowPictureHelp();
}

void BuildSpectrumAnalyzer(CDXCore& core) {
    constexpr int kBands = 64, kExtraRows = 16;
    constexpr float kSkySize = 100, kFogEnd = 100;
    core.GetRoot().AddNewChild<CDXFloor>();
    core.GetRoot().AddNewChild<CDXSpectrumAnalyzer>(kBands, kExtraRows);
    core.GetRoot().AddNewChild<CDXSky>(kSkySize);
    core.GetFog().Set(true, kFogEnd);
}

void BuildParticleCreation(CDXCore& core) {
    core.GetRoot().AddNewChild<CDXSky>(CDXSky::kLargest);
    core.GetRoot().AddNewChild<CDXDotFountain>(CDXDotFountain::Mode::Cloud);
}

void BuildRingCreation(CDXCore& core) {
    core.GetRoot().AddNewChild<CDXDotFountain>(CDXDotFountain::Mode::Ring);
}

void BuildStarscope(CDXCore& core) {
    core.GetRoot().AddNewChild<CDXSky>(CDXSky::kLargest);
    core.GetRoot().AddNewChild<CDXTentacleOscilloscope>();
}

// Common to the image cube and the slideshow, which differ in the mode; the slideshow also fixes
// the camera afterwards.
void AddPictureCube(CDXCore& core, CDXInfoBox::Mode mode) {
    core.GetRoot().AddNewChild<CDXInfoBox>(NQString(), mode);
    core.ShowPictureHelp();
    core.SetAspectFactor(kWidescreenStretch);
}

void BuildImageCube(CDXCore& core) {
    AddPictureCube(core, CDXInfoBox::Mode::ImageCube);
}

void BuildSlideshow(CDXCore& core) {
    AddPictureCube(core, CDXInfoBox::Mode::Slideshow);
    core.FixCamera(CameraMode::StillNear);
}

void BuildTunnel(CDXCore& core) {
    constexpr float kNearPlane = 0.001f, kFogEnd = 20;
    core.GetRoot().AddNewChild<CDXTunnel>();
    core.FixCamera(CameraMode::StillLookingOut);
    // Geometry nearer than this plane is clipped, so a tiny distance lets the tunnel's walls come
    // close to the camera.
    core.GetRoot().GetSceneCamera().SetNearPlane(kNearPlane);
    core.GetFog().Set(true, kFogEnd);
}

void BuildOscilloscope(CDXCore& core) {
    constexpr float kLength = 40, kRadius = 0.1f;
    core.GetRoot().AddNewChild<CDXSky>(CDXSky::kLargest);
    core.GetRoot().AddNewChild<CDXOscilloscope>(kLength, kRadius, kRadius);
}

// The floor is part of the background, so that the balls' mirror images are drawn over it.
void BuildDotFountain(CDXCore& core) {
    constexpr float kFloorOpacity = 0.95f;
    core.GetRoot().AddNewChild<CDXSky>(CDXSky::kLargest);
    // The pointer is kept just to set the flags and the opacity, which travels in the position's
    // second scale; nothing here deletes the floor.
    CDXFloor* floor = core.GetRoot().AddNewChild<CDXFloor>();
    floor->SetFlags(kObjectBackground);
    floor->GetPosition().secondScale = kFloorOpacity;
    core.GetRoot().AddNewChild<CDXDotFountain>(CDXDotFountain::Mode::Fountain)->SetFlags(kObjectMirrored);
}

void BuildPong(CDXCore& core) {
    core.GetRoot().AddNewChild<CDXPong>();
    core.FixCamera(CameraMode::SlowLookingIn);
}

// BuildPreset looks rows up by identifier and not by index, so moving a row changes the order
// shown but not which scene an identifier builds. A new identifier needs a row here, or nothing is
// built for it.
constexpr CDXPreset kPresets[] = {
    {DX_PRESETS::PictureTerrain, L"Picture Terrain", BuildPictureTerrain},
    {DX_PRESETS::SpectrumAnalyzer, L"Spectrum Analyzer", BuildSpectrumAnalyzer},
    {DX_PRESETS::ParticleCreation, L"Particle Creation", BuildParticleCreation},
    {DX_PRESETS::RingCreation, L"Ring Creation", BuildRingCreation},
    {DX_PRESETS::Starscope, L"Starscope", BuildStarscope},
    {DX_PRESETS::ImageCube, L"Image Cube", BuildImageCube},
    {DX_PRESETS::Slideshow, L"Slideshow", BuildSlideshow},
    {DX_PRESETS::Tunnel, L"Tunnel", BuildTunnel},
    {DX_PRESETS::Oscilloscope, L"Oscilloscope", BuildOscilloscope},
    {DX_PRESETS::DotFountain, L"Dot Fountain", BuildDotFountain},
    {DX_PRESETS::Pong, L"3D Pong", BuildPong},
};

}  // namespace

// The span views a table with static storage, so callers may keep it while the module is loaded.
std::span<const CDXPreset> GetPresets() {
    return kPresets;
}

// The loop does not stop at a match, so an identifier listed twice would build both scenes into
// one. An unknown value, such as 11, matches no row and leaves the core untouched.
void BuildPreset(CDXCore& core, DX_PRESETS id) {
    for (const CDXPreset& preset : kPresets)
        if (preset.id == id)
            preset.build(core);
}
