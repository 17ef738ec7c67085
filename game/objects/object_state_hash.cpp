// What each object class adds to the world's state hash. A field a step writes and a later step
// reads belongs here; a field left out lets two peers drift apart unseen. Scene nodes, the
// animation player's image slots and tint, shadows (found only where a node is shown) and
// callback or table addresses (which differ between processes) stay out.
#include <type_traits>

#include "game/objects/anime_player.h"
#include "game/objects/character.h"
#include "game/objects/game_object.h"
#include "game/objects/object_classes.h"
#include "game/objects/state_hasher.h"

namespace object_state_hash {

// Integers of any width and sign as their unsigned bits; floats by their bits.
template <class T>
void put(LStateHasher& h, T value) {
    // bool needs its own branch because std::make_unsigned_t does not accept it.
    if constexpr (std::is_same_v<T, bool>) {
        h.add(std::uint64_t(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        h.add(float(value));
    } else if constexpr (std::is_enum_v<T>) {
        put(h, std::underlying_type_t<T>(value));
    } else {
        // Made unsigned at its own width before widening, so no sign bits spread: a 16-bit -1 goes
        // in as 0xFFFF, not as 64 set bits.
        h.add(std::uint64_t(std::make_unsigned_t<T>(value)));
    }
}

// The comma fold runs from left to right, so the hasher gets the values in argument order, and
// peers must share that order. Class types such as LVec3 fit none of put's branches and are passed
// to h.add directly.
template <class... T>
void putAll(LStateHasher& h, T... values) {
    (put(h, values), ...);
}

// The length is not added: N is fixed at compile time and so is the same for every object of a
// class.
template <class T, std::size_t N>
void putArray(LStateHasher& h, const std::array<T, N>& values) {
    for (const T& v : values) put(h, v);
}

void putHit(LStateHasher& h, const LReceivedHit& r) {
    h.add(r.pushDir);
    putAll(h, r.clashPartner, r.guardMet, r.guardedFrom, r.hitTarget, r.hitBy, r.pushPartner);
    h.add(r.sourceCentre);
    h.add(r.hitPoint);
    putAll(h, r.force, r.redSum, r.realSum, r.stepWord, r.duration, r.reactionKind, r.chipFlag,
           r.statusKind, r.attribute, r.contactBits);
}

void putStats(LStateHasher& h, const StatBlock& s) {
    putAll(h, s.affinity, s.cls);
    putArray(h, s.stats);
}

void putAi(LStateHasher& h, const LAiBlock& a) {
    putAll(h, a.aiTarget, a.aggressiveness, a.aiPause);
    h.add(a.homePoint);
    putAll(h, a.rangeX, a.rangeY, a.rangeZ, a.searchAngle, a.searchDistance);
    h.add(a.goalPoint);
    putAll(h, a.modeTimer, a.modeAge, a.guardTimer, a.thinkCooldown, a.aiMode, a.aiStep,
           a.guardChance, a.aiFlags);
}

void putWork(LStateHasher& h, const LActionWork& w, const LTypeWork& t) {
    putAll(h, w.word, w.word2, w.float1, w.float2, w.count, w.side, w.pose);
    putArray(h, t.airCounters);
    put(h, t.airTypeByte);
    putArray(h, t.handles);
    putArray(h, t.bytes);
}

}  // namespace object_state_hash

using object_state_hash::put;
using object_state_hash::putAll;
using object_state_hash::putArray;

void LAnimePlayer::hashState(LStateHasher& h) const {
    putAll(h, animId_, frame_, ended_, flags_, speedSection_, sectionEnd_, time_, boxAnim_,
           trackCount_, lastBoxFrame_, variant, hold, speedFactor);
    putArray(h, frameRect);
    // The loop does not stop at trackCount_, so whatever an entry past that count still holds is
    // hashed too.
    for (const TrackState& t : tracks_) putAll(h, t.record, t.key, t.start);
}

// The root of the chain: each derived hashState calls its base first, so these values lead every
// object's data. kind() is virtual and gives the leaf's kind, which tells an LShot2 from an LShot
// and an LEffect2 from an LEffect, as those two add no hashState of their own.
void LObject::hashState(LStateHasher& h) const {
    putAll(h, handle, owner, kind(), frameCounter, state, objectFlags, dead);
    // Whether plain char is signed depends on the platform; put makes it unsigned first, so equal
    // names hash alike everywhere.
    for (char c : name) put(h, c);
}

void LMove::hashState(LStateHasher& h) const {
    // The qualified call bypasses virtual dispatch. A plain hashState(h) would land in the leaf's
    // override again and recurse without end.
    LObject::hashState(h);
    // The list holds pointers only to avoid copying the vectors; the loop adds what they point to,
    // never the addresses, which would differ between peers.
    for (const LVec3* v : {&position, &velocity, &knockBackDir, &spareVector, &bodyOffset,
                           &driftVelocity, &extraVelocity, &previousPosition})
        h.add(*v);
    putAll(h, spareByte, contactFlags, moveFlags);
}

void LDisplay::hashState(LStateHasher& h) const {
    LMove::hashState(h);
    animePlayer.hashState(h);
    putAll(h, frameInfo.permission, frameInfo.animFinished, frameInfo.anchorX, frameInfo.anchorY,
           frameInfo.frameIndex, frameInfo.frameIndex2, frameInfo.soundCueKind,
           frameInfo.soundCueId);
    putAll(h, animSpeed, typeId, animId, animFlags, prevAnimId);
    h.add(scale);
    h.add(rotation);
    putAll(h, drawOffsetX1, drawOffsetX2, drawOffsetY);
}

void LHit::hashState(LStateHasher& h) const {
    LDisplay::hashState(h);
    // Every record and every history set goes in, with no test of whether it is in use, so stale
    // contents must match between peers as well.
    for (const LReceivedHit& r : records) object_state_hash::putHit(h, r);
    for (const auto& set : hitHistory) putArray(h, set);
    putAll(h, hitShake, hitShakeStep, recoilX, team, currentTeam, hitStop, lowerHp, hp, mp, maxHp,
           maxMp, hitsDealt, hitsTaken, guardState, boxKinds, slayerBits, objectClass, keepBody,
           lockOnTarget);
}

void LCharacter::hashState(LStateHasher& h) const {
    LHit::hashState(h);
    putAll(h, companion, scriptMarker, skillAura);
    object_state_hash::putWork(h, work, typeWork);
    putAll(h, connectLatch, actionSerial, seenActionFrame, seenAnimFrame, gravity, knockFactor,
           bodyVolume, actionFrame, statusTick, lifeCounter, actionTicks, level);
    putAll(h, burnTimer, shockTimer, petrifyTimer, darknessTimer, poisonTimer, lastHp, actionNumber,
           heldOverride, pressedOverride, timeScale, timeAccumulator, fadeRate);
    // The peer-mark bits shrink to one flag: whether any is set counts, but not which. Two peers
    // holding different marks therefore still agree, while the remaining bits of stageKinds are
    // hashed as they are.
    const bool player = (stageKinds & kStageKindsPeerMarks) != 0;
    putAll(h, controller, actionPhase, colourSet, comboStep, charaFlags, statusGuards,
           std::uint8_t(stageKinds & ~kStageKindsPeerMarks), player, stageCountFlags, playerSlot,
           dropCode, selector, laneIndex, laneFramesBack, laneFramesFront, evadeFactorX,
           evadeFactorY);
    putArray(h, equipment);
    putAll(h, tapFrame, reviveTimer, reviveCount, modifierKind, modifierTimer, lockMarker);
    putArray(h, lockers);
    putAll(h, skillTimer, skillActive, skillFlags, hitCount, hitCountShown, guardGauge);
    // Both blocks are added, so a difference in either shows even while the other agrees.
    object_state_hash::putStats(h, stats);
    object_state_hash::putStats(h, baseStats);
    putAll(h, pad.held, pad.pressed, pad.released);
    for (const CommandRecord& r : commands) putAll(h, r.step, r.frames, r.done);
    // Added without looking at the controller, so the block must also match for characters that a
    // player steers.
    object_state_hash::putAi(h, ai);
}

void LShot::hashState(LStateHasher& h) const {
    LHit::hashState(h);
    putAll(h, target, topSpeed, range, speed, pitch, yaw, sideSpeed);
    h.add(homingPoint);
    putArray(h, spare);
    putAll(h, orbitAngle, orbitRadius, hitRadius, savedAnimSpeed, trailCounter, framesAlive, damage,
           phase, directionFlag, endedThisStep);
}

// An item's fall acceleration (knockBackDir) and icon lift (drawOffsetY) are already in through
// LMove and LDisplay, so they are not repeated here.
void LItem::hashState(LStateHasher& h) const {
    LHit::hashState(h);
    h.add(arcVelocity);
    putAll(h, age, size, flightMode, itemId);
}

void LEffect::hashState(LStateHasher& h) const {
    LDisplay::hashState(h);
    h.add(acceleration);
    h.add(ownerOffset);
    // The words are hashed raw, whatever the update callback reads them as. A float 1.0 goes in as
    // 0x3F800000, and 0.0 and -0.0 count as different.
    putArray(h, values);
    putAll(h, shadowSize, lifetime, soundId);
}
