// The animation player's image source over a character's rani loader: frame ids, loop flags and
// palettes come from the loader's file, and images go into this source's own slot textures and
// part meshes (one pair for whole-file data, a second for streaming data, so the shown image
// stays while the next one is read). One source per player; several may share a loader, and a
// streaming loader serves their requests one at a time. Main thread only.
//
//   bindRaniAnimation(object.animePlayer, app.getCharaResource(...), app.getCharaBoxResource(...));
#pragma once

#include <array>
#include <cstdint>

#include "engine/graphics/rani_loader.h"
#include "engine/graphics/rbox_loader.h"
#include "engine/scene/mesh.h"
#include "game/objects/anime_player.h"
#include "game/objects/anime_source.h"

class LRaniAnimeSource final : public LAnimeSource {
public:
    // Makes the first texture and part mesh now when the loader holds its file (a loader still
    // loading gets them at its first image).
    explicit LRaniAnimeSource(RRef<RRaniLoader4444> rani);

    const RRef<RRaniLoader4444>& loader() const { return rani_; }

    bool hasFrameTable() const override;
    int frameCount(std::uint16_t animId) const override;
    bool isLooping(std::uint16_t animId) const override;
    bool isStreaming() const override;
    bool copyPalette(int index, LPalette4444& out) const override;
    std::uint16_t frameId(std::uint16_t animId, int frame, std::uint16_t variant) const override;
    bool loadImage(int slot, std::uint16_t frameId, const LPalette4444& palette) override;
    void requestImage(int slot, std::uint16_t frameId, const LPalette4444& palette) override;
    std::uint16_t pollImage() override;
    RTexture* slotTexture(int slot) const override;
    RMesh* slotMesh(int slot) const override;

protected:
    // Finishes a request still reading into one of the slots.
    ~LRaniAnimeSource() override;

private:
    struct Slot {
        RRef<RTexture> texture;
        RRef<RMesh> mesh;
    };
    struct Request {
        int slot = -1;  // -1: none
        std::uint16_t frame = kNoFrameId;
        LPalette4444 palette{};
    };

    bool readySlot(int slot);
    bool startWanted();
    std::uint16_t finishStarted();

    RRef<RRaniLoader4444> rani_;
    std::array<Slot, 2> slots_;
    Request wanted_;   // asked for by the player, not yet arrived
    Request started_;  // handed to the loader
};

// Binds a rani animation to a player through a new source, with the frame boxes of rbox when
// given and loaded. False when there is no loader, or the frame-box file is damaged (the
// animation is bound without boxes then).
bool bindRaniAnimation(LAnimePlayer& player, RRef<RRaniLoader4444> rani,
                       const RRboxLoader* rbox = nullptr);
