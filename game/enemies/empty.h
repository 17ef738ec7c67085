// The camera-target character (type 27): a fighting character's full table with a small melee
// set, whose updates (and the starts of empty_ghost_starts.h) the ogre, the undead and the trolls
// borrow by name. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/generic_updates.h"
#include "game/actions/think_rules.h"
#include "game/enemies/empty_ghost_starts.h"

inline constexpr std::uint16_t kEmptyTypeId = 27;
inline constexpr float kEmptyReach = 1.44f;

LCharaTypeRow emptyTypeRow();
void empty_init(LCharacter& c);
bool empty_handleButtonB(LCharacter& c);
bool empty_handleDirectionButtons(LCharacter& c);
bool empty_think(LCharacter& c);

// The shared melee updates: 147 leads into 148, 162 into 163 and 163 into 164 (at the end, on
// the ground); 79 waits for the ground and lands into 80; 174 leads into 175 when its animation
// ends, and 175 lands into 176.
void empty_updateAction147(LCharacter& c);
inline constexpr LActionUpdate updateActionThenAction163 =
    updateActionThen<startAction163Anim3420TurnAfter>;
inline constexpr LActionUpdate updateActionThenAction164 =
    updateActionThen<startAction164Anim3430TurnAfter>;
void empty_updateAirAction79(LCharacter& c);
void empty_updateAction174(LCharacter& c);
void empty_updateAirAction175(LCharacter& c);
