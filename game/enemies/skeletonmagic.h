// The skeleton mage (type 46): a spell-casting skeleton with a staff combo, curving flare volleys
// on the ground and in the air, a ground magic circle, a blue homing flare, two flare streams and
// a held spell beam, all paid with MP (a cast short of its price fizzles in 207 and costs
// nothing), and air dashes once each per jump: air counter 1 marks the air attack or air cast, 2
// the forward dash, 3 the back dash; the command handler clears them on a ground step without a
// command. Operations, action table, handler rows and think rules in skeletonmagic.cpp; the
// updates in skeletonmagic_updates.cpp. Constant data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kSkeletonmagicTypeId = 46;

// MP prices: each flare of a volley, the circle, the beam, the short and the long stream, the
// blue flare.
inline constexpr int kSkelFlareMp = 5, kSkelCircleMp = 200, kSkelBeamMp = 50, kSkelStreamMp = 100,
                     kSkelLongStreamMp = 200, kSkelBlueFlareMp = 100;
// The low byte of the per-action word in the beam actions (188, 206).
inline constexpr std::uint8_t kSkelBeamUnfired = 0, kSkelBeamFired = 1, kSkelBeamEnded = 2;
// The think's beam cooldown: kSkelBeamCooldownBase + randomInt(kSkelBeamCooldownSpread) steps.
inline constexpr int kSkelBeamCooldownBase = 300, kSkelBeamCooldownSpread = 300;

// The mage's own starts that are data alone.
inline constexpr const LStart& skeletonmagic_startAction143Anim2220 = startAction143Anim2220;
inline constexpr const LStart& skeletonmagic_startAction144Anim2230 = startAction144Anim2230;
inline constexpr LStart skeletonmagic_startAction189Anim3440{189, 3440, 0};
inline constexpr LStart skeletonmagic_startAction207Anim3740{207, 3740, 0};
inline constexpr LStart skeletonmagic_startAction163Anim4120{163, 4120, 0};
inline constexpr LStart skeletonmagic_startAction164Anim4130{164, 4130, 0};
inline constexpr LStart skeletonmagic_startAction165Anim4140{165, 4140, 0};
inline constexpr LStart skeletonmagic_startAction232Anim4810Stop{232, 4810, kStartStop};
// The descriptors beneath the starts that write more (the functions below).
inline constexpr LStart skeletonmagic_beam188Numbers{188, 3430, 0};
inline constexpr LStart skeletonmagic_beam206Numbers{206, 3730, 0};
inline constexpr LStart skeletonmagic_airAttack78Numbers{78, 4010, kStartTurn | kStartStop};
inline constexpr LStart skeletonmagic_dashForward212Numbers{212, 4410, kStartStop};
inline constexpr LStart skeletonmagic_stomp221Numbers{221, 4610, kStartStop};
inline constexpr LStart skeletonmagic_dashBack234Numbers{234, 4910, kStartStop};

// Beam flag cleared.
void skeletonmagic_startAction188Anim3430(LCharacter& c);
void skeletonmagic_startAction206Anim3730(LCharacter& c);
// Facing the held direction, velocity 0, air counter 1 set.
void skeletonmagic_startAirAttack78(LCharacter& c);
// Velocity 0, then half the rise speed along x toward (212) or away from (234) the facing; air
// counter 2 (212) or 3 (234) set.
void skeletonmagic_startAirDashForward212(LCharacter& c);
void skeletonmagic_startAirDashBack234(LCharacter& c);
// Velocity 0 and the height 0 at once.
void skeletonmagic_startStomp221(LCharacter& c);

LCharaTypeRow skeletonmagicTypeRow();
void skeletonmagic_init(LCharacter& c);
bool skeletonmagic_handleButtonB(LCharacter& c);
bool skeletonmagic_handleButtonA(LCharacter& c);
bool skeletonmagic_handleCommand(LCharacter& c);
bool skeletonmagic_think(LCharacter& c);

// The updates (skeletonmagic_updates.cpp).
void skeletonmagic_updateAction66(LCharacter& c);
void skeletonmagic_updateFlares67(LCharacter& c);
void skeletonmagic_updateAction142(LCharacter& c);
void skeletonmagic_updateCircle143(LCharacter& c);
void skeletonmagic_updateAction187(LCharacter& c);
void skeletonmagic_updateBeam188(LCharacter& c);
void skeletonmagic_updateAction192(LCharacter& c);
void skeletonmagic_updateStream193(LCharacter& c);
void skeletonmagic_updateAction200(LCharacter& c);
void skeletonmagic_updateStream201(LCharacter& c);
void skeletonmagic_updateAction204(LCharacter& c);
void skeletonmagic_updateAction205(LCharacter& c);
void skeletonmagic_updateBeam206(LCharacter& c);
void skeletonmagic_updateAction78(LCharacter& c);
void skeletonmagic_updateAction79(LCharacter& c);
void skeletonmagic_updateAirFlares80(LCharacter& c);
void skeletonmagic_updateAction162(LCharacter& c);
void skeletonmagic_updateAction163(LCharacter& c);
void skeletonmagic_updateBlueFlare164(LCharacter& c);
void skeletonmagic_updateAirDash(LCharacter& c);
void skeletonmagic_updateFloat232(LCharacter& c);
