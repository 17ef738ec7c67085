// Reading an exchange scene document into node descriptions.
#include <array>

#include "engine/core/rson/rson_value.h"
#include "engine/scene/exchange_model.h"
#include "engine/scene/xscene_data.h"

namespace {

constexpr std::u16string_view kXsceneFileType = u"nqlib/exchange-3d-scene";

struct NodeTypeName {
    std::u16string_view name;
    std::int32_t type;
};
// More names are recognised than RXSceneData::makeNode can build: it makes nodes for NULL, MODEL,
// PARTICLE_EMITTER and SCENE.
constexpr NodeTypeName kNodeTypes[] = {
    {u"NULL", XSCENE_NULL},
    {u"MESH", XSCENE_MESH},
    {u"MODEL", XSCENE_MODEL},
    {u"BONE_MODEL", XSCENE_BONE_MODEL},
    {u"PARTICLE_EMITTER", XSCENE_PARTICLE_EMITTER},
    {u"CAMERA", XSCENE_CAMERA},
    {u"LIGHT", XSCENE_LIGHT},
    {u"SCENE", XSCENE_SCENE},
};

// An array of at least three elements, as floats; else the fallback.
RVec3 readTriple(const RsonValue& value, RVec3 fallback) {
    // A short array is refused whole, so two elements give the fallback and not a partly filled
    // vector. Elements past the third are ignored.
    if (!value.isArray() || value.arraySize() < 3) return fallback;
    return {value.elementAt(0).toFloat(), value.elementAt(1).toFloat(),
            value.elementAt(2).toFloat()};
}

// An array of at least four elements, each kept as its low 8 bits.
std::array<std::uint8_t, 4> readColour(const RsonValue& value,
                                       std::array<std::uint8_t, 4> fallback) {
    if (!value.isArray() || value.arraySize() < 4) return fallback;
    std::array<std::uint8_t, 4> c{};
    // Values wrap instead of being clamped: 256 becomes 0, 300 becomes 44 and -1 becomes 255.
    for (std::uint32_t i = 0; i < 4; ++i) c[i] = std::uint8_t(value.elementAt(i).toInt() & 0xFF);
    return c;
}

// Readers of the values that are taken only in exactly one rson kind.
bool boolOnly(const RsonValue& v, bool fallback) {
    // No conversion is tried, so a number in place of true or false gives the fallback.
    return v.kind() == RSON_BOOL ? v.toBool() : fallback;
}
std::int32_t intOnly(const RsonValue& v, std::int32_t fallback) {
    return v.kind() == RSON_INT ? v.toInt() : fallback;
}
float floatOnly(const RsonValue& v, float fallback) {
    // A value stored as an integer also gives the fallback: an rson integer 2 is not read as 2.0.
    return v.kind() == RSON_FLOAT ? v.toFloat() : fallback;
}

// Any other name, a missing one included, means the point emitter.
std::int32_t geometryTypeOf(const std::u16string& name) {
    return name == u"PLANE" ? 1 : name == u"CUBE" ? 2 : 0;
}
// Any other name means the plain plane.
std::int32_t partGeometryTypeOf(const std::u16string& name) {
    return name == u"PLANE_FRONT_BACK" ? 1 : name == u"MODEL" ? 2 : 0;
}

void readCommon(RXSceneNodeDesc& d, const RsonValue& t) {
    d.type = parseXSceneNodeTypeName(t.member(u"type").toString());
    d.visible = t.member(u"visible").toBool();
    d.isBone = t.member(u"isBone").toBool();
    d.aliasName = t.member(u"aliasName").toString();
    d.blendMode = parseBlendModeName(t.member(u"blendMode").toString());
    bool found = false;
    // findMember tells a missing key from a zero: a written renderingId of 0 stays 0, while a
    // missing one becomes 1.
    const RsonValue renderingId = t.findMember(u"renderingId", &found);
    d.renderingId = found ? renderingId.toInt() : 1;
    const RsonValue layerId = t.findMember(u"layerId", &found);
    // renderPriority counts only when layerId is absent. A layerId of 0 beside a renderPriority of
    // 5 gives 0.
    d.layerId = found ? layerId.toInt() : t.member(u"renderPriority").toInt();
    d.renderOrder = t.member(u"renderOrder").toInt();
    d.scaleIndependent = t.member(u"scaleIndependent").toBool();
    d.billboardX = t.member(u"cameraBillboardX").toBool();
    d.billboardY = t.member(u"cameraBillboardY").toBool();
    d.billboardZ = t.member(u"cameraBillboardZ").toBool();
    d.position = readTriple(t.member(u"position"), {});
    d.rotate = readTriple(t.member(u"rotate"), {});
    d.scale = readTriple(t.member(u"scale"), {});
    d.offsetPosition = readTriple(t.member(u"offsetPosition"), {});
    d.pivot = readTriple(t.member(u"pivot"), {});
    d.shaderExtension = t.member(u"shaderExtension").toString();
}

void readBlendColour(RXSceneNodeDesc& d, const RsonValue& t) {
    d.blendColorMode = parseBlendModeName(t.member(u"blendColorMode").toString());
    // Without a usable array the colour is opaque white.
    d.blendColor = readColour(t.member(u"blendColor"), {255, 255, 255, 255});
}

// The "particle" table, in reading order; "texFilePath" comes from the node table.
void readParticle(XSceneParticleDesc& p, const RsonValue& node) {
    const RsonValue t = node.member(u"particle");
    // The fallback becomes the curve's fixed value when the member is no table, so each parameter
    // below names its own neutral value.
    auto curve = [&](std::u16string_view key, float fallback) {
        return parseXSceneCurve(t.member(key), fallback);
    };
    p.maxParticleCount = t.member(u"maxParticleCount").toInt();
    p.endTime = t.member(u"endTime").toFloat();
    p.startOffsetFrame = t.member(u"startOffsetFrame").toInt();
    p.loop = t.member(u"loopFlag").toBool();
    p.geometryType = geometryTypeOf(t.member(u"geomType").toString());
    p.geometrySize = readTriple(t.member(u"geomSize"), {});
    p.partGeometryType = partGeometryTypeOf(t.member(u"partGeomType").toString());
    const std::array<float, 2> plane = readFloatPair(t.member(u"planePartGeomSize"), {1, 1});
    p.planeWidth = plane[0];
    p.planeHeight = plane[1];
    p.emitRate = curve(u"emitRate", 1.0f);
    p.morph = curve(u"morph", 1.0f);
    p.lifeTime = curve(u"lifeTime", 180.0f);
    p.velocity = curve(u"velocity", 0.01f);
    p.orientX = curve(u"orientX", 0);
    p.orientY = curve(u"orientY", 0);
    // Members read through the strict helpers keep their default on a value of another kind, while
    // the plain conversions elsewhere in this function have no such check.
    p.scaleSettingXYZ = boolOnly(t.member(u"scaleSettingXYZ"), true);
    p.scale = curve(u"scale", 1);
    p.scaleX = curve(u"scaleX", 1);
    p.scaleY = curve(u"scaleY", 1);
    p.scaleZ = curve(u"scaleZ", 1);
    p.rotateX = curve(u"rotateX", 0);
    p.rotateY = curve(u"rotateY", 0);
    p.rotateZ = curve(u"rotateZ", 0);
    p.colorR = curve(u"colorR", 1);
    p.colorG = curve(u"colorG", 1);
    p.colorB = curve(u"colorB", 1);
    p.colorA = curve(u"colorA", 1);
    p.pivotEnable = boolOnly(t.member(u"pivotEnable"), false);
    p.pivotOffsetX = floatOnly(t.member(u"pivotOffsetUnitX"), 0);
    p.pivotOffsetY = floatOnly(t.member(u"pivotOffsetUnitY"), 0);
    p.uvTileEnable = boolOnly(t.member(u"uvTileAnimeEnable"), false);
    p.tileCountX = intOnly(t.member(u"uvTileAnimeTileCountX"), 3);
    p.tileCountY = intOnly(t.member(u"uvTileAnimeTileCountY"), 3);
    p.tileStart = intOnly(t.member(u"uvTileAnimeTileStartIndex"), 0);
    p.tileEnd = intOnly(t.member(u"uvTileAnimeTileEndIndex"), 8);
    p.tilePlaySpeed = floatOnly(t.member(u"uvTileAnimePlaySpeed"), 1.0f);
    p.gravityEnable = t.member(u"gravityEnable").toBool();
    p.gravityIntensity = curve(u"gravityIntensity", 0);
    p.bounceEnable = t.member(u"gravityBounceEnable").toBool();
    p.bounceY = t.member(u"gravityBounceY").toFloat();
    p.bounceIntensity = t.member(u"gravityBounceIntensity").toFloat();
    p.animMoveSpeed = curve(u"anim_moveSpeed", 1);
    p.animScaleSettingXYZ = boolOnly(t.member(u"anim_scaleSettingXYZ"), true);
    p.animScaleXYZ = curve(u"anim_scaleXYZ", 1);
    p.animScaleX = curve(u"anim_scaleX", 1);
    p.animScaleY = curve(u"anim_scaleY", 1);
    p.animScaleZ = curve(u"anim_scaleZ", 1);
    p.animRotateX = curve(u"anim_rotateX", 0);
    p.animRotateY = curve(u"anim_rotateY", 0);
    p.animRotateZ = curve(u"anim_rotateZ", 0);
    p.animColorR = curve(u"anim_colorR", 1);
    p.animColorG = curve(u"anim_colorG", 1);
    p.animColorB = curve(u"anim_colorB", 1);
    p.animColorA = curve(u"anim_colorA", 1);
    p.billboard = boolOnly(t.member(u"billboardEnable"), true);
    p.texturePath = node.member(u"texFilePath").toString();
    // A missing or non-integer id becomes -1, which setUpEmitter treats as out of range. These ids
    // come from the particle table, unlike the modelId of a MODEL node, which is read from the
    // node table.
    p.modelIds = {intOnly(t.member(u"modelId"), -1), intOnly(t.member(u"modelId2"), -1),
                  intOnly(t.member(u"modelId3"), -1)};
}

// Version 100 documents count curve time in units of a 180-step cycle.
void convertCurveTimes(XSceneParticleDesc& p) {
    // The morph and anim curves are not in this list, so their key times stay as read.
    for (XSceneCurve* c : {&p.emitRate, &p.gravityIntensity, &p.velocity, &p.orientX, &p.orientY,
                           &p.scale, &p.scaleX, &p.scaleY, &p.scaleZ, &p.rotateX, &p.rotateY,
                           &p.rotateZ, &p.colorR, &p.colorG, &p.colorB, &p.colorA, &p.lifeTime}) {
        if (c->kind != XSCENE_CURVE) continue;
        // Avoids the division by zero below. The curve keeps its kind but has no keys, so
        // copyXSceneCurve later leaves the emitter curve with its reset keys.
        if (p.endTime == 0.0f) {
            c->keys.clear();
            continue;
        }
        // With an endTime of 360 the factor is 0.5 and a key at 90 moves to 45. With an endTime of
        // 90 it is 2 and a key at 30 moves to 60.
        const float factor = 180.0f / p.endTime;
        for (XSceneKey& key : c->keys) key.time *= factor;
    }
}

}  // namespace

