// What the monk's files share: his action updates (one per action or family, named by the action
// they run) and the starts that do more than their descriptor. Main thread only.
#pragma once

#include "game/objects/character.h"

// d toward his facing (negated facing left).
inline float monkForward(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

// Starts with extras beyond their descriptor.
void monk_start78(LCharacter& c);
void monk_start162(LCharacter& c);
void monk_start207(LCharacter& c);
void monk_start208(LCharacter& c);

// The common prologue of his ground updates: probe, input windows, the fall off the ground.
// False when the update must stop.
bool monkPrologue(LCharacter& c);

// The B chain.
void monk_updateComboRecovery66(LCharacter& c);
void monk_updateComboAttack96(LCharacter& c);
void monk_updateComboRecovery98(LCharacter& c);
void monk_updateComboAttack99(LCharacter& c);

// Ground strikes.
void monk_updateAction132(LCharacter& c);
void monk_updateAction142(LCharacter& c);
void monk_updateAction147(LCharacter& c);
void monk_updateAction156(LCharacter& c);
void monk_updateAction157(LCharacter& c);

// The flare streams and the auras.
void monk_updateAction204(LCharacter& c);
void monk_updateFlareStream192(LCharacter& c);
void monk_updateFlareStream205(LCharacter& c);
void monk_updateHealingAura187(LCharacter& c);
void monk_updateManaAura200(LCharacter& c);

// Air actions.
void monk_updateAction212(LCharacter& c);
void monk_updateAction217(LCharacter& c);

// The guard walk: action 27 turned into a step (207 toward the facing, 208 away), and its steps.
bool monk_startGuardWalk(LCharacter& c);
void monk_updateGuardStep207(LCharacter& c);
void monk_updateGuardStep208(LCharacter& c);
