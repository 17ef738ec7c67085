#include "game/objects/rani_anime_source.h"

#include <utility>

#include "engine/scene/rani_part_mesh.h"

namespace {

bool validSlot(int slot) {
    return slot == 0 || slot == 1;
}

}  // namespace

LRaniAnimeSource::LRaniAnimeSource(RRef<RRaniLoader4444> rani) : rani_(std::move(rani)) {
    if (!rani_ || !rani_->isLoaded()) return;
    readySlot(0);
    if (rani_->isStreaming()) readySlot(1);
}

LRaniAnimeSource::~LRaniAnimeSource() {
    if (started_.slot < 0) return;
    const Slot& slot = slots_[started_.slot];
    if (!rani_->isRequestFor(slot.texture.get())) return;
    // The read writes into this source's texture: let it end, then give the loader back.
    rani_->waitImageRead();
    rani_->pollImageRequest(slot.texture, started_.palette);
}

bool LRaniAnimeSource::hasFrameTable() const {
    return rani_ && rani_->view().isValid();
}

int LRaniAnimeSource::frameCount(std::uint16_t animId) const {
    return hasFrameTable() ? rani_->view().stepCount(animId) : 0;
}

bool LRaniAnimeSource::isLooping(std::uint16_t animId) const {
    return hasFrameTable() && rani_->view().loops(animId);
}

bool LRaniAnimeSource::isStreaming() const {
    return rani_ && rani_->isStreaming();
}

bool LRaniAnimeSource::copyPalette(int index, LPalette4444& out) const {
    if (!hasFrameTable() || index < 0 || index > 0xFFFF) return false;
    std::uint8_t bytes[512];
    rani_->copyPalette(bytes, std::uint16_t(index));
    for (int i = 0; i < 256; ++i) out[i] = std::uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return true;
}

std::uint16_t LRaniAnimeSource::frameId(std::uint16_t animId, int frame,
                                        std::uint16_t variant) const {
    if (!hasFrameTable() || frame < 0 || frame > 0xFFFF) return kNoFrameId;
    // The player's variant 0xFFFF reads as -1: the step's third id in four-id animations.
    return rani_->view().frameId(animId, std::uint16_t(frame), std::int16_t(variant));
}

// A slot's texture and mesh exist and fit the loader's current file (a loader reused for
// another file may have another canvas or more part slots).
bool LRaniAnimeSource::readySlot(int slot) {
    if (!validSlot(slot) || !hasFrameTable()) return false;
    Slot& s = slots_[slot];
    if (rani_->isRequestFor(s.texture.get())) return true;  // a read is writing into it
    const RaniView& view = rani_->view();
    if (!s.texture || s.texture->usedWidth() != view.canvasWidth() ||
        s.texture->usedHeight() != view.canvasHeight())
        s.texture = rani_->createTexture();
    if (!s.mesh || s.mesh->vertexCount() < 4u * view.partSlots()) s.mesh = createPartMesh(*rani_);
    return s.texture && s.mesh;
}

bool LRaniAnimeSource::loadImage(int slot, std::uint16_t frameId, const LPalette4444& palette) {
    if (!readySlot(slot)) return false;
    Slot& s = slots_[slot];
    return rani_->loadImage(s.texture, frameId, palette) && buildPartMesh(*rani_, *s.mesh, frameId);
}

void LRaniAnimeSource::requestImage(int slot, std::uint16_t frameId, const LPalette4444& palette) {
    if (!validSlot(slot)) return;
    wanted_ = {slot, frameId, palette};
    if (started_.slot < 0) startWanted();
}

// Hands the wanted image to the loader unless another holder's request is still in flight.
bool LRaniAnimeSource::startWanted() {
    if (wanted_.slot < 0 || !isStreaming() || rani_->isImageRequestPending()) return false;
    if (!readySlot(wanted_.slot) ||
        !rani_->requestImage(slots_[wanted_.slot].texture, wanted_.frame)) {
        wanted_.slot = -1;  // an image that cannot be read: the old one stays
        return false;
    }
    started_ = wanted_;
    return true;
}

// The started frame once it has arrived; kNoFrameId while it is read or when it failed.
std::uint16_t LRaniAnimeSource::finishStarted() {
    Slot& s = slots_[started_.slot];
    std::uint16_t arrived = kNoFrameId;
    if (rani_->isRequestFor(s.texture.get())) {
        arrived = requestImageForMesh(*rani_, s.texture, *s.mesh, started_.palette);
        if (rani_->isRequestFor(s.texture.get())) return kNoFrameId;
    }
    if (wanted_.slot == started_.slot && wanted_.frame == started_.frame) wanted_.slot = -1;
    started_.slot = -1;
    return arrived;
}

std::uint16_t LRaniAnimeSource::pollImage() {
    if (started_.slot >= 0) {
        const std::uint16_t arrived = finishStarted();
        if (started_.slot >= 0 || wanted_.slot < 0) return arrived;
        // The player has moved on to another image while this one was read.
    }
    if (!startWanted()) return kNoFrameId;
    // Images in the leading part arrive at once.
    const std::uint16_t arrived = finishStarted();
    return started_.slot >= 0 ? kNoFrameId : arrived;
}

RTexture* LRaniAnimeSource::slotTexture(int slot) const {
    return validSlot(slot) ? slots_[slot].texture.get() : nullptr;
}

RMesh* LRaniAnimeSource::slotMesh(int slot) const {
    return validSlot(slot) ? slots_[slot].mesh.get() : nullptr;
}

bool bindRaniAnimation(LAnimePlayer& player, RRef<RRaniLoader4444> rani, const RRboxLoader* rbox) {
    if (!rani) return false;
    RRef<RMemBlock> boxes;
    if (rbox) boxes = rbox->block();
    return player.bind(makeRef<LRaniAnimeSource>(std::move(rani)), std::move(boxes));
}
