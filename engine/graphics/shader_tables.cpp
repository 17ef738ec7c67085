/*
 * Holds the constant data that describes the built-in shader programs and lets the engine read it
 * by shader id, type code or uniform index. The attribute lists come first because the rows of
 * kRows hold spans into them; a row's position is its shader id. kCutRows uses the same ids but
 * lists just those whose sources can leave out work, while kUniforms follows the order of
 * ShaderUniformIndex. The tables are constexpr with static storage, so pointers and spans into
 * them stay valid for the whole run and need no set-up call.
 */
#include "engine/graphics/shader_tables.h"

namespace {

// Each entry gives the GLSL name, component type code, component count and semantic slot. Type 8
// takes four bytes a component, so this list describes (3 + 4 + 2) * 4 = 36 bytes a vertex.
constexpr ShaderAttribute kSprite[] = {
    {"aPosition", 8, 3, 1}, {"aColor", 8, 4, 2}, {"aTexCoord0", 8, 2, 4}};
constexpr ShaderAttribute kNormal[] = {
    {"aPosition", 8, 3, 1}, {"aColor", 8, 4, 2}, {"aTexCoord0", 8, 2, 4}, {"aNormal", 8, 3, 8}};
// Up to eight bone influences a vertex, split over two sets of attributes because a vec4 holds
// four. The weights are floats, but the indices have type 3, a 32-bit integer, and must be fed as
// such.
constexpr ShaderAttribute kBone[] = {{"aPosition", 8, 3, 1},    {"aColor", 8, 4, 2},
                                     {"aTexCoord0", 8, 2, 4},   {"aBlendWght", 8, 4, 10},
                                     {"aBlendWght2", 8, 4, 11}, {"aBlendIndex", 3, 4, 12},
                                     {"aBlendIndex2", 3, 4, 13}};
// aBlendWght is entry 3 in kBone and entry 4 here, after the normal, yet its semantic is 10 in
// both: an attribute's place in a list is not its slot number.
constexpr ShaderAttribute kBoneRim[] = {{"aPosition", 8, 3, 1},    {"aColor", 8, 4, 2},
                                        {"aTexCoord0", 8, 2, 4},   {"aNormal", 8, 3, 8},
                                        {"aBlendWght", 8, 4, 10},  {"aBlendWght2", 8, 4, 11},
                                        {"aBlendIndex", 3, 4, 12}, {"aBlendIndex2", 3, 4, 13}};
// The second set of texture coordinates has its own slot, 5; the sea and underwater rows use this
// list.
constexpr ShaderAttribute kSecondUv[] = {
    {"aPosition", 8, 3, 1}, {"aColor", 8, 4, 2}, {"aTexCoord0", 8, 2, 4}, {"aTexCoord1", 8, 2, 5}};
constexpr ShaderAttribute kSkySphere[] = {{"aPosition", 8, 3, 1},
                                          {"aColor", 8, 4, 2},
                                          {"aTexCoord0", 8, 2, 4},
                                          {"aTexCoord1", 8, 2, 4},
                                          {"aNormal", 8, 3, 8}};
// Just a two-float position, 8 bytes a vertex. The Vita, PS3 and PS4 rows from bright pass to
// composite use it, while the PC rows of the same effects take kSprite, so one effect can need
// different vertex data on different platforms.
constexpr ShaderAttribute kScreen[] = {{"aPosition", 8, 2, 1}};
// This list and the two after it have no aColor: 3 + 2 + 3 = 8 floats here, against 12 in kNormal.
constexpr ShaderAttribute kRim3ds[] = {
    {"aPosition", 8, 3, 1}, {"aTexCoord0", 8, 2, 4}, {"aNormal", 8, 3, 8}};
// Weights without bone index attributes: unlike kBone, nothing is named for slots 12 and 13.
constexpr ShaderAttribute kBone3ds[] = {{"aPosition", 8, 3, 1},
                                        {"aTexCoord0", 8, 2, 4},
                                        {"aBlendWght", 8, 4, 10},
                                        {"aBlendWght2", 8, 4, 11}};
constexpr ShaderAttribute kBoneRim3ds[] = {{"aPosition", 8, 3, 1},
                                           {"aTexCoord0", 8, 2, 4},
                                           {"aNormal", 8, 3, 8},
                                           {"aBlendWght", 8, 4, 10},
                                           {"aBlendWght2", 8, 4, 11}};

// A row's position is its shader id, so inserting one in the middle renumbers the rows after it,
// while kCutRows, ShaderParamExSet and the sprite materials write ids as plain numbers. Too many
// rows fail to compile, but too few leave zeroed rows with null names at the end. Rows 1..22 name
// GLSL files; row 0 and rows 23..89 hold the FIXED_PIPELINE marker, to be told by its characters,
// since equal literals need not share an address. Rows may share sources and differ in attributes,
// as 2 and 5 do.
constexpr ShaderRow kRows[kShaderCount] = {
    {u"NONE", u"FIXED_PIPELINE", nullptr, {}},
    {u"SPRITE_PC", u"/spec_pc/shader_glsl/sprite_pc.vert",
     u"/spec_pc/shader_glsl/a/sprite_a_pc.frag", kSprite},
    {u"SIMPLE_PC", u"/spec_pc/shader_glsl/simple_pc.vert",
     u"/spec_pc/shader_glsl/a/simple_a_pc.frag", kSprite},
    {u"SIMPLE_UVANIM_PC", u"/spec_pc/shader_glsl/simple_uvanim_pc.vert",
     u"/spec_pc/shader_glsl/a/simple_uvanim_a_pc.frag", kSprite},
    {u"RIMLIGHT_PC", u"/spec_pc/shader_glsl/rimlight_pc.vert",
     u"/spec_pc/shader_glsl/a/rimlight_a_pc.frag", kNormal},
    {u"BONE_PC", u"/spec_pc/shader_glsl/simple_pc.vert", u"/spec_pc/shader_glsl/a/simple_a_pc.frag",
     kBone},
    {u"BONE_RIM_PC", u"/spec_pc/shader_glsl/rimlight_pc.vert",
     u"/spec_pc/shader_glsl/a/rimlight_a_pc.frag", kBoneRim},
    {u"FS_LIGHTING_PC", u"/spec_pc/shader_glsl/fs_lighting_pc.vert",
     u"/spec_pc/shader_glsl/a/fs_lighting_a_pc.frag", kNormal},
    {u"FS_LIGHTING_UV_PC", u"/spec_pc/shader_glsl/fs_lighting_uvanim_pc.vert",
     u"/spec_pc/shader_glsl/a/fs_lighting_uvanim_a_pc.frag", kNormal},
    {u"GAUSSIAN_BLUR_PC", u"/spec_pc/shader_glsl/gaussian_blur_pc.vert",
     u"/spec_pc/shader_glsl/gaussian_blur_pc.frag", kSprite},
    {u"BRIGHT_PASS_FILTER_PC", u"/spec_pc/shader_glsl/bright_pass_filter_pc.vert",
     u"/spec_pc/shader_glsl/bright_pass_filter_pc.frag", kSprite},
    {u"DOWNSAMPLE_COLORDEPTH_PC", u"/spec_pc/shader_glsl/downsample_colordepth_pc.vert",
     u"/spec_pc/shader_glsl/downsample_colordepth_pc.frag", kSprite},
    {u"DOWNSAMPLE_DEPTH_PC", u"/spec_pc/shader_glsl/downsample_depth_pc.vert",
     u"/spec_pc/shader_glsl/downsample_depth_pc.frag", kSprite},
    {u"COMPOSITE_PC", u"/spec_pc/shader_glsl/composite_pc.vert",
     u"/spec_pc/shader_glsl/composite_pc.frag", kSprite},
    {u"RIPPLE_PC", u"/spec_pc/shader_glsl/transition_ripple.vert",
     u"/spec_pc/shader_glsl/transition_ripple.frag", kSprite},
    {u"DISTORTBLEND_PC", u"/spec_pc/shader_glsl/distort_blend_pc.vert",
     u"/spec_pc/shader_glsl/distort_blend_pc.frag", kSprite},
    {u"DISTORTMAP_PC", u"/spec_pc/shader_glsl/distort_effect_pc.vert",
     u"/spec_pc/shader_glsl/distort_effect_pc.frag", kSprite},
    {u"UNIVERSAL_TRANSITION_PC", u"/spec_pc/shader_glsl/universal_transition.vert",
     u"/spec_pc/shader_glsl/universal_transition.frag", kSprite},
    {u"YUV_TO_RGB_PC", u"/spec_pc/shader_glsl/sprite_pc.vert",
     u"/spec_pc/shader_glsl/yuv_to_rgb_pc.frag", kSprite},
    {u"QX7_BASIC_PC", u"/spec_pc/shader_glsl/qx7_basic_pc.vert",
     u"/spec_pc/shader_glsl/qx7_basic_pc.frag", kNormal},
    {u"QX7_SEASIMPLE_PC", u"/spec_pc/shader_glsl/qx7_seaSimple_pc.vert",
     u"/spec_pc/shader_glsl/qx7_seaSimple_pc.frag", kSecondUv},
    {u"QX7_UNDERWATER_PC", u"/spec_pc/shader_glsl/qx7_underWater_pc.vert",
     u"/spec_pc/shader_glsl/qx7_underWater_pc.frag", kSecondUv},
    {u"QX7_SKY_SPHERE_PC", u"/spec_pc/shader_glsl/qx7_skySphere_pc.vert",
     u"/spec_pc/shader_glsl/qx7_skySphere_pc.frag", kNormal},
    {u"SPRITE_VITA", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"SIMPLE_VITA", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"SIMPLE_UVANIM_VITA", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"RIMLIGHT_VITA", u"FIXED_PIPELINE", nullptr, kNormal},
    {u"BONE_VITA", u"FIXED_PIPELINE", nullptr, kBone},
    {u"BONE_RIM_VITA", u"FIXED_PIPELINE", nullptr, kBoneRim},
    {u"GAUSSIAN_BLUR_VITA", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"BRIGHT_PASS_FILTER_VITA", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"DOWNSAMPLE_COLORDEPTH_VITA", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"DOWNSAMPLE_DEPTH_VITA", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"COMPOSITE_VITA", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"RIPPLE_VITA", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"DISTORTBLEND_VITA", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"DISTORTMAP_VITA", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"UNIVERSAL_TRANSITION_VITA", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"QX7_BASIC_VITA", u"FIXED_PIPELINE", nullptr, kNormal},
    {u"QX7_BONE_VITA", u"FIXED_PIPELINE", nullptr, kBoneRim},
    {u"QX7_SEASIMPLE_VITA", u"FIXED_PIPELINE", nullptr, kSecondUv},
    {u"QX7_UNDERWATER_VITA", u"FIXED_PIPELINE", nullptr, kSecondUv},
    {u"QX7_SKY_SPHERE_VITA", u"FIXED_PIPELINE", nullptr, kSkySphere},
    {u"SPRITE_3DS", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"SIMPLE_3DS", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"SIMPLE_UVANIM_3DS", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"RIMLIGHT_3DS", u"FIXED_PIPELINE", nullptr, kRim3ds},
    {u"BONE_3DS", u"FIXED_PIPELINE", nullptr, kBone3ds},
    {u"BONE_RIM_3DS", u"FIXED_PIPELINE", nullptr, kBoneRim3ds},
    {u"FS_LIGHTING_3DS", u"FIXED_PIPELINE", nullptr, kNormal},
    {u"FS_LIGHTING_UVANIM_3DS", u"FIXED_PIPELINE", nullptr, kNormal},
    {u"SPRITE_PS3", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"SIMPLE_PS3", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"SIMPLE_UVANIM_PS3", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"RIMLIGHT_PS3", u"FIXED_PIPELINE", nullptr, kNormal},
    {u"BONE_PS3", u"FIXED_PIPELINE", nullptr, kBone},
    {u"BONE_RIM_PS3", u"FIXED_PIPELINE", nullptr, kBoneRim},
    {u"GAUSSIAN_BLUR_PS3", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"BRIGHT_PASS_FILTER_PS3", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"DOWNSAMPLE_COLORDEPTH_PS3", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"DOWNSAMPLE_DEPTH_PS3", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"COMPOSITE_PS3", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"RIPPLE_PS3", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"DISTORTBLEND_PS3", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"DISTORTMAP_PS3", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"UNIVERSAL_TRANSITION_PS3", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"QX7_BASIC_PS3", u"FIXED_PIPELINE", nullptr, kNormal},
    {u"QX7_SEASIMPLE_PS3", u"FIXED_PIPELINE", nullptr, kSecondUv},
    {u"QX7_UNDERWATER_PS3", u"FIXED_PIPELINE", nullptr, kSecondUv},
    {u"QX7_SKY_SPHERE_PS3", u"FIXED_PIPELINE", nullptr, kSkySphere},
    {u"SPRITE_PS4", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"SIMPLE_PS4", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"SIMPLE_UVANIM_PS4", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"RIMLIGHT_PS4", u"FIXED_PIPELINE", nullptr, kNormal},
    {u"BONE_PS4", u"FIXED_PIPELINE", nullptr, kBone},
    {u"BONE_RIM_PS4", u"FIXED_PIPELINE", nullptr, kBoneRim},
    {u"GAUSSIAN_BLUR_PS4", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"BRIGHT_PASS_FILTER_PS4", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"DOWNSAMPLE_COLORDEPTH_PS4", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"DOWNSAMPLE_DEPTH_PS4", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"COMPOSITE_PS4", u"FIXED_PIPELINE", nullptr, kScreen},
    {u"RIPPLE_PS4", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"DISTORTBLEND_PS4", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"DISTORTMAP_PS4", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"UNIVERSAL_TRANSITION_PS4", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"YUV_TO_RGB_PS4", u"FIXED_PIPELINE", nullptr, kSprite},
    {u"QX7_BASIC_PS4", u"FIXED_PIPELINE", nullptr, kNormal},
    {u"QX7_SEASIMPLE_PS4", u"FIXED_PIPELINE", nullptr, kSecondUv},
    {u"QX7_UNDERWATER_PS4", u"FIXED_PIPELINE", nullptr, kSecondUv},
    {u"QX7_SKY_SPHERE_PS4", u"FIXED_PIPELINE", nullptr, kSkySphere},
};

// The order must match ShaderUniformIndex row for row. The static_assert beside the enum checks
// only its last value, so two swapped rows would still build. Names repeat (boneMtx in rows
// 19..29, screenSize in 31 and 61), so a name alone does not identify a row. Rows 20..28 cut
// boneMtx into pieces of 12 floats: row 23 starts at (23 - 20) * 12 = 36. The 288 components of
// row 29 make 24 such pieces. GLSL names match character by character, so keep spellings such as
// rippleFreqency.
constexpr ShaderUniform kUniforms[kShaderUniformCount] = {
    {"projection", kTypeFloat, 0, 16},
    {"worldView", kTypeFloat, 0, 12},
    {"worldViewProjection", kTypeFloat, 0, 16},
    {"world", kTypeFloat, 0, 16},
    {"worldInverseTranspose", kTypeFloat, 0, 16},
    {"camPos", kTypeFloat, 0, 3},
    {"texOfs0", kTypeFloat, 0, 2},
    {"texOfs1", kTypeFloat, 0, 2},
    {"texOfs2", kTypeFloat, 0, 2},
    {"texOfs3", kTypeFloat, 0, 2},
    {"uvProj", kTypeFloat, 0, 16},
    {"lamp0Vec", kTypeFloat, 0, 3},
    {"ambientColor", kTypeFloat, 0, 4},
    {"diffuseColor", kTypeFloat, 0, 4},
    {"smplPointLight", kTypeFloat, 0, 4},
    {"smplPointLightPos", kTypeFloat, 0, 3},
    {"planeFogParam", kTypeFloat, 0, 2},
    {"depthFogParam", kTypeFloat, 0, 2},
    {"lengthFogParam", kTypeFloat, 0, 2},
    {"boneMtx", kTypeFloat, 0, 60},
    {"boneMtx", kTypeFloat, 0, 12},
    {"boneMtx", kTypeFloat, 12, 12},
    {"boneMtx", kTypeFloat, 24, 12},
    {"boneMtx", kTypeFloat, 36, 12},
    {"boneMtx", kTypeFloat, 48, 12},
    {"boneMtx", kTypeFloat, 60, 12},
    {"boneMtx", kTypeFloat, 72, 12},
    {"boneMtx", kTypeFloat, 84, 12},
    {"boneMtx", kTypeFloat, 96, 12},
    {"boneMtx", kTypeFloat, 0, 288},
    {"boneCnt", kTypeInt32, 0, 1},
    {"screenSize", kTypeFloat, 0, 2},
    {"screenSizeInv", kTypeFloat, 0, 2},
    {"blurOffset", kTypeFloat, 0, 2},
    {"maskFlip", kTypeFloat, 0, 1},
    {"maskMul", kTypeFloat, 0, 1},
    {"clearColor", kTypeFloat, 0, 4},
    {"mulColor", kTypeFloat, 0, 4},
    {"addColor", kTypeFloat, 0, 3},
    {"alphaMask", kTypeFloat, 0, 1},
    {"uMtxTex0", kTypeFloat, 0, 16},
    {"normalMat0", kTypeFloat, 0, 9},
    {"rimColor", kTypeFloat, 0, 3},
    {"rimPower", kTypeFloat, 0, 1},
    {"planeFogColor", kTypeFloat, 0, 4},
    {"depthFogColor", kTypeFloat, 0, 4},
    {"lightColor", kTypeFloat, 0, 3},
    {"shininess", kTypeFloat, 0, 1},
    {"emissionColor", kTypeFloat, 0, 4},
    {"specularColor", kTypeFloat, 0, 4},
    {"tex0", kTypeInt32, 0, 1},
    {"tex1", kTypeInt32, 0, 1},
    {"tex2", kTypeInt32, 0, 1},
    {"tex3", kTypeInt32, 0, 1},
    {"texClip0", kTypeInt32, 0, 4},
    {"texClip1", kTypeInt32, 0, 4},
    {"texClip2", kTypeInt32, 0, 4},
    {"texClip3", kTypeInt32, 0, 4},
    {"avgLum", kTypeFloat, 0, 1},
    {"modLum", kTypeFloat, 0, 1},
    {"bloomScale", kTypeFloat, 0, 1},
    {"screenSize", kTypeFloat, 0, 2},
    {"rippleIntensity", kTypeFloat, 0, 1},
    {"rippleFreqency", kTypeFloat, 0, 1},
    {"rippleUVScale", kTypeFloat, 0, 2},
    {"rippleAspectInv", kTypeFloat, 0, 1},
    {"rippleBlend", kTypeFloat, 0, 1},
    {"distortIntensity", kTypeFloat, 0, 3},
    {"alphaBlend", kTypeFloat, 0, 1},
    {"trTime", kTypeFloat, 0, 1},
    {"trVague", kTypeFloat, 0, 1},
    {"lampCount", kTypeInt32, 0, 1},
    {"lampPos", kTypeFloat, 0, 24},
    {"lampVec", kTypeFloat, 0, 24},
    {"lampDiffuse", kTypeFloat, 0, 32},
    {"lampAmbient", kTypeFloat, 0, 32},
    {"lampSupecular1", kTypeFloat, 0, 32},
    {"lampSupecular2", kTypeFloat, 0, 32},
    {"lampAttnParam", kTypeFloat, 0, 32},
    {"lampSpotParam", kTypeFloat, 0, 24},
};

// The sprite (sprite_a_pc.frag) and the unlit meshes (simple_a_pc.frag and
// simple_uvanim_a_pc.frag with their vertex texts).
struct CutRow {
    int id;
    // The ShaderCut bits on offer, from which a subset accepted by validShaderCuts is picked.
    int cuts;
};
// All four bits, 1 + 2 + 4 + 8 = 15, the highest index below kShaderCutVariants. CUT_MULTIPLY
// needs CUT_COLOUR, so 12 of the 16 subsets are valid.
constexpr int kUnlitMeshCuts = CUT_MASK | CUT_FOG | CUT_COLOUR | CUT_MULTIPLY;
// The sprite offers 1 + 4 + 8 = 13, with no fog bit, which leaves 6 valid subsets, 0 included. Id
// 5 is listed because its row names the same two source files as id 2. When the sources of an id
// gain or lose a cut macro, its entry here has to follow.
constexpr CutRow kCutRows[] = {{1, CUT_MASK | CUT_COLOUR | CUT_MULTIPLY},
                               {2, kUnlitMeshCuts},
                               {3, kUnlitMeshCuts},
                               {5, kUnlitMeshCuts}};

}  // namespace

