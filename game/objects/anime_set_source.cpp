/*
 * Shows the built-in anime sets by numbering their entries in one run across all sets. frameId
 * turns a set and frame into such a number, and loadImage turns the number back into its entry,
 * then points the quad at that entry's texture and rectangle. Both directions rest on the same
 * table of set starts, so they must keep agreeing on it.
 */
#include "game/objects/anime_set_source.h"

#include <array>

#include "game/anime/anime_sets.h"

namespace {

// Where each set's entries start in the numbering across all sets, and the total.
const std::array<std::uint32_t, kAnimeSetCount + 1>& firstEntries() {
    static const auto table = [] {
        // Running sum: sets of 3 and 5 entries give 0, 3, 8, so entry 4 is the second set's frame
        // 1.
        std::array<std::uint32_t, kAnimeSetCount + 1> t{};
        for (int i = 0; i < kAnimeSetCount; ++i) t[i + 1] = t[i] + kAnimeSetTable[i].frameCount;
        return t;
    }();
    return table;
}

const AnimeSetFrame* entryAt(std::uint16_t entry) {
    const auto& first = firstEntries();
    for (int set = 0; set < kAnimeSetCount; ++set) {
        // The first set ending above the entry owns it; an empty set starts where it ends and is
        // passed over.
        if (entry < first[set + 1]) return &kAnimeSetTable[set].frames[entry - first[set]];
    }
    return nullptr;
}

}  // namespace

LAnimeSetSource::LAnimeSetSource() : quad_(createPlaneMesh(1, 1.0f, 1.0f, 0.0f, 0.0f)) {}

int LAnimeSetSource::frameCount(std::uint16_t setId) const {
    if (setId >= kAnimeSetCount) return 0;
    const AnimeSetRow& set = kAnimeSetTable[setId];
    return set.stepDivisor ? set.frameCount * set.stepDivisor : set.frameCount;
}

bool LAnimeSetSource::isLooping(std::uint16_t setId) const {
    return setId < kAnimeSetCount && kAnimeSetTable[setId].loop != 0;
}

std::uint16_t LAnimeSetSource::frameId(std::uint16_t setId, int frame, std::uint16_t) const {
    if (frame < 0 || frame > 0xFFFF) return kNoFrameId;
    const AnimeSetFrame* shown = lookupAnimeFrame(setId, std::uint16_t(frame));
    if (!shown) return kNoFrameId;
    // The subtraction needs shown to point into this set's own frames array.
    const std::uint32_t entry =
        firstEntries()[setId] + std::uint32_t(shown - kAnimeSetTable[setId].frames);
    // An entry numbered 0xFFFF or above would read as kNoFrameId or wrap to another entry.
    return entry < kNoFrameId ? std::uint16_t(entry) : kNoFrameId;
}

bool LAnimeSetSource::loadImage(int, std::uint16_t entry, const LPalette4444&) {
    const AnimeSetFrame* shown = entryAt(entry);
    if (!shown) return false;
    LEffectTextureService* effects = effectTextureService();
    texture_ = shown->textureId != 0 && effects
                   ? effects->getEffectTexture(shown->textureId, false, 2)
                   : nullptr;
    // Still counts as loaded: the quad keeps its former rectangle and slotTexture answers null.
    if (!texture_ || !quad_) return true;
    const float aw = texture_->allocatedDisplayWidth(), ah = texture_->allocatedDisplayHeight();
    if (!(aw > 0 && ah > 0)) return true;
    const float w = shown->width ? shown->width : texture_->displayWidth();
    const float h = shown->height ? shown->height : texture_->displayHeight();
    const float x = shown->x, y = shown->y;
    // Texture coordinates divide by the allocated size, not the displayed one: 64 pixels from x 0
    // in a 128 wide allocation end at 0.5.
    quad_->fillPlane(w * kAnimeSetPixelScale, h * kAnimeSetPixelScale, 0, 0, x / aw, y / ah,
                     (x + w) / aw, (y + h) / ah, 1);
    quad_->computeBounds();
    return true;
}

RTexture* LAnimeSetSource::slotTexture(int slot) const {
    return slot == 0 ? texture_.get() : nullptr;
}

RMesh* LAnimeSetSource::slotMesh(int slot) const {
    return slot == 0 ? quad_.get() : nullptr;
}
