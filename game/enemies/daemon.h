// The daemon (type 48): a large caster at one and a half times the size, armoured through every
// action of its own (never through the common ones), with two strikes, a leap, a rising jump and
// five MP-priced specials: energy orbs, streak flares, a guide beam, a multi-exploding flare and a
// flare stream. Operations, action table, handler rows and think rules in daemon.cpp; the updates
// in daemon_updates.cpp. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kDaemonTypeId = 48;

// MP prices of the specials (the streak flares cost this much each).
inline constexpr int kDaemonStreakFlareMp = 1, kDaemonGuideBeamMp = 100, kDaemonMultiFlareMp = 200,
                     kDaemonFlareStreamMp = 200;

// The daemon's own starts.
inline constexpr LStart startAction65Anim2010AlwaysTurnStop{65, 2010,
                                                            kStartAlways | kStartTurn | kStartStop};
inline constexpr LStart startAction135Anim2340{135, 2340, 0};
inline constexpr LStart startAction136Anim2350{136, 2350, 0};
inline constexpr LStart startAction189Anim3440{189, 3440, 0};
void daemon_startLeap133(LCharacter& c);
void daemon_startHopBack189(LCharacter& c);

LCharaTypeRow daemonTypeRow();
void daemon_init(LCharacter& c);
bool daemon_handleButtonB(LCharacter& c);
bool daemon_handleButtonA(LCharacter& c);
bool daemon_handleCommand(LCharacter& c);
bool daemon_think(LCharacter& c);

// The updates (daemon_updates.cpp); each sets the super-armour bit for the step it runs in.
void daemon_updateAction65(LCharacter& c);
void daemon_updateArmouredActionThenIdle(LCharacter& c);
void daemon_updateAction132(LCharacter& c);
void daemon_updateLeapRise133(LCharacter& c);
void daemon_updateLeapFall134(LCharacter& c);
void daemon_updateLeapLanding135(LCharacter& c);
void daemon_updateAction137(LCharacter& c);
void daemon_updateAction142(LCharacter& c);
void daemon_updateAction147(LCharacter& c);
void daemon_updateStreakFlares148(LCharacter& c);
void daemon_updateAction156(LCharacter& c);
void daemon_updateGuideBeam157(LCharacter& c);
void daemon_updateAction186(LCharacter& c);
void daemon_updateRise187(LCharacter& c);
void daemon_updateAction188(LCharacter& c);
void daemon_updateHopBack189(LCharacter& c);
void daemon_updateAction191(LCharacter& c);
void daemon_updateFlareStream192(LCharacter& c);