// The pointer leads into kRows, so the caller must not free it. Id 0 yields the NONE row rather
// than null, so a non-null result does not mean there are sources to compile.
const ShaderRow* shaderRow(int id) {
    // kShaderSlots is 256, so an id from 90 to 255 fits the program tables and still has no row.
    if (id < 0 || id >= kShaderCount) return nullptr;
    return &kRows[id];
}

// Scans the short list for the id: 5 gives 15 and 1 gives 13.
int shaderCutsOf(int id) {
    for (const CutRow& row : kCutRows)
        if (row.id == id) return row.cuts;
    // Unlisted and out-of-range ids end here; 4 gives 0, which leaves just the program that runs
    // everything.
    return 0;
}

// Sizes one component; a whole attribute takes this times its count, so aColor (type 8, count 4)
// takes 4 * 4 = 16 bytes.
int componentSizeOfType(int type) {
    switch (type) {
        case 1:
        case 4:
            return 1;
        case 2:
        case 5:
        case 7:
            return 2;
        case 3:
        case 6:
        case 8:
            return 4;
        // Codes below 1 or above 8 give 0, which a caller must rule out before dividing by the
        // size.
        default:
            return 0;
    }
}

// The extent is part of the return type, so this compiles only while kUniforms has
// kShaderUniformCount elements. Index the span with ShaderUniformIndex.
std::span<const ShaderUniform, kShaderUniformCount> shaderUniforms() {
    return kUniforms;
}
