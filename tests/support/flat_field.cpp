/*
 * Holds characters to a floor and two walls, and turns each step's held keys into press and
 * release edges.
 */
#include "support/flat_field.h"

#include "game/actions/action_local.h"
#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/object_factory.h"

namespace {

constexpr float kWallX = 8;

void flatGround(LCharacter& c, float, float, int) {
    if (!(c.contactFlags & kContactCollision)) return;
    // Earlier ground and wall flags are dropped here, so contact must be found again on each call.
    // At x = 8 exactly no wall flag is set.
    std::uint8_t flags = c.contactFlags & kContactCollision;
    if (c.position.y <= 0) {
        c.position.y = 0;
        flags |= kContactOnGround;
    }
    if (c.position.x > kWallX) c.position.x = kWallX, flags |= kContactWall | kContactRightWall;
    if (c.position.x < -kWallX) c.position.x = -kWallX, flags |= kContactWall | kContactLeftWall;
    c.contactFlags = flags;
}

ObjectHandle bareMarker(LCharacter&, ObjectHandle) {
    return createObject(ObjectKind::Effect, nullptr, "LockOn Effect");
}

}  // namespace

void FlatField::holdPad(int slot, KeyBits held) {
    // Call once per step: repeating the same word leaves pressed and released empty.
    pads[slot] = {held, held & ~lastHeld_[slot], lastHeld_[slot] & ~held};
    lastHeld_[slot] = held;
}

void FlatField::installServices() {
    LCharacterServices& s = characterServices();
    s.groundCollision = flatGround;
    s.spawnLockOnMarker = bareMarker;
}
