// The owner-bound shots: a boss's feeler that rises beside its target and swings once, a tree's
// root that grips the ground under its target, and the voice and spell beams that reach out from
// their caster, latch onto the first character they touch and drain it while the caster keeps
// casting. Every one of them needs a live character as owner: the spawners make nothing without
// one (out 0), and a shot whose owner is gone ends at its next update. Feelers and roots stand on
// the ground under their target (shot_ground.h). Out, owner and target work as in
// shot_spawners.h. Main thread only, from the fixed step.
//
//   ObjectHandle beam = 0;
//   spawnVoiceBeamShot(&beam, 0.5f, me.handle, me.lockOnTarget, 1.2f, 0, 0.1f, 6, 1);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

// The boss feeler: beside the target (2.5 left of it for side 1, else 2.5 right; at (x, y, z)
// when the target is no character) it rises, then swings toward the target once, hurting with
// (Attack + 3) x 30 / 8 in frames 10 to 19 of its swing, and pushes others aside all the while.
// It ends with its swing animation.
void spawnFeelerShot(ObjectHandle* out, std::uint8_t side, float x, ObjectHandle owner,
                     ObjectHandle target, float y, float z);
// The root: under the target (or at (x, y, z)), hurting whoever stands in it every 10 steps with
// (Attack + 3) x 5 / 8 while its owner stays in the gripping action (187).
void spawnRootFeelerShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                         float y, float z, float size);
// The beams start at the offset from their owner and grow by twice startExtent a step; reaching
// finalExtent (either way) tells the caster to stop (its per-action word becomes 2). The first
// character (not a stage prop) they touch is latched: the voice beam then halves its Defence and
// lowers its lower hit points by (3 + Mind / 2) / 4 a step, the spell beam halves its Mind and
// drains (Mind + 3) / 8 MP a step, both by the caster's Mind, until the victim is gone or the
// caster leaves its casting action. A clash or a guard ends a beam that is still reaching.
void spawnVoiceBeamShot(ObjectHandle* out, float xOffset, ObjectHandle owner, ObjectHandle target,
                        float yOffset, float zOffset, float startExtent, float finalExtent,
                        float size);
void spawnSpellBeamShot(ObjectHandle* out, float xOffset, ObjectHandle owner, ObjectHandle target,
                        float yOffset, float zOffset, float startExtent, float finalExtent,
                        float size);
