// Spatial searches the action code uses to pick targets, and the push of characters in a cone.
// Distances are measured to a character's body centre (position + bodyOffset), with depth
// differences divided by half the stage's lane spacing when it has one. Ties keep the first
// candidate in walk order. Angle tests take the angle of (dx, -dz) against a heading: a
// candidate passes within halfAngle on either side. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"

class LCharacter;
class LMove;

struct LCone {
    float heading = 0, halfAngle = 0, minDist = 0, maxDist = 0;
};

struct LBoxRange {
    float x = 0, y = 0, z = 0;
};

// The nearest targetable live character of another team (type ids below 62 only) within the
// cone's distances and angle, or 0.
ObjectHandle findTargetInCone(int team, const LVec3& point, const LCone& cone);
// The nearest targetable live character of another team whose body centre is within the ranges
// (y range widened by its body offset), or 0.
ObjectHandle findNearestTarget(int team, const LVec3& point, const LBoxRange& range);
// The nearest living player-slot character in the cone, or 0.
ObjectHandle findPlayerInCone(const LVec3& point, const LCone& cone);
// As findPlayerInCone, but a nearest candidate whose controller byte is above 5 is not taken and
// still hides the candidates behind it.
ObjectHandle findPlayerInConeByController(const LVec3& point, const LCone& cone);
// Pulls (positive strength) characters of other teams in the cone along x toward the point;
// nothing unless the stage lock state is 0.
void pushCharactersInCone(int team, const LVec3& point, float heading, float halfAngle,
                          float radius, float strength);
// Characters whose body centre is within radius + 0.1 of the object's position: the player slots
// (out up to 4), the enemy group (up to 32), or same-team members of the player, enemy and ally
// lists (up to 4, no end marker). The first two end the list with 0 while room is left.
int findPlayersNear(const LMove& object, std::span<ObjectHandle> out, float radius);
int findEnemiesNear(const LMove& object, std::span<ObjectHandle> out, float radius);
int findTeamMatesNear(const LMove& object, std::span<ObjectHandle> out, float radius);

// True for the character of a player slot that the computer drives.
bool isComputerPartyCharacter(const LCharacter& character);
