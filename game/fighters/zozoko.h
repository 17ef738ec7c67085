// The zozoko (type 3, asset "zozoko"), a spell-caster: a four-step B chain on the ground that
// goes on only after hits, streak-flare barrages (1 MP a flare, up to eight a cast), blue
// explosions, a guide beam, a magic circle, four flare streams cast under super armour, two
// teleports in front of its lock-on target, a low slam and a hover that steers while KEY_UP is
// held in a fall. Its set-up, operations, action table, handler rows and think rules live in
// zozoko.cpp and the updates in the zozoko_*.cpp files; this header gives its registry row and
// the pieces the tests name. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/handler_rows.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kZozokoTypeId = 3;

LCharaTypeRow zozokoTypeRow();
void zozoko_init(LCharacter& c);
bool zozoko_dispatchAction(LCharacter& c);
bool zozoko_checkMoveInput(LCharacter& c);
bool zozoko_handleButtonB(LCharacter& c);
bool zozoko_handleButtonA(LCharacter& c);
bool zozoko_handleCommand(LCharacter& c);
bool zozoko_think(LCharacter& c);
