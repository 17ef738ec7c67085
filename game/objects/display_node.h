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
    // How the colour meets the image: 0 the image alone (the colour unused, as every node
    // starts), 2 the colour's red, green and blue added and its alpha multiplied (a fading body
    // whitens as it clears), 4 the colour multiplied.
    virtual void setColourMode(std::uint32_t mode) = 0;
    // The draw-mode word of effects and shots: 0 the image, 1 the image flat-shaded, 7 nothing;
    // 4 (what nearly every effect names), 2, 3, 5 and 6 name the scene's debugging views over or
    // in place of the image, which the game never shows: they draw the image as 0 does (6,
    // bounds alone, nothing). Only the low three bits count.
    virtual void setDrawMode(std::uint32_t mode) = 0;
    // The player's current texture and part mesh (opaque default alpha when the material has none).
    virtual void showPlayerImage(const LAnimePlayer& player) = 0;
    // The mesh and texture the body node shows now (a silhouette shadow).
    virtual void copyImageOf(const LDisplayNode& body) = 0;
    // The shared quad with the round shadow's effect texture.
    virtual void showRoundShadow() = 0;
    // An effect's sprite: a one-faced quad width x height (world units) whose centre sits at
    // (originX, originY) from the node's origin, showing the whole texture.
    virtual void showSprite(const RRef<RTexture>& texture, float width, float height, float originX,
                            float originY) = 0;
    // An effect's own mesh: quads given by four corners each (world units: bottom-left,
    // top-right, top-left, bottom-right), each showing the whole texture.
    virtual void showQuads(const RRef<RTexture>& texture, const LVec3 (*corners)[4], int count) = 0;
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
    // Stops a sound effect an effect started, fading out briefly.
    virtual void stopSoundEffect(int id) = 0;
};

// Draws and plays nothing: objects on a peer without a window, and in tests that look at neither
// pictures nor sounds.
class LNoPresentation : public LObjectPresentation {
public:
    std::unique_ptr<LDisplayNode> createMeshNode() override { return nullptr; }
    std::unique_ptr<LDisplayNode> createShadowNode() override { return nullptr; }
    void playFrameSoundCue(const LDisplay& object, int kind, int id) override {}
    void playSoundEffect(int id) override {}
    void stopSoundEffect(int id) override {}
};

// The installed presentation, or LNoPresentation (never null).
LObjectPresentation& objectPresentation();
// The installed presentation, or null (objectPresentation() then answers a silent one).
LObjectPresentation* installedObjectPresentation();
void setObjectPresentation(LObjectPresentation* presentation);
