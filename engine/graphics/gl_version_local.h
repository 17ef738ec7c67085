// The OpenGL features the render code may use, from the version the graphics adapter recorded
// for the current context (0 without one). Main thread only.
#pragma once

#include "engine/graphics/gl_limits.h"

namespace render_gl {

inline float version() {
    return glVersion();
}
inline bool has12() {
    return version() >= 1.2f;
}
inline bool has15() {
    return version() >= 1.5f;
}
inline bool has20() {
    return version() >= 2.0f;
}
inline bool has32() {
    return version() >= 3.2f;
}

}  // namespace render_gl
