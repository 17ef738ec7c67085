// The knights of the fighters' roster: dknight (type 9, asset "dknight"), a knight with a
// six-cut B chain and a five-cut A chain (A cuts into the B chain), a charged exploding flare, a
// spell that calls a cluster flare down, a lunge, a dash, a leap that may be repeated once in the
// air, air swings, an air strike and an air shot; and dknight2 (type 10, "dknight2"), the same
// knight whose dash command holds its windup after A and lands a remote slash at the target, and
// who, driven by the computer, keeps charging until its next turn. Their shared code is the
// knight family's (knight_family.h). Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/fighters/knight_family.h"

LCharaTypeRow dknightTypeRow();
LCharaTypeRow dknight2TypeRow();

void dknight_init(LCharacter& c);
bool dknight_handleCommand(LCharacter& c);
bool dknight_think(LCharacter& c);

void dknight2_init(LCharacter& c);
bool dknight2_dispatchAction(LCharacter& c);
bool dknight2_handleCommand(LCharacter& c);
void dknight2_updateDashWindup191(LCharacter& c);
void dknight2_updateRemoteSlash192(LCharacter& c);

// The set-up every knight's begins with: the table, the type id, both lane changes of 2 steps,
// no leaps counted.
void knightSetUp(LCharacter& c, const LCharaTypeOps& ops, std::uint16_t typeId);
