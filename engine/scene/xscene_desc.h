// The description of one node of an exchange scene document (.rxscene), as the scene reader
// parses it: its type, common settings, the model or particle parameters of its type, its
// children, and a weak link to the node the scene builder made from it. Descriptions are
// reference counted (parent to children) and live for one scene load. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "engine/scene/vector3.h"

class RNode;

// "type" names of scene nodes; the values are those of RNodeType.
enum XSceneNodeType : std::int32_t {
    XSCENE_UNKNOWN = 0,
    XSCENE_NULL = 1,
    XSCENE_MESH = 2,
    XSCENE_MODEL = 3,
    XSCENE_BONE_MODEL = 4,
    XSCENE_PARTICLE_EMITTER = 5,
    XSCENE_CAMERA = 6,
    XSCENE_LIGHT = 7,
    XSCENE_SCENE = 8,
};

enum XSceneCurveKind : std::int32_t { XSCENE_FIXED = 0, XSCENE_CURVE = 1, XSCENE_RANDOM = 2 };

struct XSceneKey {
    float time = 0.0f;
    float value = 0.0f;
};

// A parameter that may change over time, as the document holds it (any number of keys).
struct XSceneCurve {
    std::int32_t kind = XSCENE_FIXED;
    float fixedValue = 0.0f;
    float randomMin = 0.0f;
    float randomMax = 0.0f;
    std::vector<XSceneKey> keys;  // CURVE only, document order
};

// The "particle" table of an emitter node, with the reader's defaults.
struct XSceneParticleDesc {
    std::int32_t maxParticleCount = 0;
    float endTime = 0.0f;  // steps
    std::int32_t startOffsetFrame = 0;
    bool loop = false;
    std::int32_t geometryType = 0;  // 0 point, 1 plane, 2 cube
    RVec3 geometrySize;
    std::int32_t partGeometryType = 0;  // 0 plane, 1 two-sided plane, 2 model
    float planeWidth = 1.0f, planeHeight = 1.0f;
    XSceneCurve emitRate, lifeTime, velocity, orientX, orientY;
    bool scaleSettingXYZ = true;
    XSceneCurve scale, scaleX, scaleY, scaleZ, rotateX, rotateY, rotateZ;
    XSceneCurve colorR, colorG, colorB, colorA;
    bool pivotEnable = false;
    float pivotOffsetX = 0.0f, pivotOffsetY = 0.0f;
    bool uvTileEnable = false;
    std::int32_t tileCountX = 3, tileCountY = 3, tileStart = 0, tileEnd = 8;
    float tilePlaySpeed = 1.0f;
    bool gravityEnable = false;
    XSceneCurve gravityIntensity;
    bool bounceEnable = false;
    float bounceY = 0.0f, bounceIntensity = 0.0f;
    XSceneCurve animMoveSpeed, animScaleXYZ;
    bool animScaleSettingXYZ = true;
    XSceneCurve animScaleX, animScaleY, animScaleZ, animRotateX, animRotateY, animRotateZ;
    XSceneCurve animColorR, animColorG, animColorB, animColorA;
    bool billboard = true;
    std::u16string texturePath = u"null";
    std::array<std::int32_t, 3> modelIds{-1, -1, -1};
    XSceneCurve morph;
};

struct RXSceneNodeDesc : RRefCounted {
    RWeakRef<RNode> builtNode;  // empty before the build or when none was made
    std::int32_t type = XSCENE_UNKNOWN;
    std::u16string aliasName;
    std::int32_t blendMode = 0;
    bool visible = false, isBone = false, scaleIndependent = false;
    bool billboardX = false, billboardY = false, billboardZ = false;
    std::int32_t renderingId = 1, layerId = 0, renderOrder = 0;
    RVec3 position, rotate, scale, offsetPosition, pivot;  // all (0, 0, 0) by default
    std::vector<RRef<RXSceneNodeDesc>> children;
    std::array<std::uint8_t, 4> blendColor{255, 255, 255, 255};
    std::int32_t blendColorMode = 0;
    std::u16string shaderExtension;
    std::int32_t modelId = 0;
    XSceneParticleDesc particle;
};
