// What the dragon's files share: its forward helper, the armour and prologues its updates begin
// with, and the updates of its action table. Main thread only.
#pragma once

#include "game/objects/character.h"

inline constexpr std::int16_t kDragonBeamDamage = 30,
                              kDragonBeamCost = 100;  // the guide beam: damage, MP

// d along the facing (-d when facing left).
inline float dragonForward(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}
inline void dragonArmour(LCharacter& c) {
    c.statusGuards |= kGuardSuperArmour;
}
// Air counter 3: 1 after the air dive, which blocks every air action until the command handler
// clears it.
inline std::int16_t& dragonDiveCounter(LCharacter& c) {
    return c.typeWork.airCounters[2];
}
// The ground rule every armoured ground update begins with: armour (when asked), the probe, the
// input windows, the fall when off the ground; false when the update is over.
bool dragonGroundBegin(LCharacter& c, bool armoured = true);
// The air updates' beginning: armour and the input windows; false when a handler started one.
bool dragonAirBegin(LCharacter& c);

// Ground actions.
void dragon_updateFireBreath65(LCharacter& c);
void dragon_updateTailSlam95(LCharacter& c);
void dragon_updateTailSlam156(LCharacter& c);
void dragon_updateAction132(LCharacter& c);
void dragon_updateHealAura133(LCharacter& c);
void dragon_updateAction147(LCharacter& c);
void dragon_updateCharge148(LCharacter& c);
void dragon_updateAction186(LCharacter& c);
void dragon_updateRoar187(LCharacter& c);
void dragon_updateGuideBeam192(LCharacter& c);

// Air actions.
void dragon_updateAction78(LCharacter& c);
void dragon_updateSwoop79(LCharacter& c);
void dragon_updateTurn80(LCharacter& c);
void dragon_updateHover174(LCharacter& c);
void dragon_updateFlareStream175(LCharacter& c);
void dragon_updateHover176(LCharacter& c);
void dragon_updateAction217(LCharacter& c);
void dragon_updateGuideBeam218(LCharacter& c);
void dragon_updateAction219(LCharacter& c);
void dragon_updateAction221(LCharacter& c);
void dragon_updateAction222(LCharacter& c);
