/*
 * Keeps the bookkeeping an object needs between hits: which targets each attack may still reach,
 * whom it touched, its points and its shake. A set history bit means "may still hit", so clearing
 * spends a hit and rearming fills every set with ones.
 */
#include "game/objects/hit_object.h"

#include <algorithm>

bool LHit::hitHistoryTest(int recordIndex, int slot) const {
    // Slot 70 is bit 6 of word 1.
    return (hitHistory[recordIndex & 3][slot >> 6] >> (slot & 63) & 1) != 0;
}

void LHit::hitHistoryClear(int recordIndex, int slot) {
    hitHistory[recordIndex & 3][slot >> 6] &= ~(std::uint64_t(1) << (slot & 63));
}

void LHit::rearmHitHistory() {
    for (auto& set : hitHistory) set.fill(~std::uint64_t(0));
}

void LHit::clearContactPartners() {
    for (LReceivedHit& r : records)
        r.clashPartner = r.guardMet = r.guardedFrom = r.hitTarget = r.hitBy = r.pushPartner = 0;
}

void LHit::setAllHp(std::int16_t v) {
    maxHp = hp = lowerHp = v;
}

void LHit::setAllMp(std::int16_t v) {
    maxMp = mp = v;
}

void LHit::setMaxHp(std::int16_t v) {
    maxHp = v;
    lowerHp = std::min(lowerHp, v);
}

void LHit::setMaxMp(std::int16_t v) {
    maxMp = v;
    mp = std::min(mp, v);
}

LHit* asHit(LObject* object) {
    return object && object->isKindOf(ObjectKind::Hit) ? static_cast<LHit*>(object) : nullptr;
}

// From 0.06 with step 0.02 the offset runs -0.04, 0.02, 0.
void stepHitShake(LHit& object) {
    object.hitShake = -object.hitShake;
    if (object.hitShake > 0)
        object.hitShake = std::max(0.0f, object.hitShake - object.hitShakeStep);
    else
        object.hitShake = std::min(0.0f, object.hitShake + object.hitShakeStep);
}
