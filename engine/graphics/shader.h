// One shader program of the shader library: its shader id, its GL program object (0 for the
// fixed-function pipeline) and the cached locations of the engine's known uniforms.
// Programs are shared by counted reference (getShaderProgram). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/shader_tables.h"

class RMemBlock;
struct RMeshDraw;

class RShader : public RRefCounted {
public:
    struct UniformSlot {
        int location = -1;  // -1: the program does not use it
        int type = -1;
        int count = -1;
    };

    RShader() = default;

    // Fixed-function program for the id: every location -1, no GL program. Returns true.
    bool initFixed(int id);
    // Compiles and links the two sources; falls back to initFixed without OpenGL 2.0 or with
    // shaders disabled. False when a compile or the link fails (see buildLog).
    bool build(int id, RRef<RMemBlock> vertexSource, RRef<RMemBlock> fragmentSource);
    // Makes the program current unless its id is already current, and marks the state that a
    // program change invalidates.
    void bind();
    // Prepares a mesh draw with this program: binds it and the textures, applies the
    // material's parameter set and the blend value, and uploads matrices, fog, lamps, light,
    // rim light and colour (the fixed-function matrices and combiner without a GL program).
    // The caller then draws with drawBufferRange.
    void drawMesh(const RMeshDraw& draw);

    bool valid() const { return valid_; }
    int id() const { return id_; }
    const ShaderRow* row() const { return row_; }
    unsigned program() const { return program_; }
    bool bound() const { return bound_; }
    void clearBound() { bound_ = false; }
    const UniformSlot& uniform(int index) const { return uniforms_[index]; }
    int uniformLocation(int index) const { return uniforms_[index].location; }
    // The compiler's or linker's message of the last failed build; empty otherwise.
    const std::string& buildLog() const { return buildLog_; }

    // Uniform uploads; each does nothing when the uniform's location is -1.
    void setFloats(int index, const float* values, int components, int arrayCount = 1) const;
    void setInts(int index, const int* values, int components, int arrayCount = 1) const;
    // Row-major matrices, uploaded with the transpose flag so the program sees them as named.
    void setMatrix4(int index, const float* rowMajor, int arrayCount = 1) const;
    void setMatrix3(int index, const float* rowMajor) const;

protected:
    ~RShader() override;

private:
    bool fail(std::string log);
    void deleteProgram();

    bool valid_ = false;
    int id_ = 0;
    const ShaderRow* row_ = nullptr;
    bool bound_ = false;
    std::array<UniformSlot, kShaderUniformCount> uniforms_{};
    unsigned program_ = 0;
    std::string buildLog_;
};

// The text handed to the GLSL compiler: the byte-order mark (UTF-8, UTF-16LE or UTF-16BE)
// skipped, the text decoded, and every character above 127 narrowed to '?'.
std::string prepareShaderSource(const std::uint8_t* bytes, std::size_t size);
