// The rule of each pass for one pair of pool entries, shared by the reference and the fast
// resolver. Each checks everything about the pair (owners, sides, history, overlap) and acts
// only when the pair meets; owners are the entries' resolved owners (null when stale).
#pragma once

#include <array>

#include "game/objects/hit_pools.h"

class LHit;

struct HitPassContext {
    bool versus = false;
    // The stage is frozen (lock state 2): pushes touch but move nobody. Online, each machine
    // spends its own number of frozen steps waiting at a sync point, and a push that went on
    // moving characters in them would part the machines' worlds.
    bool frozen = false;
    // The side of each player slot's team 0-3 (the stage view's), read once per resolution.
    std::array<int, 4> slotSides{0, 1, 2, 3};

    // The side rule over the teams' sides.
    bool oneSide(int t, int u) const;
};

void clashPair(AttackEntry& a, AttackEntry& b, LHit* ownerA, LHit* ownerB,
               const HitPassContext& context);
void guardPair(const AttackEntry& attack, const AttackEntry& guard, LHit* attacker,
               LHit* guardOwner, const HitPassContext& context);
void bodyPair(const AttackEntry& attack, const BodyEntry& body, LHit* attacker, LHit* target,
              const HitPassContext& context);
void pushPair(const PushEntry& a, const PushEntry& b, LHit* ownerA, LHit* ownerB,
              const HitPassContext& context);
