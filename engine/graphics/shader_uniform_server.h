// Interface of drawables that can feed a shader program (2D screens, scene nodes), taken as a
// second base. Main thread only.
#pragma once

#include "engine/core/memory/ref_counted.h"

class RShader;

class RShaderUniformServer {
public:
    virtual ~RShaderUniformServer() = default;
    // The floats of a uniform (ShaderUniformIndex) this drawable supplies; null when none.
    // Borrowed until the drawable changes.
    virtual const float* uniformData(int index) { return nullptr; }
    // Called by drawBufferRange just before the drawable's draw.
    virtual void prepareDraw(RRef<RShader> program) {}
};
