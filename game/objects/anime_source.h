// What the animation player needs of the images it shows: a rani animation (a character's, with
// a palette, loaded whole or streamed) or a shared anime set on a unit quad. An adapter over the
// engine's animation data implements it and owns the textures and part meshes of the player's
// two image slots; the player only decides which frame goes into which slot. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/memory/ref_counted.h"
#include "game/objects/palette_tint.h"

class RMesh;
class RTexture;

inline constexpr std::uint16_t kNoFrameId = 0xFFFF;

class LAnimeSource : public RRefCounted {
public:
    // False while the data has no frame table (nothing can be evaluated).
    virtual bool hasFrameTable() const = 0;
    // Frames of an animation (0 when it has none) and whether it loops.
    virtual int frameCount(std::uint16_t animId) const = 0;
    virtual bool isLooping(std::uint16_t animId) const = 0;
    // Streaming data brings images in asynchronously and uses both slots.
    virtual bool isStreaming() const { return false; }
    // Copies palette index into out; false when there is no such palette.
    virtual bool copyPalette(int index, LPalette4444& out) const { return false; }
    // The image of a frame of an animation in a variant, or kNoFrameId.
    virtual std::uint16_t frameId(std::uint16_t animId, int frame, std::uint16_t variant) const = 0;
    // Puts an image into a slot's texture and rebuilds its part mesh now; false keeps the old
    // image.
    virtual bool loadImage(int slot, std::uint16_t frameId, const LPalette4444& palette) = 0;
    // Streaming: starts bringing an image into a slot.
    virtual void requestImage(int slot, std::uint16_t frameId, const LPalette4444& palette) {}
    // Streaming: the image of the outstanding request once it has arrived, else kNoFrameId.
    virtual std::uint16_t pollImage() { return kNoFrameId; }
    // What a slot shows, for the object's node: its texture and part mesh (null when none).
    // Borrowed while the source lives.
    virtual RTexture* slotTexture(int slot) const { return nullptr; }
    virtual RMesh* slotMesh(int slot) const { return nullptr; }
};
