// The built-in shader tables: names and GLSL source paths by shader id, the vertex attributes
// each id's programs read, and the uniforms the engine knows by name. Constant data; any thread.
#pragma once

#include <cstdint>
#include <span>

constexpr int kShaderCount = 90;   // ids 0..89 have a row
constexpr int kShaderSlots = 256;  // program and vertex-format tables are this long
constexpr int kShaderUniformCount = 80;
constexpr int kMaxShaderAttributes = 32;
constexpr const char16_t* kFixedPipelineSource = u"FIXED_PIPELINE";

// Component type codes: 8 float, 3 32-bit integer (1..8 are valid; see componentSizeOfType).
constexpr std::uint8_t kTypeInt32 = 3;
constexpr std::uint8_t kTypeFloat = 8;

// Vertex attribute semantics; 3, 6, 7 and 9 are valid slots that no list uses.
enum VertexSemantic : std::uint8_t {
    SEM_POSITION = 1,
    SEM_COLOR = 2,
    SEM_TEXCOORD0 = 4,
    SEM_TEXCOORD1 = 5,
    SEM_NORMAL = 8,
    SEM_SEMANTIC9 = 9,
    SEM_WEIGHT0 = 10,
    SEM_WEIGHT1 = 11,
    SEM_BONEID0 = 12,
    SEM_BONEID1 = 13,
};
constexpr int kSemanticCount = 13;

struct ShaderAttribute {
    const char* name;
    std::uint8_t type;
    std::uint8_t count;
    std::uint8_t semantic;
};

struct ShaderRow {
    const char16_t* name;
    const char16_t* vertexSource;    // kFixedPipelineSource for fixed-function rows
    const char16_t* fragmentSource;  // null for fixed-function rows
    std::span<const ShaderAttribute> attributes;
};

// The row of a shader id; null outside 0..89.
const ShaderRow* shaderRow(int id);

// Work a program can leave out of a draw that does not need it. The sources of an id that
// offers cuts test the macro of the same name, and the library builds one program for each
// combination of them (index: the cut bits; 0 runs everything).
enum ShaderCut : int {
    CUT_MASK = 1,  // the alpha mask read from unit 1 (the unit holds the white texture)
    CUT_FOG = 2,   // the mix toward the depth fog colour (the fog adds nothing)
    // The vertex colour and the added colour: every vertex of the draw is white and the draw
    // colour adds nothing, so the pixel is the texel times the draw colour. A software
    // rasteriser interpolates no colour then, the bulk of a sprite's cost after the texel.
    CUT_COLOUR = 4,
    // With CUT_COLOUR only: the draw colour is white as well, so the pixel is the texel itself.
    // A software rasteriser shades such a pixel markedly faster than one multiplied by a colour,
    // even a white one; the stage's ground and sky draw so.
    CUT_MULTIPLY = 8,
};
constexpr int kShaderCutVariants = 16;
// Whether a combination of cuts is one a program is built for (CUT_MULTIPLY needs CUT_COLOUR).
constexpr bool validShaderCuts(int cuts) {
    return !(cuts & CUT_MULTIPLY) || (cuts & CUT_COLOUR);
}
// The cuts the sources of an id offer; 0 for every id whose sources test none.
int shaderCutsOf(int id);

// Byte size of one component of a type code (1 and 4: 1; 2, 5, 7: 2; 3, 6, 8: 4); 0 otherwise.
int componentSizeOfType(int type);

// Indices of the uniform table; the program's uniform slots follow them.
enum ShaderUniformIndex : int {
    U_PROJECTION,
    U_WORLD_VIEW,
    U_WORLD_VIEW_PROJECTION,
    U_WORLD,
    U_WORLD_INVERSE_TRANSPOSE,
    U_CAM_POS,
    U_TEX_OFS0,
    U_TEX_OFS1,
    U_TEX_OFS2,
    U_TEX_OFS3,
    U_UV_PROJ,
    U_LAMP0_VEC,
    U_AMBIENT_COLOR,
    U_DIFFUSE_COLOR,
    U_SMPL_POINT_LIGHT,
    U_SMPL_POINT_LIGHT_POS,
    U_PLANE_FOG_PARAM,
    U_DEPTH_FOG_PARAM,
    U_LENGTH_FOG_PARAM,
    U_BONE_MTX,
    U_BONE_MTX_SLICE0,  // 20..28: twelve-float slices of boneMtx
    U_BONE_MTX_ALL = 29,
    U_BONE_CNT,
    U_SCREEN_SIZE,
    U_SCREEN_SIZE_INV,
    U_BLUR_OFFSET,
    U_MASK_FLIP,
    U_MASK_MUL,
    U_CLEAR_COLOR,
    U_MUL_COLOR,
    U_ADD_COLOR,
    U_ALPHA_MASK,
    U_MTX_TEX0,
    U_NORMAL_MAT0,
    U_RIM_COLOR,
    U_RIM_POWER,
    U_PLANE_FOG_COLOR,
    U_DEPTH_FOG_COLOR,
    U_LIGHT_COLOR,
    U_SHININESS,
    U_EMISSION_COLOR,
    U_SPECULAR_COLOR,
    U_TEX0,
    U_TEX1,
    U_TEX2,
    U_TEX3,
    U_TEX_CLIP0,
    U_TEX_CLIP1,
    U_TEX_CLIP2,
    U_TEX_CLIP3,
    U_AVG_LUM,
    U_MOD_LUM,
    U_BLOOM_SCALE,
    U_SCREEN_SIZE2,
    U_RIPPLE_INTENSITY,
    U_RIPPLE_FREQENCY,
    U_RIPPLE_UV_SCALE,
    U_RIPPLE_ASPECT_INV,
    U_RIPPLE_BLEND,
    U_DISTORT_INTENSITY,
    U_ALPHA_BLEND,
    U_TR_TIME,
    U_TR_VAGUE,
    U_LAMP_COUNT,
    U_LAMP_POS,
    U_LAMP_VEC,
    U_LAMP_DIFFUSE,
    U_LAMP_AMBIENT,
    U_LAMP_SUPECULAR1,
    U_LAMP_SUPECULAR2,
    U_LAMP_ATTN_PARAM,
    U_LAMP_SPOT_PARAM,
};
static_assert(U_LAMP_SPOT_PARAM == kShaderUniformCount - 1);

struct ShaderUniform {
    const char* name;      // the uniform's name in the GLSL sources
    std::uint8_t type;     // kTypeFloat or kTypeInt32
    std::uint16_t offset;  // in floats, for the boneMtx slices
    std::uint16_t count;   // components
};

std::span<const ShaderUniform, kShaderUniformCount> shaderUniforms();
