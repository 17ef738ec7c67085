// The undead (type 21, drawn as "anded"): a heavy armoured knight whose attacks mostly carry
// super armour: a club blow, the ogre's flame-wall swing and slam, a poison spit (20 MP), a magic
// circle (200 MP), a dash, a grab with a rain of sparks and a rise that drops into a slam. Its
// table, handlers and think are in undead.cpp, its updates in undead_updates.cpp. Constant data;
// main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kUndeadTypeId = 21;
inline constexpr int kUndeadSpitMp = 20, kUndeadCircleMp = 200;

// The undead's own starts: each tests re-entry but the air attack; "Turn" faces the held
// direction after the numbers; the club blow also faces it before.
inline constexpr LStart undead_startAction65Anim2010TurnStop{
    65, 2010, kStartTurn | kStartStop | kStartTurnAfter};
inline constexpr LStart startAction66Anim2020Turn{66, 2020, kStartTurnAfter};
inline constexpr LStart startAction133Anim2320TurnStop{133, 2320, kStartStop | kStartTurnAfter};
inline constexpr LStart startAction138Anim3510TurnStop{138, 3510, kStartStop | kStartTurnAfter};
inline constexpr LStart startAction143Anim2220TurnStop{143, 2220, kStartStop | kStartTurnAfter};
inline constexpr LStart startAction148Anim3320Turn{148, 3320, kStartTurnAfter};
inline constexpr LStart startAction149Anim3330Turn{149, 3330, kStartTurnAfter};
inline constexpr LStart startAction150Anim3340Turn{150, 3340, kStartTurnAfter};
inline constexpr LStart startAction162Anim3410TurnStop{162, 3410, kStartStop | kStartTurnAfter};
// The numbers of the air attack; the function below first keeps the drift flag.
inline constexpr LStart undead_startAirAttack79Numbers{79, 4010,
                                                       kStartAlways | kStartStop | kStartTurnAfter};
void undead_startAirAttack79(LCharacter& c);

LCharaTypeRow undeadTypeRow();
void undead_init(LCharacter& c);
bool undead_dispatchAction(LCharacter& c);
bool undead_think(LCharacter& c);

void undead_updateAttack65(LCharacter& c);
void undead_updateAirAttack79(LCharacter& c);
void undead_updateFlameWall132(LCharacter& c);
void undead_updateSlam137(LCharacter& c);
void undead_updateDash138(LCharacter& c);
void undead_updateSpit142(LCharacter& c);
void undead_updateLunge147(LCharacter& c);
void undead_updateLunge148(LCharacter& c);
void undead_updateCircle156(LCharacter& c);
void undead_updateCircleHold157(LCharacter& c);
void undead_updateGrabStart162(LCharacter& c);
void undead_updateGrab163(LCharacter& c);
void undead_updateRise174(LCharacter& c);
void undead_updateDrop175(LCharacter& c);
void undead_updateSlam176(LCharacter& c);
