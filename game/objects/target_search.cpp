/*
 * Searches the current world for characters around a point by distance, box or cone, and pulls
 * characters along x. Candidates come from the live object list, the player slots or the stage's
 * group lists; they are filtered by life, team or type and then measured by one shared offset
 * calculation. The nearest-target searches keep a best distance and return one handle, while the
 * collecting ones fill the caller's span in list order. Nothing is remembered between calls, and a
 * stage world must be current.
 */
#include "game/objects/target_search.h"

#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/hit_resolver.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr std::uint16_t kFirstStageObjectType = 62;
constexpr std::uint8_t kControllerLastByPlayerSearch = 5;
constexpr float kNearSlack = 0.1f;
constexpr int kPlayerSlots = 4;

struct Offset {
    float dx, dy, dz;  // dz already divided by half the lane spacing
    float distance;
};

// With a lane spacing of 4, a depth difference of 3 counts as 1.5. A spacing of 0 leaves the
// difference in world units instead of dividing by zero.
float depthScale(float dz) {
    const float half = stageWorld().view().laneSpacing() / 2;
    return half != 0 ? dz / half : dz;
}

// Points from the given point to the candidate, so dx is positive when the candidate is on the
// right. Distance and angle both use the scaled depth.
Offset offsetTo(const LMove& candidate, const LVec3& point) {
    Offset o;
    o.dx = candidate.position.x + candidate.bodyOffset.x - point.x;
    o.dy = candidate.position.y + candidate.bodyOffset.y - point.y;
    o.dz = depthScale(candidate.position.z + candidate.bodyOffset.z - point.z);
    o.distance = sqrtFloat(o.dx * o.dx + o.dy * o.dy + o.dz * o.dz);
    return o;
}

bool inAngle(const Offset& o, float heading, float halfAngle) {
    const float angle = wrapAngle(angleOfVector(o.dx, -o.dz) - heading);
    // The second test takes the other side of the heading, where a small negative difference has
    // wrapped to just under a full turn: with a halfAngle of 0.5, -0.1 arrives as kTwoPi - 0.1 and
    // passes.
    return angle <= halfAngle || angle > kTwoPi - halfAngle;
}

bool inCone(const Offset& o, const LCone& cone) {
    return o.distance >= cone.minDist && o.distance <= cone.maxDist &&
           inAngle(o, cone.heading, cone.halfAngle);
}

// Tests the dead flag only. A character at 0 hit points still passes until it is flagged, so
// searches that want living ones test hp as well.
LCharacter* liveCharacter(LObject* object) {
    LCharacter* character = asCharacter(object);
    return character && !character->dead ? character : nullptr;
}

bool isOpponent(const LCharacter& c, int team) {
    return (c.objectFlags & kObjectTargetable) && opposedTeams(c.team, team) && c.hp > 0;
}

LCharacter* playerSlot(int slot) {
    return liveCharacter(lookupObject(stageWorld().view().playerSlotCharacter(slot)));
}

// Candidates from a list of handles within radius + 0.1 of the object's position.
template <class Accept>
int collectNear(const LMove& object, std::span<const ObjectHandle> candidates,
                std::span<ObjectHandle> out, float radius, bool endMarker, Accept accept) {
    int count = 0;
    for (ObjectHandle handle : candidates) {
        // A full span ends the walk, so what is kept is the first matches in list order, not the
        // nearest ones.
        if (count >= int(out.size())) break;
        LCharacter* c = liveCharacter(lookupObject(handle));
        // The searching object is not left out: if it is in the list, it can find itself.
        if (!c || !accept(*c) || offsetTo(*c, object.position).distance > radius + kNearSlack)
            continue;
        out[count++] = handle;
    }
    // The marker is not counted and is missing when the span is full, so callers should go by the
    // returned count.
    if (endMarker && count < int(out.size())) out[count] = 0;
    return count;
}

}  // namespace

ObjectHandle findTargetInCone(int team, const LVec3& point, const LCone& cone) {
    ObjectHandle best = 0;
    float bestDistance = INFINITY;
    for (LObject* object = stageWorld().objects.head; object; object = object->next) {
        LCharacter* c = liveCharacter(object);
        if (!c || !isOpponent(*c, team) || c->typeId >= kFirstStageObjectType) continue;
        const Offset o = offsetTo(*c, point);
        // Starting from infinity, the first match is taken; the strict comparison then keeps the
        // earlier of two at equal distance.
        if (!inCone(o, cone) || !(o.distance < bestDistance)) continue;
        bestDistance = o.distance;
        best = c->handle;
    }
    return best;
}

ObjectHandle findNearestTarget(int team, const LVec3& point, const LBoxRange& range) {
    ObjectHandle best = 0;
    float bestDistance = INFINITY;
    for (LObject* object = stageWorld().objects.head; object; object = object->next) {
        LCharacter* c = liveCharacter(object);
        if (!c || !isOpponent(*c, team)) continue;
        const Offset o = offsetTo(*c, point);
        // The box is tested in world units, while the nearest candidate is chosen by the distance
        // with scaled depth.
        const float rawDepth = c->position.z + c->bodyOffset.z - point.z;
        if (!(std::fabs(o.dx) < range.x) ||
            !(std::fabs(o.dy) < range.y + std::fabs(c->bodyOffset.y)) ||
            !(std::fabs(rawDepth) < range.z) || !(o.distance < bestDistance))
            continue;
        bestDistance = o.distance;
        best = c->handle;
    }
    return best;
}

