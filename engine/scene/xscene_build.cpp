// Making the scene graph from exchange scene descriptions.
#include <cmath>

#include "engine/core/text/path_utils.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_loader.h"
#include "engine/graphics/texture_server.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/model_node.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/scene_node.h"
#include "engine/scene/xscene_data.h"

namespace {

// Model shader id of particle models.
constexpr int kParticleModelShader = 2;

std::u16string absolutePath(const std::u16string& path, std::u16string_view base) {
    return isAbsolutePath(path) ? path : joinPath(base, path, u"/");
}

// A NaN counts as different.
bool differs(const RVec3& a, const RVec3& b) {
    // Zero and negative zero compare equal, so a change between them is not copied.
    return !(a.x == b.x && a.y == b.y && a.z == b.z);
}

void setFlag(RNode& node, std::uint32_t flag, bool on) {
    // Tests for any common bit, so flag must be a single bit. An unchanged flag returns before the
    // node is marked dirty.
    if (bool(node.flags() & flag) == on) return;
    if (on)
        node.setFlags(flag);
    else
        node.clearFlags(flag);
    node.markDirty();
}

// The field must belong to node: it is written as a plain vector, which cannot mark its node dirty
// by itself.
void copyTriple(RVec3& field, const RVec3& value, RNode& node) {
    if (!differs(field, value)) return;
    field = value;
    node.markDirty();
}

void applyCommon(RNode& node, const RXSceneNodeDesc& d) {
    node.setVisible(d.visible);
    node.setBlendMode(d.blendMode, 255);
    // The reader's default renderingId of 1 puts a node in the world's depth-tested sortLayer.
    node.setSortLayer(d.renderingId);
    node.setSortGroup(d.layerId);
    // Clamped to -255 to 255, so 300 becomes 255 and -1000 becomes -255.
    node.setSortBias(d.renderOrder < -255 ? -255 : d.renderOrder > 255 ? 255 : d.renderOrder);
    setFlag(node, NODE_NO_PARENT_SCALE, d.scaleIndependent);
    setFlag(node, NODE_BILLBOARD_X, d.billboardX);
    setFlag(node, NODE_BILLBOARD_Y, d.billboardY);
    setFlag(node, NODE_BILLBOARD_Z, d.billboardZ);
    copyTriple(node.position, d.position, node);
    copyTriple(node.offset, d.offsetPosition, node);
    copyTriple(node.rotation, d.rotate, node);
    copyTriple(node.scale, d.scale, node);
    copyTriple(node.pivot, d.pivot, node);
}

// Colour bytes become fractions of one: 255 gives 1.0 and 51 gives 0.2. The blend mode of the
// colour travels as the node's user value.
void applyBlendColour(RNode& node, const RXSceneNodeDesc& d) {
    node.setUserValue(std::uint32_t(d.blendColorMode));
    node.setColor(d.blendColor[0] / 255.0f, d.blendColor[1] / 255.0f, d.blendColor[2] / 255.0f,
                  d.blendColor[3] / 255.0f);
}

// Must run after applyCommon, which sets visibility and sort layer from the description and would
// undo these overrides. Texts other than these two change nothing.
void applyShaderExtension(RNode& node, const std::u16string& extension) {
    if (extension == u"distortDraw") {
        // Hides the node even when the document marks it visible.
        node.setVisible(false);
    } else if (extension == u"distortOver") {
        node.setPriorityLocked(false);
        node.setSortLayer(3);
        node.setSortPriority(9);
    }
}

// The holder's last child in sibling order (the first attached) as a mesh node.
RRef<RMeshNode> firstAttachedMesh(const RRef<RNode>& holder) {
    // The holder is empty when the model id was out of range or the model did not load.
    if (!holder) return {};
    RRef<RNode> last = holder->firstChild();
    while (last && last->nextSibling()) last = last->nextSibling();
    return castNode<RMeshNode>(last, RNodeType::Mesh);
}

}  // namespace

void copyXSceneCurve(const XSceneCurve& source, RParticleCurve& target) {
    // Comes first because the keys it leaves are the ones that fixed, random and short curves end
    // up with.
    target.reset(source.fixedValue);
    target.kind = source.kind;
    target.randomMin = source.randomMin;
    target.randomMax = source.randomMax;
    // A CURVE of three keys returns here with its kind already set to XSCENE_CURVE, while one of
    // twelve goes on and keeps its first ten.
    if (source.kind != XSCENE_CURVE || source.keys.size() < 4) return;
    const std::size_t count = source.keys.size() < RParticleCurve::kCapacity
                                  ? source.keys.size()
                                  : RParticleCurve::kCapacity;
    for (std::size_t i = 0; i < count; ++i)
        target.keys[i] = {source.keys[i].time, source.keys[i].value};
    target.count = std::uint16_t(count);
}

