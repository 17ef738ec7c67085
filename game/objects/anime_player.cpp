#include "game/objects/anime_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/objects/frame_boxes.h"
#include "game/objects/stage_world.h"

namespace {

LFrameInfo gSpareInfo;

// Steps beyond this are treated as no step (no animation has that many frames).
constexpr float kLargestStep = 65536;

LVec3 times(const LVec3& a, const LVec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

}  // namespace

void LAnimePlayer::reset() {
    animId_ = kNoAnimation;
    frame_ = 0;
    ended_ = false;
    frameRect = {0, 240, 0, 160};
    hold = false;
    speedSection_ = false;
    sectionEnd_ = 0xFFFF;
    speedFactor = 1.0f;
    time_ = 0;
    boxAnim_ = 0;
    trackCount_ = 0;
    tracks_ = {};
    lastBoxFrame_ = -1;
}

void LAnimePlayer::release() {
    source_ = nullptr;
    rboxBytes_ = nullptr;
    rboxFile_.reset();
    boxAnim_ = 0;
    trackCount_ = 0;
    tracks_ = {};
    slotFrame_ = {kNoFrameId, kNoFrameId};
    requested_ = kNoFrameId;
    lastFrameRecord_ = kNoFrameId;
    lastTintIndex_ = lastTintKind_ = -1;
}

bool LAnimePlayer::bind(RRef<LAnimeSource> rani, RRef<RMemBlock> rbox) {
    release();
    sharedMode_ = false;
    source_ = std::move(rani);
    front_ = 0;
    back_ = 1;
    // The next evaluation looks its animation up in the new file.
    animId_ = kNoAnimation;
    if (!rbox) return true;
    std::optional<RboxFile> file = RboxFile::open(rbox->bytes());
    if (!file) return false;
    rboxBytes_ = std::move(rbox);
    rboxFile_ = file;
    return true;
}

void LAnimePlayer::initQuad(RRef<LAnimeSource> animeSets) {
    release();
    sharedMode_ = true;
    animId_ = kNoAnimation;
    source_ = std::move(animeSets);
}

int LAnimePlayer::frameCount() const {
    return source_ && animId_ != kNoAnimation ? std::max(0, source_->frameCount(animId_)) : 0;
}

bool LAnimePlayer::isLooping() const {
    return source_ && animId_ != kNoAnimation && source_->isLooping(animId_);
}

int evalAnimation(LAnimePlayer& player, std::uint16_t animId, std::uint16_t flags,
                  const LVec3& scale, float speed, bool dropRehit, LFrameInfo* info) {
    return player.evaluate(animId, flags, scale, speed, dropRehit, info);
}

int LAnimePlayer::evaluate(std::uint16_t animId, std::uint16_t flags, const LVec3& scale,
                           float speed, bool dropRehit, LFrameInfo* info) {
    LFrameInfo& out = info ? *info : gSpareInfo;
    clearFrameBoxLists();
    out = {};
    if (!source_ || (!sharedMode_ && !source_->hasFrameTable())) {
        // No animation counts as finished, with or without a source (sprite effects have none).
        if (animId == kNoAnimation) out.animFinished = 1;
        return frame_;
    }

    const std::uint16_t oldId = animId_;
    animId_ = animId;
    flags_ = flags;
    const int count = frameCount();
    float step = speed * (speedSection_ ? speedFactor : 1.0f) + time_;
    if (!(std::fabs(step) < kLargestStep)) step = 0;
    const int whole = int(step);
    time_ = step - float(whole);
    if (animId != oldId) startAnimation(animId);
    if (animId == kNoAnimation || count == 0) {
        out.animFinished = 1;
        return frame_;
    }
    if (!hold) advance(whole, count, out);
    // A finished animation moved on by less than a frame stays finished: at a slow time rate the
    // action that waits for the end may run only on the steps that do not advance a frame.
    if (!hold && whole == 0 && step > 0 && ended_) out.animFinished = 1;
    if (frame_ >= sectionEnd_) {
        speedSection_ = false;
        sectionEnd_ = 0xFFFF;
    }
    if (boxAnim_) {
        const int keyBefore = firstAttackTrackKey();
        bringKeysUpTo(frame_);
        const bool keyChanged = firstAttackTrackKey() != keyBefore;
        bool rehit = false;
        readTracks(flags, scale, out, rehit);
        if (dropRehit) rehit = false;
        FrameBoxLists& boxes = stageWorld().frameBoxes;
        boxes.attack[kAttackNewByte] = boxes.attackOn && (keyChanged || rehit) ? 1 : 0;
    }
    out.frameIndex = out.frameIndex2 = std::uint16_t(frame_);
    return frame_;
}

void LAnimePlayer::holdFrame(std::uint16_t animId, int frame) {
    animId_ = animId;
    startAnimation(animId);
    const int count = frameCount();
    frame_ = count > 0 ? std::clamp(frame, 0, count - 1) : 0;
    hold = true;
}

void LAnimePlayer::startAnimation(std::uint16_t animId) {
    frame_ = 0;
    ended_ = false;
    hold = false;
    speedSection_ = false;
    time_ = 0;
    sectionEnd_ = 0xFFFF;
    boxAnim_ = rboxFile_ && animId != kNoAnimation ? rboxFile_->findAnimation(animId) : 0;
    trackCount_ = 0;
    tracks_ = {};
    lastBoxFrame_ = -1;
    if (!boxAnim_) return;
    trackCount_ = rboxFile_->trackCount(boxAnim_);
    for (int i = 0; i < trackCount_; ++i)
        tracks_[i].record = rboxFile_->trackRecord(rboxFile_->trackIndex(boxAnim_, i));
}

void LAnimePlayer::advance(int steps, int count, LFrameInfo& info) {
    if (steps <= 0) return;
    if (frame_ + steps < count) {
        frame_ += steps;
        return;
    }
    info.animFinished = 1;
    ended_ = !isLooping();
    frame_ = ended_ ? count - 1 : (frame_ + steps) % count;
}

void LAnimePlayer::bringKeysUpTo(int frame) {
    frame = std::min(frame, int(rboxFile_->boxFrameCount(boxAnim_)) - 1);
    if (frame == lastBoxFrame_) return;
    if (lastBoxFrame_ < 0 || frame < lastBoxFrame_) {
        for (TrackState& track : tracks_) track.key = track.start = 0;
    }
    for (int i = 0; i < trackCount_; ++i) walkKeys(tracks_[i], frame);
    lastBoxFrame_ = frame;
}

// Keys of duration 0 are passed over; the last key lasts for ever.
void LAnimePlayer::walkKeys(TrackState& track, int frame) const {
    if (!track.record) return;
    const int keys = rboxFile_->keyCount(track.record);
    while (track.key + 1 < keys) {
        const std::uint32_t entry =
            rboxFile_->entryRecord(rboxFile_->keyEntry(track.record, track.key));
        const int duration = entry ? rboxFile_->entryDuration(entry) & ~kRboxNoBoxesBit : 0;
        if (frame - track.start < duration) break;
        track.start += duration;
        ++track.key;
    }
}

int LAnimePlayer::firstAttackTrackKey() const {
    for (int i = 0; i < trackCount_; ++i) {
        const TrackState& track = tracks_[i];
        if (track.record && rboxFile_->trackKind(track.record) == kRboxAttackBoxes)
            return track.key;
    }
    return -1;
}

void LAnimePlayer::readTracks(std::uint16_t flags, const LVec3& scale, LFrameInfo& info,
                              bool& rehit) {
    LVec3 boxScale = scale;
    if (flags & kAnimMirrorX) boxScale.x = -boxScale.x;
    if (flags & kAnimMirrorY) boxScale.y = -boxScale.y;
    for (int i = 0; i < trackCount_; ++i) {
        const TrackState& track = tracks_[i];
        if (!track.record || track.key < 0 || track.key >= rboxFile_->keyCount(track.record))
            continue;
        const std::uint32_t entry =
            rboxFile_->entryRecord(rboxFile_->keyEntry(track.record, track.key));
        if (!entry || (rboxFile_->entryDuration(entry) & kRboxNoBoxesBit)) continue;
        const std::uint8_t kind = rboxFile_->trackKind(track.record);
        if (kind > kRboxEvent) continue;
        applyKey(kind, rboxFile_->entryPayload(entry), boxScale, scale, info, rehit);
    }
}

void LAnimePlayer::applyKey(std::uint8_t kind, std::uint32_t payload, const LVec3& boxScale,
                            const LVec3& scale, LFrameInfo& info, bool& rehit) {
    const RboxFile& file = *rboxFile_;
    if (kind == kRboxAnchor) {
        LVec3 point;
        // Unmirrored: the character's think step turns the anchor by its facing.
        if (file.point(file.u16(payload), point)) {
            info.anchorX = point.x * scale.x;
            info.anchorY = point.y * scale.y;
        }
    } else if (kind >= kRboxAttackBoxes && kind <= kRboxItemArea) {
        FrameBoxList& list = stageWorld().frameBoxes.list(kind);
        const int count = std::min<int>(file.u16(payload), kRboxMaxBoxesPerKey);
        list.count = 0;
        for (int i = 0; i < count; ++i) {
            RboxBox box;
            if (!file.box(file.u16(payload + 2 + 2 * i), box)) continue;
            list.boxes[list.count++] = {times(box.centre, boxScale), times(box.half, scale)};
        }
    } else if (kind == kRboxEvent) {
        const std::uint32_t data = payload + 2;
        FrameBoxLists& boxes = stageWorld().frameBoxes;
        switch (file.u8(payload)) {
            case kRboxEventAttack:
                for (int i = 0; i < kRboxAttackRecordSize; ++i) boxes.attack[i] = file.u8(data + i);
                boxes.attackOn = boxes.attack[kAttackNewByte] != 0;
                break;
            case kRboxEventPermission:
                info.permission = file.u8(data);
                break;
            case kRboxEventSoundCue:
                info.soundCueKind = file.u16(data);
                info.soundCueId = file.u16(data + 2);
                break;
            case kRboxEventRehit:
                rehit = true;
                break;
            case kRboxEventSpeedEnd:
                speedSection_ = true;
                sectionEnd_ = file.u16(data);
                break;
            default:
                break;
        }
    }
}

bool LAnimePlayer::updateFrame() {
    if (!source_ || animId_ == kNoAnimation) return false;
    if (!sharedMode_) return updateRaniFrame();
    const std::uint16_t record = source_->frameId(animId_, frame_, 0);
    if (record == lastFrameRecord_ || record == kNoFrameId) return false;
    if (!source_->loadImage(0, record, palette_)) return false;
    lastFrameRecord_ = record;
    return true;
}

bool LAnimePlayer::applyTint() {
    const int index = tintIndexOf(flags_), kind = tintKindOf(flags_);
    if (index == lastTintIndex_ && kind == lastTintKind_) return false;
    source_->copyPalette(index, palette_);
    applyPaletteTint(palette_, kind);
    lastTintIndex_ = index;
    lastTintKind_ = kind;
    return true;
}

bool LAnimePlayer::updateRaniFrame() {
    const bool tintChanged = applyTint();
    const std::uint16_t id = source_->frameId(animId_, frame_, variant);
    if (id == kNoFrameId) return false;
    if (!source_->isStreaming()) {
        if (id == slotFrame_[front_] && !tintChanged) return false;
        if (!source_->loadImage(front_, id, palette_)) return false;
        slotFrame_[front_] = id;
        return true;
    }
    if (slotFrame_[back_] != id) {
        if (id == slotFrame_[front_] && !tintChanged) return false;
        if (requested_ != id) {
            // The back texture is overwritten from here on, whichever image lands in it.
            slotFrame_[back_] = kNoFrameId;
            source_->requestImage(back_, id, palette_);
            requested_ = id;
        }
        if (source_->pollImage() != id) return false;
        slotFrame_[back_] = id;
        requested_ = kNoFrameId;
    }
    std::swap(front_, back_);
    return true;
}
