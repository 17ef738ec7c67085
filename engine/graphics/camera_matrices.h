// The matrices drawing reads from a camera, and the camera currently drawn through. A 2D
// screen makes its own camera current while it draws; other cameras (the scene's) may take the
// same interface. Matrices are row-major 4 x 4 for column vectors (p' = M p), borrowed until the
// camera changes. Main thread only.
#pragma once

#include "engine/graphics/render_context.h"

class RCameraMatrices {
public:
    virtual ~RCameraMatrices() = default;
    virtual const RMatrix4Array& projectionMatrix() = 0;
    virtual const RMatrix4Array& viewMatrix() = 0;
    // projection x view
    virtual const RMatrix4Array& viewProjectionMatrix() = 0;
};

// The camera being drawn through; null outside drawing.
RCameraMatrices* currentCamera();
void setCurrentCamera(RCameraMatrices* camera);

// a x b of row-major 4 x 4 matrices.
RMatrix4Array multiplyMatrices(const RMatrix4Array& a, const RMatrix4Array& b);
