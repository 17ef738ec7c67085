// One shader program of the shader library: its shader id, its GL program object (0 for the
// fixed-function pipeline) and the cached locations of the engine's known uniforms. An id whose
// sources offer cuts (shaderCutsOf) holds one GL program per valid combination of them; the
// program bound last answers program() and the uniform look-ups.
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
    // Compiles and links the two sources, once more for each valid combination of the id's
    // cuts (validShaderCuts) with their macros defined; falls back to initFixed without
    // OpenGL 2.0 or with shaders disabled. False when a compile or a link fails (see buildLog).
    bool build(int id, RRef<RMemBlock> vertexSource, RRef<RMemBlock> fragmentSource);
    // Makes the whole program current unless it already is, and marks the state that a
    // program change invalidates.
    void bind() { bindCut(0); }
    // Makes current the program that leaves out the given cuts (ShaderCut bits), limited to
    // those the id offers; the whole program without them.
    void bindCut(int cuts);
    // Prepares a mesh draw with this program: binds it and the textures, applies the
    // material's parameter set and the blend value, and uploads matrices, fog, lamps, light,
    // rim light and colour (the fixed-function matrices and combiner without a GL program).
    // The caller then draws with drawBufferRange.
    void drawMesh(const RMeshDraw& draw);

    bool valid() const { return valid_; }
    int id() const { return id_; }
    const ShaderRow* row() const { return row_; }
    unsigned program() const { return variants_[cut_].program; }
    // The cuts of the program bound last (0: the whole program).
    int cut() const { return cut_; }
    bool bound() const { return bound_; }
    void clearBound() { bound_ = false; }
    const UniformSlot& uniform(int index) const { return variants_[cut_].uniforms[index]; }
    int uniformLocation(int index) const { return uniform(index).location; }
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
    struct Variant {
        unsigned program = 0;
        std::array<UniformSlot, kShaderUniformCount> uniforms{};
    };

    bool fail(std::string log);
    void deleteProgram();
    bool link(Variant& variant, unsigned vertex, unsigned fragment);

    bool valid_ = false;
    int id_ = 0;
    const ShaderRow* row_ = nullptr;
    bool bound_ = false;
    int cut_ = 0;  // index into variants_
    std::array<Variant, kShaderCutVariants> variants_{};
    std::string buildLog_;
};

// The text handed to the GLSL compiler: the byte-order mark (UTF-8, UTF-16LE or UTF-16BE)
// skipped, the text decoded, and every character above 127 narrowed to '?'.
std::string prepareShaderSource(const std::uint8_t* bytes, std::size_t size);
