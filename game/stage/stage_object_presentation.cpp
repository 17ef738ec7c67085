#include "game/stage/stage_object_presentation.h"

#include <array>

#include "engine/graphics/mesh_draw.h"
#include "engine/graphics/texture.h"
#include "engine/scene/mesh.h"
#include "game/anime/anime_sets.h"
#include "game/app/game_sound.h"
#include "game/objects/anime_player.h"
#include "game/objects/character.h"
#include "game/shots/effect_texture_table.h"

namespace {

constexpr std::uint32_t kRoundShadowTexture = 1;
// Shared planes kept at most; past it the cache starts again (nodes keep the meshes they have).
constexpr std::size_t kMaxPlanes = 256;

// Objects that ask for no blend draw their images alpha-tested and blended ("ATEST_ALPHA"): the
// transparent canvas around a frame leaves the map visible.
constexpr int kImageBlendMode = 9;
constexpr int kSoundCueEffect = 0, kSoundCueVoice = 2;
// The second index of every blend mode the objects' nodes are given: no class of its own, so a
// translucent mode keeps its tie bit.
constexpr int kBlendBaseNone = 255;
// The mesh node's draw mode for each draw-mode word (low three bits): the image (0), flat (1)
// and nothing (7) as named; the debugging views draw the image alone (2 wireframe, 3 texture
// lines, 4 wireframe over the image, 5 bounds over it) or nothing (6 bounds alone).
constexpr std::array<int, 8> kNodeDrawModes{0, 1, 0, 0, 0, 0, 7, 7};
static_assert(kNodeDrawModes.size() == 8);
// How far shadows are drawn above their ground (world units): well past the depth buffer's step
// at the farthest ground the stage camera shows, yet under a pixel on screen.
constexpr float kShadowRise = 0.01f;

RVec3 toScene(const LVec3& v) {
    return {v.x, v.y, v.z};
}

// Writes value into field; true when it changed.
bool assign(RVec3& field, const LVec3& value) {
    const RVec3 v = toScene(value);
    if (field == v) return false;
    field = v;
    return true;
}

}  // namespace

RRef<RMesh> LPlaneMeshes::plane(float width, float height, float originX, float originY) {
    const auto key = std::make_tuple(width, height, originX, originY);
    if (auto it = planes_.find(key); it != planes_.end()) return it->second;
    if (planes_.size() >= kMaxPlanes) planes_.clear();
    RRef<RMesh> mesh = createPlaneMesh(0, width, height, originX, originY);
    if (mesh) planes_[key] = mesh;
    return mesh;
}

LMeshDisplayNode::LMeshDisplayNode(RNode& parent, RRef<LPlaneMeshes> planes, float rise)
    : node_(makeRef<RMeshNode>()), planes_(std::move(planes)), rise_(rise) {
    if (!node_) return;
    node_->setVisible(true);
    node_->setBlendMode(kImageBlendMode, kBlendBaseNone);
    parent.addChild(RRef<RNode>(node_.get()));
}

LMeshDisplayNode::~LMeshDisplayNode() {
    if (!node_) return;
    if (RNode* parent = node_->parentNode()) parent->removeChild(RRef<RNode>(node_.get()));
}

void LMeshDisplayNode::setTransform(const LVec3& position, const LVec3& rotation,
                                    const LVec3& scale) {
    if (!node_) return;
    bool changed = assign(node_->position, {position.x, position.y + rise_, position.z});
    changed = assign(node_->rotation, rotation) || changed;
    changed = assign(node_->scale, scale) || changed;
    if (changed) node_->markDirty();
}

void LMeshDisplayNode::setPosition(const LVec3& position) {
    if (node_ && assign(node_->position, {position.x, position.y + rise_, position.z}))
        node_->markDirty();
}

void LMeshDisplayNode::setVisible(bool visible) {
    if (node_) node_->setVisible(visible);
}

void LMeshDisplayNode::setBlend(std::uint32_t blendMode, const LColour& colour) {
    if (!node_) return;
    node_->setBlendMode(blendMode == 0 ? kImageBlendMode : int(blendMode), kBlendBaseNone);
    node_->setColor(colour.r, colour.g, colour.b, colour.a);
}

