// The effects that this room's own code shows: hit resolution's guard marks, bursts and impacts,
// the event interpreter's circles, the pick-up sparkle of items, the work of a character's timed
// states (burn, shock, petrify, darkness, poison), the skill mode, the stat modifiers' marks and
// the computer's alert mark. The effects room (game/shots) makes effects and fills this table when
// it is installed into the world; installing checks that no slot is empty. A world that no effects
// room was installed into runs the silent table, which shows nothing (the object tests run so).
// Main thread only.
//
//   installEffects(stageWorld());             // game/shots, at start-up
//   stageWorld().effects().swordImpact(at, 0.4f);
#pragma once

#include <cstdint>

#include "game/objects/vec3.h"

class LCharacter;
class LDisplay;

struct LEffectHooks {
    // Hit resolution: a guarded attack's mark (mirrored when the attacker is left of the guard),
    // a hit's burst by attribute (0 blow, 1 slash) and strength 0-2, and clashing blades.
    void (*guardMark)(const LVec3& at, bool mirrored, int damage) = nullptr;
    void (*hitBurst)(int attribute, int strength, const LVec3& at, float size) = nullptr;
    void (*swordImpact)(const LVec3& at, float size) = nullptr;
    // Two concentric magic circles around an object at an offset (world units), growing from one
    // size to another over their lifetime (steps), in a packed colour (red in the top byte);
    // spinning ones lie flat and turn. The event interpreter shows them.
    void (*magicCircles)(const LDisplay& owner, const LVec3& offset, float startSize, float endSize,
                         std::uint32_t rgba, int lifetime, bool spinning) = nullptr;
    // A spinning zoom effect above a picked-up item.
    void (*pickupSparkle)(const LDisplay& item) = nullptr;
    // Status work: burn's flame at a point of the body, shock's spark near it, petrify's rock
    // debris, darkness' dark particle, poison's particle.
    void (*burnFlame)(const LCharacter& c) = nullptr;
    void (*shockSpark)(const LCharacter& c) = nullptr;
    void (*rockDebris)(const LCharacter& c) = nullptr;
    void (*darkParticle)(const LCharacter& c) = nullptr;
    void (*poisonParticle)(const LCharacter& c) = nullptr;
    // Skill mode: the two spinning zooms of a start, the two expanding rings of an end, the magic
    // circles at the feet and the rising scale effect of animation 7, 8 or 9.
    void (*skillStart)(const LCharacter& c) = nullptr;
    void (*skillEnd)(const LCharacter& c) = nullptr;
    void (*skillCircles)(const LCharacter& c) = nullptr;
    void (*skillRise)(const LCharacter& c, int animation) = nullptr;
    // A stat modifier's zoom mark of an effect texture, drifting up or down by drift per step.
    void (*modifierMark)(const LCharacter& c, int texture, float drift) = nullptr;
    // The alert mark over the head of a computer character that spotted its target.
    void (*alertMark)(const LCharacter& c) = nullptr;
};

// True when every slot is filled.
bool effectHooksComplete(const LEffectHooks& hooks);
// The table of a world without an effects room: every slot does nothing.
const LEffectHooks& silentEffectHooks();
// How many slots still hold the silent table's function (0 once the effects room filled them).
int silentEffectHookSlots(const LEffectHooks& hooks);