// State shared by one build's recursion. The settings carry the texture server as a raw pointer,
// so the counted reference beside them must live as long as they are used.
struct RXSceneData::BuildContext {
    std::u16string_view baseDirectory;
    RModelLoadSettings settings;  // flag word 0 and the build's texture server
    RRef<RTextureServer> textureServer;
    // Counts the descriptions tried so far, parents before children, including those that gave no
    // node.
    int counter = 0;
};

RRef<RSceneNode> RXSceneData::build(std::u16string_view baseDirectory,
                                    const RModelLoadSettings& settings) {
    // Reset here as well as in load, so a repeated build reports only its own failures.
    incomplete_ = false;
    BuildContext context;
    context.baseDirectory = baseDirectory;
    context.textureServer = makeRef<RTextureServer>();
    // Works on a copy, so the caller's settings keep their flags and texture server.
    context.settings = settings;
    context.settings.flags = 0;
    context.settings.textureServer = context.textureServer.get();
    // A root of another buildable type is still built, with its models loaded, before the cast
    // turns it away.
    RRef<RSceneNode> scene = castToSceneNode(buildNode(*root_, context, 0));
    if (scene) scene->setDescription(*root_);
    return scene;
}

// Makes the node, applies its settings, then builds and attaches the children in document order. A
// failure returns an empty reference, and the caller one level up records it, so a failed root
// does not set the incomplete flag.
RRef<RNode> RXSceneData::buildNode(RXSceneNodeDesc& desc, BuildContext& context, int depth) {
    RRef<RNode> node = makeNode(desc, context);
    if (!node) return {};
    // The scene root takes none of the common settings, whatever its description says.
    if (desc.type != XSCENE_SCENE) applyCommon(*node, desc);
    if (desc.type == XSCENE_MODEL) {
        applyBlendColour(*node, desc);
        applyShaderExtension(*node, desc.shaderExtension);
    } else if (desc.type == XSCENE_PARTICLE_EMITTER) {
        setUpEmitter(*castToParticleEmitterNode(node), desc, context);
    }
    for (const RRef<RXSceneNodeDesc>& child : desc.children) {
        // The root is at depth 0, so nodes at depth 64 are still built but their children are not.
        // parseNode leaves descriptions at depth 65 empty by the same bound. One lost child does
        // not stop its siblings.
        RRef<RNode> built = depth < kMaxDepth ? buildNode(*child, context, depth + 1) : nullptr;
        if (built)
            node->addChild(built);
        else
            incomplete_ = true;
    }
    desc.builtNode = RWeakRef<RNode>(node);
    return node;
}

RRef<RNode> RXSceneData::makeNode(const RXSceneNodeDesc& desc, BuildContext& context) {
    // Advances even when nothing is made, so index 0 belongs to the root alone and a SCENE nested
    // below it is refused.
    const int index = context.counter++;
    switch (desc.type) {
        case XSCENE_MODEL: {
            RRef<RNode> holder = loadModelHolder(desc.modelId, context, context.settings.shaderId);
            return holder ? RRef<RNode>(makeRef<RModelNode>(holder)) : nullptr;
        }
        case XSCENE_PARTICLE_EMITTER:
            return makeRef<RParticleEmitterNode>();
        case XSCENE_SCENE:
            return index == 0 ? RRef<RNode>(makeRef<RSceneNode>()) : nullptr;
        case XSCENE_NULL:
            return makeRef<RNode>();
        // MESH, BONE_MODEL, CAMERA, LIGHT and unknown types end here. Below the root that leaves
        // out the node with its subtree and marks the build incomplete.
        default:
            return {};
    }
}

// A plain node holding the model of that id; null for an id outside the model paths or a
// model that does not load.
RRef<RNode> RXSceneData::loadModelHolder(int modelId, BuildContext& context, int shaderId) {
    if (modelId < 0 || std::size_t(modelId) >= modelPaths_.size()) return {};
    const std::u16string path =
        absolutePath(modelPaths_[std::size_t(modelId)], context.baseDirectory);
    RRef<RNode> holder = makeRef<RNode>();
    if (!holder) return {};
    // Copied per load so that the particle shader id does not carry over to later model loads.
    RModelLoadSettings settings = context.settings;
    settings.shaderId = shaderId;
    if (!loadModel(*holder, path, settings)) return {};
    return holder;
}

