// Pieces the computer-control routines share: the turn count, chance tests, pad moves toward a
// goal or a target, and the mode routines. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/input/key_bits.h"
#include "game/objects/character.h"

// Computer characters counted in the last step (at least 1): counts lowered by it are in steps.
int aiTurns();
// The kind whose routine the character runs: its controller byte, or the standard enemy (6) for
// the values without a routine of their own.
std::uint8_t aiKind(const LCharacter& c);
bool aiChance(float percent);
float aiDistance(const LCharacter& a, const LCharacter& b);
bool onSideWall(const LCharacter& c);
void showAlert(const LCharacter& c);

// Pad moves.
void holdToward(LCharacter& c, float x);
void runToward(LCharacter& c, const LCharacter& target);
void dashAway(LCharacter& c, const LCharacter& target);
void faceTarget(LCharacter& c, const LCharacter& target);
void laneToward(LCharacter& c, const LCharacter& target);
void randomLaneChange(LCharacter& c);
// The type's think routine; true when it pressed something (the think ends then).
bool typeThink(LCharacter& c);

// 1 arrived, 2 a ledge ahead, 0 on the way.
int walkToward(LCharacter& c, float x, float z, float arrival);
int flyToward(LCharacter& c, const LVec3& goal, float arrival);
void wanderStep(LCharacter& c);

// The cone search of mode 0 (reach 0: the block's reach).
ObjectHandle searchCone(const LCharacter& c, float halfAngle, float reach);

// Mode routines by aiMode.
void aiModeSearch(LCharacter& c);  // 0
void aiModeFight(LCharacter& c);   // 1 and 2
void aiModeEngage(LCharacter& c);  // 3
void aiModeRanged(LCharacter& c);  // 4
void aiModeFlee(LCharacter& c);    // 5
void aiModeHover(LCharacter& c);   // 6
void aiModeParty(LCharacter& c);   // 7
void runAiMode(LCharacter& c);
