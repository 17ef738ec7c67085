// How effects run: effectThink, the think of every effect (sound, update callback, lifetime), and
// the update callbacks the spawners choose (effect_spawners.h). An update reads the effect's nine
// value words as its own (object_classes.h says how the generic ones read them). Main thread
// only, inside the stage's object update.
#pragma once

#include <cstdint>

class LEffect;
class LObject;

// The think callback of every effect. State 0 plays the sound and makes the shadow, then runs as
// state 1: the update, then the lifetime (counted down; 0 waits for the animation; 0xFFFF never
// ends). State 3 stops the sound and kills the effect.
void effectThink(LObject& object);
// The state an update sets to end its effect.
inline constexpr std::uint8_t kEffectStateEnding = 3;

// Owner handle 0: the effect stays where it is. An owner that is gone ends the effect; otherwise
// the offset moves by the velocity and the effect sits at owner position + offset.
void updateEffectFollowOwner(LEffect& effect);
void updateEffectFree(LEffect& effect);
// The same, then scale += the scale step.
void updateEffectFollowOwnerScaling(LEffect& effect);
void updateEffectFreeScaling(LEffect& effect);
void updateSmokeEffect(LEffect& effect);
// The same, then rotation += spin and alpha -= the alpha step.
void updateEffectFollowOwnerSpinning(LEffect& effect);
void updateEffectFreeSpinning(LEffect& effect);
// Guard marks: nothing changes per step.
void updateEffectNothing(LEffect& effect);

// A fragment held by a character lifting a rock, falling once the lift ends.
void updateRockDebrisEffect(LEffect& effect);
// The lock-on marker: shrinks into place and settles at full size over the local player's or a
// computer's character, half size over another player's.
void updateLockOnEffect(LEffect& effect);
// The script's marker: orange, always full size, on the ground line under its owner.
void updateScriptLockOnEffect(LEffect& effect);
// The invisible skill holder: magic circles at step 10, then a rising effect every 10 steps.
void updateSkillEffect(LEffect& effect);
// The energy orb: grows, draws sparks inward, ends when its owner is hit or its count runs out.
void updateGenkidamaEffect(LEffect& effect);
// A squid boss's kunai marker: phases 1-8 step it around its home, phase 10 ends it; a held one
// (phase 0) ends once its owner is gone.
void updateKunaiEffect(LEffect& effect);
