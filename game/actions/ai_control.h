// Computer control: characters that no player drives get their virtual pad from a behaviour kind
// kept in their controller byte (5 party member, 6 standard enemy, 7 engaging enemy, 8 ranged
// enemy, 9 follower, 11 fleeing, 12 ground or air, 13 standing, 14 keeping to a point, 15 random
// walker; other values run the standard enemy). One computer character thinks per step, in turn;
// the routines hold directions, mark double taps to dash, guard with KEY_R and leave the attacks
// to the type's think routine (slot 8). Every chance comes from the game's random generator, so
// peers agree. Main thread only.
//
//   installComputerControl();           // once, beside installCommonActions
//   setAiBehaviour(enemy, kAiStandard);  // stage spawning
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

class LCharacter;

enum AiBehaviourKind : std::uint8_t {
    kAiPartyMember = 5,
    kAiStandard = 6,
    kAiEngaging = 7,
    kAiRanged = 8,
    kAiFollower = 9,
    kAiFleeing = 11,
    kAiGroundOrAir = 12,
    kAiStanding = 13,
    kAiGuardPoint = 14,
    kAiRandomWalker = 15,
};

// The pad of a computer character: pressed cleared every step; on its turn held cleared and the
// routine of its kind run.
void characterAiThink(LCharacter& c);
// Writes the kind into the controller byte and sets the block up for it.
void setAiBehaviour(LCharacter& c, std::uint8_t kind);
// Kind 14 around the point.
void setAiGuardPoint(LCharacter& c, float x, float y, float z);
// The block of a new character: a small wander area around its position.
void resetAiBlock(LCharacter& c);
// Keeps one enemy of the stage's enemy group engaging (kind 7), turned on the nearest player.
void promoteAttacker(LCharacter& c);
// The character of a handle while its hit points are above 0, else null.
LCharacter* aiTargetIfAlive(ObjectHandle handle);
// The hit intake's turn of kinds 5-8 onto a player that hit them.
void aiTakeAttacker(LCharacter& c, LCharacter& attacker);

// Puts characterAiThink, resetAiBlock and promoteAttacker into the character services.
void installComputerControl();
