// The rule of each pass for one pair of pool entries, shared by the reference and the fast
// resolver. Each checks everything about the pair (owners, sides, history, overlap) and acts
// only when the pair meets; owners are the entries' resolved owners (null when stale).
#pragma once

#include "game/objects/hit_pools.h"

class LHit;

struct HitPassContext {
    bool versus = false;
};

void clashPair(AttackEntry& a, AttackEntry& b, LHit* ownerA, LHit* ownerB,
               const HitPassContext& context);
void guardPair(const AttackEntry& attack, const AttackEntry& guard, LHit* attacker,
               LHit* guardOwner, const HitPassContext& context);
void bodyPair(const AttackEntry& attack, const BodyEntry& body, LHit* attacker, LHit* target,
              const HitPassContext& context);
void pushPair(const PushEntry& a, const PushEntry& b, LHit* ownerA, LHit* ownerB);
