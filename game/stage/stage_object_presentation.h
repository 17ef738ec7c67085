// The drawing and sound side of stage objects: every displayed object gets a mesh node under the
// world node (and one for its shadow) that shows its animation player's image, an effect's sprite
// or the round shadow's effect texture, and the objects' sound effects and frame sound cues play
// through the game's sound. Installed by the stage wiring while a window and its world exist;
// objects made without it keep no nodes. Main thread only.
//
//   LStageObjectPresentation presentation(app.world(), app.services().sound);
//   setObjectPresentation(&presentation);
#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "engine/core/memory/ref_counted.h"
#include "engine/scene/mesh_node.h"
#include "game/objects/display_node.h"

class LGameSound;
class RMesh;
class RNode;

// The one-faced plane meshes of effect sprites and round shadows, shared by every node that
// shows a plane of the same size and origin (they are never written after they are made).
class LPlaneMeshes : public RRefCounted {
public:
    RRef<RMesh> plane(float width, float height, float originX, float originY);

private:
    std::map<std::tuple<float, float, float, float>, RRef<RMesh>> planes_;
};

// A display node over one engine mesh node, which hangs under parent until this is destroyed.
// rise (world units) is added to every y the node is placed at: shadow nodes lie flat on the
// ground they are given, and drawn in the ground's own plane they would pass or fail the depth
// test pixel by pixel as rounding falls, so they are drawn a little above it.
class LMeshDisplayNode final : public LDisplayNode {
public:
    LMeshDisplayNode(RNode& parent, RRef<LPlaneMeshes> planes, float rise = 0);
    ~LMeshDisplayNode() override;

    void setTransform(const LVec3& position, const LVec3& rotation, const LVec3& scale) override;
    void setPosition(const LVec3& position) override;
    void setVisible(bool visible) override;
    // Blend mode 0 draws as the image blend below; the second index is 255, as for every game
    // object's node.
    void setBlend(std::uint32_t blendMode, const LColour& colour) override;
    // Modes other than 0, 2 and 4 draw the image alone.
    void setColourMode(std::uint32_t mode) override;
    void setDrawMode(std::uint32_t mode) override;
    void showPlayerImage(const LAnimePlayer& player) override;
    void copyImageOf(const LDisplayNode& body) override;
    void showRoundShadow() override;
    void showSprite(const RRef<RTexture>& texture, float width, float height, float originX,
                    float originY) override;
    void showQuads(const RRef<RTexture>& texture, const LVec3 (*corners)[4], int count) override;

    RMeshNode& node() const { return *node_; }

private:
    RRef<RMeshNode> node_;
    RRef<LPlaneMeshes> planes_;
    float rise_;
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
    void stopSoundEffect(int id) override;

private:
    RNode* parent_;
    LGameSound* sound_;
    RRef<LPlaneMeshes> planes_ = makeRef<LPlaneMeshes>();
};
