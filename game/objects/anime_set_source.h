// The animation player's image source in shared mode: the built-in anime sets shown on a quad of
// the player's own, each entry cutting its rectangle out of an effect texture (through the
// installed effect texture service). One source per player. Main thread only.
//
//   object.animePlayer.initQuad(makeRef<LAnimeSetSource>());
//   object.animId = 4;  // anime set id
#pragma once

#include <cstdint>

#include "engine/graphics/texture.h"
#include "engine/scene/mesh.h"
#include "game/objects/anime_source.h"

// World units per pixel of an anime-set entry on the quad.
inline constexpr float kAnimeSetPixelScale = 0.02f;

class LAnimeSetSource final : public LAnimeSource {
public:
    // A one-by-one double-sided quad without texture.
    LAnimeSetSource();

    bool hasFrameTable() const override { return true; }
    // The set's entries times its step divisor (the entries when it is 0); its loop flag.
    int frameCount(std::uint16_t setId) const override;
    bool isLooping(std::uint16_t setId) const override;
    // The entry shown at a position, numbered across all sets; kNoFrameId past the set's end.
    std::uint16_t frameId(std::uint16_t setId, int frame, std::uint16_t variant) const override;
    // Puts the entry's effect texture and rectangle on the quad (no texture for id 0 or a
    // texture not in the cache). False for an unknown entry.
    bool loadImage(int slot, std::uint16_t entry, const LPalette4444& palette) override;
    RTexture* slotTexture(int slot) const override;
    RMesh* slotMesh(int slot) const override;

protected:
    ~LAnimeSetSource() override = default;

private:
    RRef<RMesh> quad_;
    RRef<RTexture> texture_;
};