std::int32_t parseXSceneNodeTypeName(std::u16string_view name) {
    for (const NodeTypeName& entry : kNodeTypes)
        if (entry.name == name) return entry.type;
    return XSCENE_UNKNOWN;
}

XSceneCurve parseXSceneCurve(const RsonValue& value, float defaultValue) {
    XSceneCurve c;
    // Set before any check, so curves of every kind carry the default as their fixed value. Only
    // the FIXED branch replaces it.
    c.fixedValue = defaultValue;
    // A bare number is no table and so does not set the value; the default stays.
    if (!value.isTable()) return c;
    const std::u16string type = value.member(u"type").toString();
    if (type == u"CURVE") {
        const RsonValue data = value.member(u"curveData");
        // Returns before the kind is set, so a CURVE without its array remains a FIXED curve of
        // the default.
        if (!data.isArray()) return c;
        c.kind = XSCENE_CURVE;
        const std::uint32_t count = data.arraySize();
        c.keys.reserve(count);
        // Each element gives one key, in document order without sorting, so the number of keys
        // equals the array size.
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::array<float, 2> key = readFloatPair(data.elementAt(i), {0, 0});
            c.keys.push_back({key[0], key[1]});
        }
    } else if (type == u"RANDOM") {
        c.kind = XSCENE_RANDOM;
        c.randomMin = value.member(u"randomMin").toFloat();
        c.randomMax = value.member(u"randomMax").toFloat();
    } else if (type == u"FIXED") {
        c.fixedValue = value.member(u"fixedValue").toFloat();
    }
    return c;
}