namespace {

// Visits the living player characters inside the cone that are nearer than every one visited
// before them, in slot order.
template <class Visit>
void visitNearerPlayersInCone(const LVec3& point, const LCone& cone, Visit visit) {
    // Slots at distances 5, 7 and 3 lead to visits of the first and the third. The last visit is
    // therefore the nearest character, which is why callers can simply overwrite their answer.
    float bestDistance = INFINITY;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        LCharacter* c = playerSlot(slot);
        if (!c || c->hp <= 0) continue;
        const Offset o = offsetTo(*c, point);
        if (!inCone(o, cone) || !(o.distance < bestDistance)) continue;
        bestDistance = o.distance;
        visit(*c);
    }
}

}  // namespace

ObjectHandle findPlayerInCone(const LVec3& point, const LCone& cone) {
    ObjectHandle best = 0;
    visitNearerPlayersInCone(point, cone, [&](const LCharacter& c) { best = c.handle; });
    return best;
}

// A nearer computer-driven character hides an earlier answer without clearing it.
ObjectHandle findPlayerInConeByController(const LVec3& point, const LCone& cone) {
    ObjectHandle answer = 0;
    visitNearerPlayersInCone(point, cone, [&](const LCharacter& c) {
        // The result depends on slot order. With controller 2 at distance 5 in slot 0 and
        // controller 9 at distance 3 in slot 1, the answer stays slot 0; with the slots swapped,
        // the farther one is never visited and the answer is 0.
        if (c.controller <= kControllerLastByPlayerSearch) answer = c.handle;
    });
    return answer;
}

void pushCharactersInCone(int team, const LVec3& point, float heading, float halfAngle,
                          float radius, float strength) {
    // A radius of 0 is turned away because the pull divides by it.
    if (stageWorld().view().lockState() != 0 || !(radius != 0)) return;
    for (LObject* object = stageWorld().objects.head; object; object = object->next) {
        LCharacter* c = liveCharacter(object);
        // Neither hit points nor the targetable flag matter here, unlike in the target searches.
        if (!c || !(c->moveFlags & 0x1) || c->team == team || c->team == kTeamUnpushable ||
            c->objectClass != 0)
            continue;
        const Offset o = offsetTo(*c, point);
        if (o.distance > radius || !inAngle(o, heading, halfAngle)) continue;
        // The pull fades to nothing at the edge of the radius and also shrinks with dx. With
        // radius 4, distance 2, dx 2 and strength 0.5, x moves by 2 x 0.5 / 4 x 2 = 0.5 toward the
        // point; a negative strength pushes away.
        c->position.x = c->position.x - (radius - o.distance) * strength / radius * o.dx;
    }
}

int findPlayersNear(const LMove& object, std::span<ObjectHandle> out, float radius) {
    ObjectHandle slots[kPlayerSlots];
    for (int slot = 0; slot < kPlayerSlots; ++slot)
        slots[slot] = stageWorld().view().playerSlotCharacter(slot);
    return collectNear(object, slots, out.first(std::min<std::size_t>(out.size(), kPlayerSlots)),
                       radius, true, [](const LCharacter&) { return true; });
}

int findEnemiesNear(const LMove& object, std::span<ObjectHandle> out, float radius) {
    // The size of out is the only limit on how many are collected.
    return collectNear(object, stageWorld().view().groupList(LStageList::Enemies), out, radius,
                       true, [](const LCharacter&) { return true; });
}

int findTeamMatesNear(const LMove& object, std::span<ObjectHandle> out, float radius) {
    // Shots and items carry a current team too; only objects without one find nobody.
    const LHit* self = asHit(const_cast<LMove*>(&object));
    if (!self) return 0;
    out = out.first(std::min<std::size_t>(out.size(), kPlayerSlots));
    int count = 0;
    for (LStageList list : {LStageList::Players, LStageList::Enemies, LStageList::Allies}) {
        // The three lists share one limit of 4, each going on where the last one stopped: 3
        // players leave room for 1 enemy. An end marker here would be overwritten by the next list
        // or counted as missing, so none is written.
        count += collectNear(
            object, stageWorld().view().groupList(list), out.subspan(count), radius, false,
            [&](const LCharacter& c) { return c.currentTeam == self->currentTeam; });
    }
    return count;
}

bool isComputerPartyCharacter(const LCharacter& character) {
    // A zero handle is refused first, as it would match any slot that answers 0.
    if (character.controller <= kControllerLastPlayer || !character.handle) return false;
    for (int slot = 0; slot < kPlayerSlots; ++slot)
        if (stageWorld().view().playerSlotCharacter(slot) == character.handle) return true;
    return false;
}