void LMeshDisplayNode::setColourMode(std::uint32_t mode) {
    if (!node_) return;
    const bool known = mode == COLOUR_ADD || mode == COLOUR_MULTIPLY;
    node_->setUserValue(known ? mode : COLOUR_TEXTURE_ONLY);
}

void LMeshDisplayNode::setDrawMode(std::uint32_t mode) {
    if (node_) node_->setDrawMode(kNodeDrawModes[mode & 7]);
}

void LMeshDisplayNode::showPlayerImage(const LAnimePlayer& player) {
    LAnimeSource* source = player.source();
    if (!node_ || !source) return;
    RMesh* mesh = source->slotMesh(player.frontSlot());
    RTexture* texture = source->slotTexture(player.frontSlot());
    if (mesh) node_->setMesh(RRef<RMesh>(mesh), false);
    if (texture) node_->setTexture(RRef<RTexture>(texture));
}

void LMeshDisplayNode::copyImageOf(const LDisplayNode& body) {
    const auto* other = dynamic_cast<const LMeshDisplayNode*>(&body);
    if (!node_ || !other || !other->node_) return;
    if (other->node_->mesh()) node_->setMesh(other->node_->mesh(), false);
    node_->setTexture(other->node_->texture(0));
}

// The effect texture laid on a unit plane; the shadow's transform gives it its size.
void LMeshDisplayNode::showRoundShadow() {
    LEffectTextureService* effects = effectTextureService();
    if (!effects) return;
    showSprite(effects->getEffectTexture(kRoundShadowTexture, false, kTextureLanguageCurrent), 1, 1,
               0, 0);
}

void LMeshDisplayNode::showSprite(const RRef<RTexture>& texture, float width, float height,
                                  float originX, float originY) {
    if (!node_ || !texture || !planes_) return;
    RRef<RMesh> mesh = planes_->plane(width, height, originX, originY);
    if (!mesh) return;
    node_->setMesh(mesh, false);
    node_->setTexture(texture);
}

void LMeshDisplayNode::showQuads(const RRef<RTexture>& texture, const LVec3 (*corners)[4],
                                 int count) {
    if (!node_ || !texture || count <= 0) return;
    RRef<RMesh> mesh = makeRef<RMesh>();
    const auto n = std::uint32_t(count);
    if (!mesh || !mesh->allocateBuffers(4 * n, 6 * n, RMesh::kDefaultFormat)) return;
    for (std::uint32_t q = 0; q < n; ++q) {
        float xyz[12];
        for (int k = 0; k < 4; ++k) {
            xyz[3 * k] = corners[q][k].x;
            xyz[3 * k + 1] = corners[q][k].y;
            xyz[3 * k + 2] = corners[q][k].z;
        }
        mesh->writeQuad(4 * q, 6 * q, xyz);
    }
    mesh->computeBounds();
    node_->setMesh(mesh, false);
    node_->setTexture(texture);
}

std::unique_ptr<LDisplayNode> LStageObjectPresentation::createMeshNode() {
    if (!parent_) return nullptr;
    return std::make_unique<LMeshDisplayNode>(*parent_, planes_);
}

std::unique_ptr<LDisplayNode> LStageObjectPresentation::createShadowNode() {
    if (!parent_) return nullptr;
    return std::make_unique<LMeshDisplayNode>(*parent_, planes_, kShadowRise);
}

void LStageObjectPresentation::playFrameSoundCue(const LDisplay& object, int kind, int id) {
    if (!sound_ || id == 0) return;
    if (kind == kSoundCueEffect) {
        sound_->playSoundEffect(id);
    } else if (kind == kSoundCueVoice) {
        if (!object.isKindOf(ObjectKind::Character)) return;
        const auto& c = static_cast<const LCharacter&>(object);
        sound_->playCharacterVoice(c.typeId, id, int(c.handle));
    }
}

void LStageObjectPresentation::playSoundEffect(int id) {
    if (sound_) sound_->playSoundEffect(id);
}

void LStageObjectPresentation::stopSoundEffect(int id) {
    if (sound_) sound_->stopSoundEffect(id);
}