// Gives root() and build a description before the first load. Its type is XSCENE_UNKNOWN, so a
// build from it makes no scene.
RXSceneData::RXSceneData() : root_(makeRef<RXSceneNodeDesc>()) {}

bool RXSceneData::load(const RsonValue& document) {
    incomplete_ = false;
    // The old tree and paths go before the document is checked, so a refused document leaves an
    // empty description and not the previous scene.
    root_ = makeRef<RXSceneNodeDesc>();
    modelPaths_.clear();
    if (document.member(u"@fileType").toString() != kXsceneFileType) return false;
    const std::int32_t version = document.member(u"@version").toInt();
    if (version != 100 && version != 101) return false;
    const RsonValue models = document.member(u"model");
    if (models.isArray()) {
        const std::uint32_t count = models.arraySize();
        // Every element takes a slot, whatever its path, because model ids are indexes into this
        // list.
        for (std::uint32_t i = 0; i < count; ++i)
            modelPaths_.push_back(models.elementAt(i).member(u"filepath").toString());
    }
    // The result is not passed on: a document without a node table still loads, with an empty root
    // that builds to nothing.
    parseNode(*root_, document.member(u"node"), version);
    return true;
}

bool RXSceneData::parseNode(RXSceneNodeDesc& d, const RsonValue& t, int version, int depth) {
    // The root is depth 0, so depth 64 is still read and depth 65 is not.
    if (!t.isTable() || depth > kMaxDepth) return false;
    readCommon(d, t);
    // The type read by readCommon selects what else is read. Other types keep the defaults for
    // model id, blend colour and particle values.
    if (d.type == XSCENE_MODEL) {
        d.modelId = t.member(u"modelId").toInt();
        readBlendColour(d, t);
    } else if (d.type == XSCENE_PARTICLE_EMITTER) {
        readBlendColour(d, t);
        readParticle(d.particle, t);
        // Follows readParticle because it needs endTime as well as the curves.
        if (version < 101) convertCurveTimes(d.particle);
    }
    const RsonValue children = t.member(u"children");
    // A node without a children array is complete, so this still answers true.
    if (!children.isArray()) return true;
    const std::uint32_t count = children.arraySize();
    for (std::uint32_t i = 0; i < count; ++i) {
        RRef<RXSceneNodeDesc> child = makeRef<RXSceneNodeDesc>();
        if (!child) break;
        // Added before it is parsed, so an unreadable child stays in the list as XSCENE_UNKNOWN.
        // The builder then finds it, cannot make it and marks the scene incomplete, where skipping
        // it here would hide the loss.
        d.children.push_back(child);
        parseNode(*child, children.elementAt(i), version, depth + 1);
    }
    return true;
}
