// The OpenGL features the render code may use, read from the current context's version text.
// Main thread only (the thread that owns the context).
#pragma once

namespace render_gl {

// The version of the current context as major + minor / 10; 0 without a context.
float version();
// Forgets the cached version, for a new context.
void forgetVersion();

inline bool has12() { return version() >= 1.2f; }
inline bool has15() { return version() >= 1.5f; }
inline bool has20() { return version() >= 2.0f; }
inline bool has32() { return version() >= 3.2f; }

}  // namespace render_gl
