/*
 * Keeps a borrowed pointer to the current camera and multiplies row-major matrices.
 */
#include "engine/graphics/camera_matrices.h"

namespace {
RCameraMatrices* g_currentCamera = nullptr;
}  // namespace

RCameraMatrices* currentCamera() {
    return g_currentCamera;
}
void setCurrentCamera(RCameraMatrices* camera) {
    g_currentCamera = camera;
}

RMatrix4Array multiplyMatrices(const RMatrix4Array& a, const RMatrix4Array& b) {
    // Summed into a fresh array, so the result may be assigned back to a or b.
    RMatrix4Array m{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[row * 4 + k] * b[k * 4 + column];
            m[row * 4 + column] = sum;
        }
    }
    return m;
}
