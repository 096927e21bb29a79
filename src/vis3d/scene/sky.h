#pragma once

#include "vis3d/engine/object.h"

class CDXBuffer;
class CDXMesh;

// A box around the eye, lined with the playing track's picture. It turns with the eye but never comes nearer.
class CDXSky final : public CDXObject {
public:
    static constexpr float kLargest = -1;  // As a size: with its edges well inside the far plane.

    CDXSky(CDXCore& core, float size);

    bool Draw(DXPass pass) override;

private:
    CDXMesh* m_mesh;
    CDXBuffer* m_picture;
};