// Chooses the particle geometry first, then copies the parameters, and sets the texture near the
// end so that it can replace one taken from a model.
void RXSceneData::setUpEmitter(RParticleEmitterNode& e, const RXSceneNodeDesc& desc,
                               BuildContext& context) {
    const XSceneParticleDesc& p = desc.particle;
    const auto modelInRange = [&](int id) {
        return id >= 0 && std::size_t(id) < modelPaths_.size();
    };
    // Only the first model id decides. A model emitter whose first id is out of range falls
    // through to the two-sided plane in the last branch, not to the plain plane.
    if (p.partGeometryType == 2 && modelInRange(p.modelIds[0])) {
        std::array<RRef<RMesh>, 3> meshes;
        RRef<RMeshNode> first;
        for (int i = 0; i < 3; ++i) {
            // An id that gives no mesh leaves its slot empty. With ids 4, -1, -1 the emitter gets
            // the mesh of model 4 and two empty references.
            RRef<RMeshNode> mesh =
                firstAttachedMesh(loadModelHolder(p.modelIds[i], context, kParticleModelShader));
            if (i == 0) first = mesh;
            if (mesh) meshes[i] = mesh->mesh();
        }
        // The first model's texture serves until a texture path of the emitter's own loads.
        if (first) e.setTexture(first->texture(0));
        e.setModelGeometry(p.maxParticleCount, meshes[0], meshes[1], meshes[2]);
    } else if (p.partGeometryType == 0) {
        e.setGeometry(p.maxParticleCount, PARTICLE_PLANE, p.planeWidth, p.planeHeight, nullptr,
                      nullptr, nullptr);
    } else {
        e.setFrontBackPlaneGeometry(p.maxParticleCount, p.planeWidth, p.planeHeight);
    }
    e.params.billboard = true;
    applyBlendColour(e, desc);
    RParticleParameters& q = e.params;
    e.setEndTime(p.endTime);
    q.startOffsetFrames = p.startOffsetFrame;
    q.loop = p.loop;
    q.geometryType = p.geometryType;
    q.geometrySize = p.geometrySize;
    copyXSceneCurve(p.emitRate, q.emitRate);
    copyXSceneCurve(p.morph, q.morph);
    copyXSceneCurve(p.lifeTime, q.lifeTime);
    copyXSceneCurve(p.velocity, q.velocity);
    copyXSceneCurve(p.orientX, q.orientX);
    copyXSceneCurve(p.orientY, q.orientY);
    // The single scale curve and the three axis curves are copied whatever this flag says.
    q.scaleSettingXYZ = p.scaleSettingXYZ;
    copyXSceneCurve(p.scale, q.scale);
    copyXSceneCurve(p.scaleX, q.scaleX);
    copyXSceneCurve(p.scaleY, q.scaleY);
    copyXSceneCurve(p.scaleZ, q.scaleZ);
    copyXSceneCurve(p.rotateX, q.rotateX);
    copyXSceneCurve(p.rotateY, q.rotateY);
    copyXSceneCurve(p.rotateZ, q.rotateZ);
    copyXSceneCurve(p.colorR, q.colorR);
    copyXSceneCurve(p.colorG, q.colorG);
    copyXSceneCurve(p.colorB, q.colorB);
    copyXSceneCurve(p.colorA, q.colorA);
    q.pivotEnable = p.pivotEnable;
    q.pivotOffset = {p.pivotOffsetX, p.pivotOffsetY, 0};
    q.uvTileEnable = p.uvTileEnable;
    e.setTileCount(p.tileCountX, p.tileCountY);
    q.tileStart = std::uint16_t(p.tileStart);
    q.tileEnd = std::uint16_t(p.tileEnd);
    q.tilePlaySpeed = p.tilePlaySpeed;
    q.gravityEnable = p.gravityEnable;
    copyXSceneCurve(p.gravityIntensity, q.gravityIntensity);
    q.bounceEnable = p.bounceEnable;
    q.bounceY = p.bounceY;
    q.bounceIntensity = p.bounceIntensity;
    copyXSceneCurve(p.animMoveSpeed, q.animMoveSpeed);
    q.animScaleSettingXYZ = p.animScaleSettingXYZ;
    copyXSceneCurve(p.animScaleXYZ, q.animScale);
    copyXSceneCurve(p.animScaleX, q.animScaleX);
    copyXSceneCurve(p.animScaleY, q.animScaleY);
    copyXSceneCurve(p.animScaleZ, q.animScaleZ);
    copyXSceneCurve(p.animRotateX, q.animRotateX);
    copyXSceneCurve(p.animRotateY, q.animRotateY);
    copyXSceneCurve(p.animRotateZ, q.animRotateZ);
    copyXSceneCurve(p.animColorR, q.animColorR);
    copyXSceneCurve(p.animColorG, q.animColorG);
    copyXSceneCurve(p.animColorB, q.animColorB);
    copyXSceneCurve(p.animColorA, q.animColorA);
    q.billboard = p.billboard;
    const std::u16string texturePath = absolutePath(p.texturePath, context.baseDirectory);
    // Tests the document's own text, because the path joined with the base directory need not be
    // empty. A failed load leaves the texture set earlier in place.
    if (!p.texturePath.empty()) {
        const RModelLoadSettings& s = context.settings;
        if (RRef<RTexture> texture =
                loadTexture(texturePath, s.formatIndex, s.directDecode, s.mode, s.image, s.body)) {
            texture->setFilter(1);
            texture->setWrap(0);
            e.setTexture(texture);
        }
    }
    // Left to the end so that its visibility, layer and priority have the last word.
    applyShaderExtension(e, desc.shaderExtension);
}
