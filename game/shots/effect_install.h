// Installs the effects into a world: the table of effect hooks through which game objects, hit
// resolution and the event interpreter show effects (effect_hooks.h) is filled with the spawners.
// Main thread only, at start-up and in tests.
//
//   if (!installEffects(stageWorld())) return false;
#pragma once

class LStageWorld;

// False when the world refused the table (a slot left empty).
bool installEffects(LStageWorld& world);
