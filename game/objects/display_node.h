// The drawing side of displayed game objects, seen from the objects: a scene node per object
// (and one for its shadow) and the sounds a frame asks for. The application installs a
// presentation that makes mesh nodes under the scene root and plays cues through the game's
// sound interface; without one objects keep no nodes and play nothing, which is how they run
// on a peer without a window and in the tests. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "game/objects/vec3.h"

class LAnimePlayer;
class LDisplay;

class LDisplayNode {
public:
    virtual ~LDisplayNode() = default;

    // The object's transform; the node marks itself dirty only when a value changes.
    virtual void setTransform(const LVec3& position, const LVec3& rotation, const LVec3& scale) = 0;
    virtual void setPosition(const LVec3& position) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setBlend(std::uint32_t blendMode, const LColour& colour) = 0;
    // The player's current texture and part mesh (opaque default alpha when the material has none).
    virtual void showPlayerImage(const LAnimePlayer& player) = 0;
    // The mesh and texture the body node shows now (a silhouette shadow).
    virtual void copyImageOf(const LDisplayNode& body) = 0;
    // The shared quad with the round shadow's effect texture.
    virtual void showRoundShadow() = 0;
};

class LObjectPresentation {
public:
    virtual ~LObjectPresentation() = default;
    // A mesh node under the scene root (null: the object is not drawn).
    virtual std::unique_ptr<LDisplayNode> createMeshNode() = 0;
    // A shadow node beside it (null: no shadow).
    virtual std::unique_ptr<LDisplayNode> createShadowNode() = 0;
    // Cue kind 0 plays a sound effect, kind 2 a voice of the object's type tagged with its handle.
    virtual void playFrameSoundCue(const LDisplay& object, int kind, int id) = 0;
    virtual void playSoundEffect(int id) = 0;

    // Hit effects at a point (world units; sizes in effect units).
    virtual void spawnSwordImpact(const LVec3& at, float size) = 0;
    virtual void spawnGuardHit(const LVec3& at, bool facingLeft) = 0;
    // Attribute 0 blow, 1 slash; strength 0-2.
    virtual void spawnHitEffect(int attribute, int strength, const LVec3& at, float size) = 0;
    // Two concentric magic circles around an object at an offset (world units), growing from
    // one size to another over their lifetime (steps), in an RGBA colour; spinning ones lie flat
    // and turn.
    virtual void spawnMagicCircle(const LDisplay& owner, const LVec3& offset, float startSize,
                                  float endSize, std::uint32_t rgba, int lifetime,
                                  bool spinning) = 0;
};

// Draws and plays nothing: objects on a peer without a window, and in tests that look at neither
// pictures nor sounds.
class LNoPresentation : public LObjectPresentation {
public:
    std::unique_ptr<LDisplayNode> createMeshNode() override { return nullptr; }
    std::unique_ptr<LDisplayNode> createShadowNode() override { return nullptr; }
    void playFrameSoundCue(const LDisplay& object, int kind, int id) override {}
    void playSoundEffect(int id) override {}
    void spawnSwordImpact(const LVec3& at, float size) override {}
    void spawnGuardHit(const LVec3& at, bool facingLeft) override {}
    void spawnHitEffect(int attribute, int strength, const LVec3& at, float size) override {}
    void spawnMagicCircle(const LDisplay& owner, const LVec3& offset, float startSize,
                          float endSize, std::uint32_t rgba, int lifetime, bool spinning) override {
    }
};

// The installed presentation, or LNoPresentation (never null).
LObjectPresentation& objectPresentation();
void setObjectPresentation(LObjectPresentation* presentation);
