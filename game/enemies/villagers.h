// The townsfolk (types 52 to 61): small action sets of zero to four actions on top of the
// common ones, a B attack, sometimes an A attack, the lock-on on Y and a think routine. The boy
// (52) winds up and dashes, the girls (53, 54) jab at the nearest foe, the young man (55) pushes
// and shoves, his variant (56) is the middle-aged man under its own id, the middle-aged man (57)
// steps in and lunges, the young woman (58) steps forward twice, the older woman (59) slaps, the
// old man (60) holds a voice beam as long as B is held (the computer: while its special-move
// timer runs) or swings a staff, and the old woman (61) throws from the neko's throw table. The
// handlers, thinks and updates the other townsfolk borrow are here under their own names.
// Constant data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kBoyTypeId = 52, kGirlATypeId = 53, kGirlBTypeId = 54,
                               kSeinenTypeId = 55, kSeinen2TypeId = 56, kChuunenTypeId = 57,
                               kMusumeTypeId = 58, kObasanTypeId = 59, kJiiTypeId = 60,
                               kBaaTypeId = 61;

inline constexpr float kGirlJabReach = 1.44f;
inline constexpr float kBoyDashSpeed = 5.0f;  // per-action word as a float, shrinking a 16th a step
inline constexpr std::uint8_t kBeamReaching = 1, kBeamEnded = 2;  // jii's beam state

LCharaTypeRow boyTypeRow();
LCharaTypeRow girlATypeRow();
LCharaTypeRow girlBTypeRow();
LCharaTypeRow seinenTypeRow();
LCharaTypeRow seinen2TypeRow();
LCharaTypeRow chuunenTypeRow();
LCharaTypeRow musumeTypeRow();
LCharaTypeRow obasanTypeRow();
LCharaTypeRow jiiTypeRow();
LCharaTypeRow baaTypeRow();

// The middle-aged man's whole table, which the second young man's set-up installs.
const LCharaTypeOps& chuunenOps();

// Starts.
inline constexpr LStart startAction67Anim2210TurnStop{67, 2210, kStartTurn | kStartStop};
inline constexpr LStart startAction67Anim2210TurnStopYZ{67, 2210, kStartTurn | kStartStopYZ};
void startAction66Anim2020Speed5(LCharacter& c);
void jii_startVoiceBeam(LCharacter& c);
void jii_startSwing(LCharacter& c);
// 2220 when the draw u in [0, 1) gives int(u x 8) == 0, else 2210.
std::uint16_t jiiSwingAnimation(float u);

// Set-ups.
void boy_init(LCharacter& c);
void girl_a_init(LCharacter& c);
void girl_b_init(LCharacter& c);
void seinen_init(LCharacter& c);
void seinen2_init(LCharacter& c);  // installs the middle-aged man's table
void chuunen_init(LCharacter& c);
void musume_init(LCharacter& c);
void obasan_init(LCharacter& c);
void jii_init(LCharacter& c);
void baa_init(LCharacter& c);

// Dispatchers.
bool girl_a_dispatchAction(LCharacter& c);
bool girl_b_dispatchAction(LCharacter& c);
bool seinen_dispatchAction(LCharacter& c);
bool chuunen_dispatchAction(LCharacter& c);
bool obasan_dispatchAction(LCharacter& c);
bool jii_dispatchAction(LCharacter& c);

// Handlers (each on the ground only; true when it started an action).
bool baa_handleButtonB(LCharacter& c);
bool baa_handleButtonY(LCharacter& c);
bool chuunen_handleButtonB(LCharacter& c);
bool chuunen_handleButtonA(LCharacter& c);
bool girl_a_handleButtonB(LCharacter& c);
bool girl_a_handleButtonA(LCharacter& c);
bool musume_handleButtonA(LCharacter& c);
bool jii_handleButtonA(LCharacter& c);

// Updates.
void baa_updateThrow(LCharacter& c);
void boy_updateWindup(LCharacter& c);
void boy_updateDash(LCharacter& c);
void chuunen_updateStep65(LCharacter& c);
void chuunen_updateLunge186(LCharacter& c);
void musume_updateStep66(LCharacter& c);
void musume_updateStep67(LCharacter& c);
inline constexpr auto& musume_updateSlap66 = musume_updateStep66;  // the older woman's name
void seinen_updatePush65(LCharacter& c);
void seinen_updateShove186(LCharacter& c);
void jii_updateAction65(LCharacter& c);
void jii_updateVoiceBeam(LCharacter& c);
void jii_updateSwing(LCharacter& c);

// Thinks and their rules.
bool baa_think(LCharacter& c);
bool boy_think(LCharacter& c);
bool girl_a_think(LCharacter& c);
bool musume_think(LCharacter& c);
bool chuunen_think(LCharacter& c);
bool jii_think(LCharacter& c);
LThinkRules villagerThinkRules(std::uint16_t typeId);
