/*
 * Holds the set-up constants as plain data: object pool sizes, camera presets built by one helper,
 * and the anime list paths, where the position in the array is the id.
 */
#include "game/app/app_tables.h"

// A new row needs kObjectPoolCount raised with it: too many rows fail to compile, but too few
// leave zeroed rows with a null name at the end. RParticleEmitterNode is the one pool that does
// not grow; its 256 objects of 4240 bytes come to about 1 MB.
const std::array<LObjectPoolRow, kObjectPoolCount> kObjectPoolTable{{
    {"RWeakPtrSharedData", 8, 1024, true},
    {"RMemBlock", 24, 256, true},
    {"RTexture", 128, 640, true},
    {"RMesh", 68, 800, true},
    {"RFog", 76, 8, true},
    {"RMaterial", 192, 64, true},
    {"RShader", 992, 64, true},
    {"RNode", 208, 640, true},
    {"RWorldNode", 232, 4, true},
    {"RCameraNode", 544, 8, true},
    {"RMeshNode", 288, 640, true},
    {"RBoneMdlNode", 800, 64, true},
    {"RBoneShadowNode", 336, 64, true},
    {"RBoneMdlRenderNode", 216, 192, true},
    {"RParticleEmitterNode", 4240, 256, false},
    {"RSceneNode", 320, 128, true},
    {"RModelNode", 216, 256, true},
    {"RSprite", 216, 2048, true},
    {"RTextureServer", 1052, 512, true},
    {"RSoundData", 64, 384, true},
    {"LCompositeLayer", 128, 256, true},
    {"LImageLayer", 128, 256, true},
    {"LTextLayer", 180, 512, true},
    {"LAnimeLayer", 120, 512, true},
    {"LAnimeTextLayer", 204, 256, true},
    {"LFrameLayer", 172, 128, true},
    {"LAnimeSprite", 248, 384, true},
    {"LRaniLayer8888", 480, 64, true},
    {"LRaniLayer4444", 476, 64, true},
    {"LBustupLayer", 492, 32, true},
    {"LObject", 2048, 256, true},
}};
static_assert(kObjectPoolTable.size() == kObjectPoolCount);

namespace {
// Every preset frames the same view; the stage camera tells them apart by kind.
constexpr LCameraPreset preset(const char16_t* name, int kind) {
    // In field order: 30 degrees of view, near 1, far 300, distance 14, pivot turned -20 degrees
    // about its first axis, focus distance 20, depth scale 1.
    return {name, kind, 30.0f, 1.0f, 300.0f, 14.0f, {-20.0f, 0.0f, 0.0f}, 20.0f, 1.0f};
}
}  // namespace

const std::array<LCameraPreset, kCameraPresetCount> kCameraPresetTable{{
    preset(u"-", 0),
    preset(u"UIカメラ", 0),
    preset(u"ステージカメラ", 1),
    preset(u"ステージカメラ（ドラゴン）", 1),
    preset(u"イベントカメラ01", 2),
}};
static_assert(kCameraPresetTable.size() == kCameraPresetCount);

const std::array<const char16_t*, kAnimeListCount> kAnimeListPathTable{{
    u"/spec_win/ui/common01_ui.json",
}};
