// The drawing and sound side of stage objects: every displayed object gets a mesh node under the
// world node (and one for its shadow) that shows its animation player's image, and the objects'
// sound effects and frame sound cues play through the game's sound. The hit effects and magic
// circles come with the effects, which are not built yet: they report themselves through
// reportNotBuilt. Installed by the stage wiring while a window and its world exist; objects made
// without it keep no nodes. Main thread only.
//
//   LStageObjectPresentation presentation(app.world(), app.services().sound);
//   setObjectPresentation(&presentation);
#pragma once

#include <memory>

#include "engine/core/memory/ref_counted.h"
#include "engine/scene/mesh_node.h"
#include "game/objects/display_node.h"

class LGameSound;
class RNode;

// A display node over one engine mesh node, which hangs under parent until this is destroyed.
class LMeshDisplayNode final : public LDisplayNode {
public:
    explicit LMeshDisplayNode(RNode& parent);
    ~LMeshDisplayNode() override;

    void setTransform(const LVec3& position, const LVec3& rotation, const LVec3& scale) override;
    void setPosition(const LVec3& position) override;
    void setVisible(bool visible) override;
    void setBlend(std::uint32_t blendMode, const LColour& colour) override;
    void showPlayerImage(const LAnimePlayer& player) override;
    void copyImageOf(const LDisplayNode& body) override;
    void showRoundShadow() override;

    RMeshNode& node() const { return *node_; }

private:
    RRef<RMeshNode> node_;
};

class LStageObjectPresentation final : public LObjectPresentation {
public:
    // parent: the node the objects' nodes hang under (the world node); it must outlive them.
    // sound: borrowed while installed; null plays nothing.
    LStageObjectPresentation(RNode* parent, LGameSound* sound) : parent_(parent), sound_(sound) {}

    std::unique_ptr<LDisplayNode> createMeshNode() override;
    std::unique_ptr<LDisplayNode> createShadowNode() override;
    // Cue id 0 plays nothing; kind 0 the sound effect of the id; kind 2 voice kind id of the
    // character's type (its voice row), tagged with the character's handle; other kinds nothing.
    void playFrameSoundCue(const LDisplay& object, int kind, int id) override;
    void playSoundEffect(int id) override;
    void spawnSwordImpact(const LVec3& at, float size) override;
    void spawnGuardHit(const LVec3& at, bool facingLeft) override;
    void spawnHitEffect(int attribute, int strength, const LVec3& at, float size) override;
    void spawnMagicCircle(const LDisplay& owner, const LVec3& offset, float startSize,
                          float endSize, std::uint32_t rgba, int lifetime, bool spinning) override;

private:
    RNode* parent_;
    LGameSound* sound_;
};
