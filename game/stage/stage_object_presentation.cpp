#include "game/stage/stage_object_presentation.h"

#include "engine/core/util/not_built.h"
#include "engine/graphics/texture.h"
#include "game/app/game_sound.h"
#include "game/objects/anime_player.h"
#include "game/objects/character.h"

namespace {

// Objects that ask for no blend draw their images alpha-tested and blended ("ATEST_ALPHA"): the
// transparent canvas around a frame leaves the map visible.
constexpr int kImageBlendMode = 9;
constexpr int kSoundCueEffect = 0, kSoundCueVoice = 2;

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

LMeshDisplayNode::LMeshDisplayNode(RNode& parent) : node_(makeRef<RMeshNode>()) {
    if (!node_) return;
    node_->setVisible(true);
    node_->setBlendMode(kImageBlendMode, 0);
    parent.addChild(RRef<RNode>(node_.get()));
}

LMeshDisplayNode::~LMeshDisplayNode() {
    if (!node_) return;
    if (RNode* parent = node_->parentNode()) parent->removeChild(RRef<RNode>(node_.get()));
}

void LMeshDisplayNode::setTransform(const LVec3& position, const LVec3& rotation,
                                    const LVec3& scale) {
    if (!node_) return;
    bool changed = assign(node_->position, position);
    changed = assign(node_->rotation, rotation) || changed;
    changed = assign(node_->scale, scale) || changed;
    if (changed) node_->markDirty();
}

void LMeshDisplayNode::setPosition(const LVec3& position) {
    if (node_ && assign(node_->position, position)) node_->markDirty();
}

void LMeshDisplayNode::setVisible(bool visible) {
    if (node_) node_->setVisible(visible);
}

void LMeshDisplayNode::setBlend(std::uint32_t blendMode, const LColour& colour) {
    if (!node_) return;
    node_->setBlendMode(blendMode == 0 ? kImageBlendMode : int(blendMode), 0);
    node_->setColor(colour.r, colour.g, colour.b, colour.a);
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

void LMeshDisplayNode::showRoundShadow() {
    // The round shadow's effect texture belongs to the effects; until they exist the node
    // stays empty and draws nothing.
}

std::unique_ptr<LDisplayNode> LStageObjectPresentation::createMeshNode() {
    if (!parent_) return nullptr;
    return std::make_unique<LMeshDisplayNode>(*parent_);
}

std::unique_ptr<LDisplayNode> LStageObjectPresentation::createShadowNode() {
    return createMeshNode();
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

void LStageObjectPresentation::spawnSwordImpact(const LVec3& at, float size) {
    reportNotBuilt("LStageObjectPresentation::spawnSwordImpact (effects)");
}

void LStageObjectPresentation::spawnGuardHit(const LVec3& at, bool facingLeft) {
    reportNotBuilt("LStageObjectPresentation::spawnGuardHit (effects)");
}

void LStageObjectPresentation::spawnHitEffect(int attribute, int strength, const LVec3& at,
                                              float size) {
    reportNotBuilt("LStageObjectPresentation::spawnHitEffect (effects)");
}

void LStageObjectPresentation::spawnMagicCircle(const LDisplay& owner, const LVec3& offset,
                                                float startSize, float endSize, std::uint32_t rgba,
                                                int lifetime, bool spinning) {
    reportNotBuilt("LStageObjectPresentation::spawnMagicCircle (effects)");
}
