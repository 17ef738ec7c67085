/*
 * Collects the boxes entered during a step, hands them to the chosen resolver, and then empties
 * the pools for the next step. Callers fill a staging entry before adding it. The attack pools are
 * a pair that swap roles, so the attacks just resolved stay readable for findThreateningAttack
 * while new ones are gathered.
 */
#include "game/objects/hit_pools.h"

#include <algorithm>
#include <cmath>

#include "game/objects/hit_object.h"
#include "game/objects/hit_resolver.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

bool separatedOn(float centreA, float halfA, float centreB, float halfB) {
    // Edges that exactly touch are not separated.
    return std::fabs(centreA - centreB) > halfA + halfB;
}

// The mean of the centres, held inside the overlap: centre 0 half 1 and centre 3 half 2.5 overlap
// from 0.5 to 1, so the mean 1.5 becomes 1.
float overlapMid(float centreA, float halfA, float centreB, float halfB) {
    const float low = std::max(centreA - halfA, centreB - halfB);
    const float high = std::min(centreA + halfA, centreB + halfB);
    const float mean = (centreA + centreB) / 2;
    return std::max(low, std::min(high, mean));
}

}  // namespace

void resetHitPools() {
    HitPools& pools = stageWorld().hits;
    pools = HitPools{};
    // Set after the assignment above, which replaces the whole struct.
    pools.resolver = resolveHitsFast;
}

void addAttackBox() {
    HitPools& pools = stageWorld().hits;
    pools.currentAttacks().add(pools.attackStaging);
}

void addItemBox() {
    HitPools& pools = stageWorld().hits;
    pools.push.add(pools.pushStaging);
}

void resolveHits() {
    HitPools& pools = stageWorld().hits;
    if (pools.resolver) pools.resolver(pools);
    // The swap comes before the reset, so the count cleared is that of the older attacks.
    pools.current = 1 - pools.current;
    pools.currentAttacks().count = 0;
    pools.guard.count = pools.body.count = pools.push.count = 0;
}

bool boxesSeparated(const LVec3& centreA, const LVec3& halfA, const LVec3& centreB,
                    const LVec3& halfB) {
    return separatedOn(centreA.x, halfA.x, centreB.x, halfB.x) ||
           separatedOn(centreA.y, halfA.y, centreB.y, halfB.y) ||
           separatedOn(centreA.z, halfA.z, centreB.z, halfB.z);
}

LVec3 overlapCentre(const LVec3& centreA, const LVec3& halfA, const LVec3& centreB,
                    const LVec3& halfB) {
    return {overlapMid(centreA.x, halfA.x, centreB.x, halfB.x),
            overlapMid(centreA.y, halfA.y, centreB.y, halfB.y),
            overlapMid(centreA.z, halfA.z, centreB.z, halfB.z)};
}

ObjectHandle findThreateningAttack(ObjectHandle handle, float reach, float margin,
                                   float bodyHeight) {
    const LHit* self = asHit(lookupObject(handle));
    if (!self) return 0;
    const float halfLane = stageWorld().view().laneSpacing() / 2;
    // Depth is measured in half lanes: reach 3 with lanes 3 apart becomes 2.
    const float depthReach = halfLane != 0 ? reach / halfLane : reach;
    const HitPool<AttackEntry>& pool = stageWorld().hits.resolvedAttacks();
    for (int i = 0; i < pool.count; ++i) {
        const AttackEntry& e = pool.entries[i];
        const LHit* owner = asHit(lookupObject(e.owner));
        // Stale owners and the object's own team are passed over.
        if (e.owner == handle || !owner || owner->currentTeam == self->currentTeam) continue;
        const LVec3& p = self->position;
        // The first match in pool order is returned, not the nearest.
        if (std::fabs(p.x - e.centre.x) <= reach + margin + e.half.x &&
            std::fabs(p.y + bodyHeight / 2 - e.centre.y) <= margin / 2 + reach + e.half.y &&
            std::fabs(p.z - e.centre.z) <= e.half.z + depthReach)
            return e.owner;
    }
    return 0;
}
