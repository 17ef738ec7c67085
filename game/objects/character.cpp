/*
 * Holds the basic state changes of a character: start-up defaults, leaving the world, and health
 * and magic gains. Healing and damage meet at lowerHp, the floor that addHp keeps hp above and
 * that recoverRedHp raises no further than hp.
 */
#include "game/objects/character.h"

#include <algorithm>

#include "game/objects/character_services.h"

namespace {

void stageGround(LCharacter& c, float height, float halfWidth, int flag) {
    characterServices().groundCollision(c, height, halfWidth, flag);
}

}  // namespace

bool noCharaOp(LCharacter&) {
    return false;
}

LCharacter::LCharacter() : groundCallback(stageGround) {
    objectFlags |= kObjectTargetable;
    moveFlags |= 0x3;
    moveCallback = characterMove;
}

void LCharacter::onKill() {
    if (!dead) characterServices().leaveWorld(*this);
    LHit::onKill();
}

LCharacter* asCharacter(LObject* object) {
    return object && object->isKindOf(ObjectKind::Character) ? static_cast<LCharacter*>(object)
                                                             : nullptr;
}

void LCharacter::recoverRedHp(int n) {
    lowerHp = std::int16_t(std::min<int>(hp, lowerHp + n));
}

// A negative n is damage: with hp 50 and lowerHp 30, -40 stops at 30.
void LCharacter::addHp(int n) {
    hp = std::int16_t(std::max<int>(lowerHp, std::min<int>(maxHp, hp + n)));
}

void LCharacter::addMp(int n) {
    mp = std::int16_t(std::min<int>(maxMp, mp + n));
}
