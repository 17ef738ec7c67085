// The ogre (type 20): a heavy brute with club blows in three directions, two charges on the
// down-forward commands, a rock throw (50 MP) and a roar that raises its Attack (300 MP), and an
// air attack that drops into a ground slam shaking the camera. Its table, handlers and think are
// in ogre.cpp, its updates in ogre_updates.cpp; the undead borrows the starts and the slam ring
// named here. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kOgreTypeId = 20;
inline constexpr int kOgreRoarMp = 300, kOgreThrowMp = 50;

// The ogre's own starts: each but the air attack tests re-entry; "StopTurn" stops, then faces the
// held direction.
inline constexpr LStart ogre_startAction132Anim2310StopTurn{132, 2310,
                                                            kStartStop | kStartTurnAfter};
inline constexpr LStart ogre_startAction137Anim2410StopTurn{137, 2410,
                                                            kStartStop | kStartTurnAfter};
inline constexpr LStart ogre_startAction150Anim2540StopTurn{150, 2540,
                                                            kStartStop | kStartTurnAfter};
inline constexpr LStart ogre_startAction151Anim2550Turn{151, 2550, kStartTurnAfter};
inline constexpr LStart ogre_startAction159Anim2640StopTurn{159, 2640,
                                                            kStartStop | kStartTurnAfter};
inline constexpr LStart ogre_startAction174Anim4110StopTurn{174, 4110,
                                                            kStartStop | kStartTurnAfter};
// The air attack keeps its x speed.
inline constexpr LStart ogre_startAirAttack79{79, 4010,
                                              kStartAlways | kStartStopYZ | kStartTurnAfter};
// The numbers of the grab start; the function below also clears the connect latch.
inline constexpr LStart ogre_startAction162Anim3410StopTurnNumbers{162, 3410,
                                                                   kStartStop | kStartTurnAfter};
void ogre_startAction162Anim3410StopTurn(LCharacter& c);

LCharaTypeRow ogreTypeRow();
void ogre_init(LCharacter& c);
bool ogre_handleCommand(LCharacter& c);
bool ogre_think(LCharacter& c);

void ogre_updateAirAttack79(LCharacter& c);
void ogre_updateRoar147(LCharacter& c);
void ogre_updateThrow150(LCharacter& c);
void ogre_updateCharge156(LCharacter& c);
void ogre_updateCharge159(LCharacter& c);
void ogre_updateDrop175(LCharacter& c);
void ogre_updateSlam176(LCharacter& c);

// The slam's ring lying flat on the ground 2 ahead, with the camera shake raised to 0.2 (decaying
// over 60 steps) when it is weaker; the undead's slams show the same.
void ogre_showSlamRing(const LCharacter& c);
