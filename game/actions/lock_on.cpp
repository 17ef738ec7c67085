// The lock-on bookkeeping: a lock lives while its target and marker do, and the target's list
// of lockers forgets those that died or let go.
#include "game/actions/common_actions.h"
#include "game/objects/character.h"

namespace {

constexpr int kLockLifeSteps = 1800;

}  // namespace

void validateLockOn(LCharacter& c) {
    const LObject* marker = lookupObject(c.lockMarker);
    const bool markerLives =
        marker && marker->isKindOf(ObjectKind::Effect) && marker->frameCounter < kLockLifeSteps;
    if (!asCharacter(lookupObject(c.lockOnTarget)) || !markerLives) c.lockOnTarget = 0;
}

void validateLockers(LCharacter& c) {
    for (ObjectHandle& h : c.lockers) {
        const LCharacter* locker = asCharacter(lookupObject(h));
        if (locker && (locker->hp < 1 || locker->lockOnTarget != c.handle)) h = 0;
    }
}

void releaseLockers(LCharacter& c) {
    for (ObjectHandle h : c.lockers)
        if (LCharacter* locker = asCharacter(lookupObject(h))) locker->lockOnTarget = 0;
}
