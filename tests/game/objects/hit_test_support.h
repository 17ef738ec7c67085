// Pool entries and hit-taking characters for the hit-detection tests and the resolver's
// comparison with its literal reference.
#pragma once

#include "game/objects/character.h"
#include "game/objects/hit_pools.h"
#include "object_test_support.h"

// Sets both team fields alike and arms the hit history, since a fighter with a clear history could
// not land a hit.
inline LCharacter* makeFighter(std::uint16_t team, LVec3 at = {}) {
    LCharacter* c =
        asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, nullptr)));
    c->team = c->currentTeam = team;
    c->position = at;
    c->rearmHitHistory();
    return c;
}

// Every entry carries attack id 64, so repeated attacks by one owner count as the same attack
// until its history is re-armed.
inline AttackEntry attackAt(const LHit& owner, LVec3 centre, std::int16_t red = 100,
                            std::int16_t real = 80) {
    AttackEntry e;
    e.owner = owner.handle;
    e.centre = centre;
    e.half = {0.5f, 0.5f, 0.5f};
    e.hitStopFrames = 4;
    e.force = 0.3f;
    e.duration = 12;
    e.dir = {1, 0, 0};
    e.redPower = red;
    e.realPower = real;
    e.attackId = 64;
    return e;
}

// Half a unit wide each way, so it overlaps an attackAt box on x while their centres are less than
// 1.0 apart.
inline BodyEntry bodyAt(const LHit& owner, LVec3 centre) {
    return {owner.handle, centre, {0.5f, 1.0f, 0.5f}, 0};
}
