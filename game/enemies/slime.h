// The slime (type 22): it fights by spitting poison, on the ground (a lob at its lock-on target,
// else a falling blob) and up to six times per jump in the air, each air spit kicking it about;
// every spit but the ring burst costs 20 MP and a slime short of MP plays its spits without a
// blob. Its rise, ring burst and sink (186 to 188) run only when other code starts 186. The
// set-up, table, handlers and think are in slime.cpp, the updates in slime_updates.cpp.
// Constant data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kSlimeTypeId = 22;
inline constexpr int kSlimeSpitMp = 20;
inline constexpr int kSlimeAirMoves = 6;    // air moves allowed per jump
inline constexpr int kSlimeAirCounter = 2;  // index of air counter 3: the moves of this jump

LCharaTypeRow slimeTypeRow();
void slime_init(LCharacter& c);
bool slime_handleButtonB(LCharacter& c);
bool slime_handleButtonA(LCharacter& c);
bool slime_handleCommand(LCharacter& c);
bool slime_think(LCharacter& c);

// Starts. "Turn" faces the held direction after the numbers (right wins).
inline constexpr LStart slime_startAction132Anim2310Turn{132, 2310, kStartTurnAfter | kStartStopYZ};
inline constexpr LStart slime_startAction133Anim2320Turn{133, 2320, kStartTurnAfter};
inline constexpr LStart slime_startAction187Anim3420Turn{187, 3420, kStartTurnAfter | kStartStop};
inline constexpr LStart slime_startAction188Anim3430Turn{188, 3430, kStartTurnAfter | kStartStop};
// The air moves, each counted in air counter 3 by the functions below; the descriptors hold
// their numbers and steps.
inline constexpr LStart slimeAirDrop78Numbers{78, 4010, kStartAlways | kStartStopYZ};
inline constexpr LStart slimeAction174Numbers{174, 4110, kStartTurnAfter | kStartStopYZ};
inline constexpr LStart slimeAction175Numbers{175, 4120, kStartTurnAfter | kStartStopYZ};
inline constexpr LStart slimeAction176Numbers{176, 4130, kStartTurnAfter | kStartStopYZ};
void slime_startAirDrop78(LCharacter& c);
void slime_startAction174Anim4110Turn(LCharacter& c);
void slime_startAction175Anim4120Turn(LCharacter& c);
void slime_startAction176Anim4130Turn(LCharacter& c);

// Updates.
void slime_updateSpit65(LCharacter& c);
void slime_updateCrawl133(LCharacter& c);
void slime_updateSpit142(LCharacter& c);
void slime_updateAirDrop(LCharacter& c);
void slime_updateAirSpitForward174(LCharacter& c);
void slime_updateAirSpitBack176(LCharacter& c);
void slime_updateRise186(LCharacter& c);
void slime_updateRingBurst187(LCharacter& c);
void slime_updateSink188(LCharacter& c);
