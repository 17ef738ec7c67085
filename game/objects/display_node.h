// The drawing side of displayed game objects, seen from the objects: a scene node per object
// (and one for its shadow) and the sounds a frame asks for. The application installs a
// presentation that makes mesh nodes under the scene root and plays cues through the game's
// sound interface; without one objects keep no nodes and play nothing, which is how they run
// on a peer without a window and in the tests. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/memory/ref_counted.h"
#include "game/objects/vec3.h"

class LAnimePlayer;
class RTexture;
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
    // An effect's sprite: a one-faced quad width x height (world units) whose centre sits at
    // (originX, originY) from the node's origin, showing the whole texture.
    virtual void showSprite(const RRef<RTexture>& texture, float width, float height, float originX,
                            float originY) {}
    // An effect's own mesh: quads given by four corners each (world units: bottom-left,
    // top-right, top-left, bottom-right), each showing the whole texture.
    virtual void showQuads(const RRef<RTexture>& texture, const LVec3 (*corners)[4], int count) {}
};

class LObjectPresentation {
public:
    virtual ~LObjectPresentation() = default;
    // A mesh node under the scene root (null: the object is not drawn).
    virtual std::unique_ptr<LDisplayNode> createMeshNode() { return nullptr; }
    // A shadow node beside it (null: no shadow).
    virtual std::unique_ptr<LDisplayNode> createShadowNode() { return nullptr; }
    // Cue kind 0 plays a sound effect, kind 2 a voice of the object's type tagged with its handle.
    virtual void playFrameSoundCue(const LDisplay& object, int kind, int id) {}
    virtual void playSoundEffect(int id) {}
    // Stops a sound effect an effect started, fading out briefly.
    virtual void stopSoundEffect(int id) {}
};

// The installed presentation, or one that draws and plays nothing (never null).
LObjectPresentation& objectPresentation();
void setObjectPresentation(LObjectPresentation* presentation);
