// The soldiers' common code, under the names the other soldier-like types borrow it by: the
// power-up (186: a ring, and with 100 MP remembered at its first frame the Attack doubled for
// 600 steps), the two dash-lunge chains (191 into a forward lunge 192; or 191, a step back 192, a
// wind-up 193 and a lunge 194) with their starts, and the 150-step charge (199) that bursts (200)
// with 300 MP or ends in 201 without. The per-action word holds the variant or the lunge's
// charge value (a float); during the power-up it holds the MP remembered. Main thread only.
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/objects/character.h"

// Starts that are descriptors alone (none turns).
inline constexpr LStart startAction186Anim2810Stop{186, 2810, kStartStop};
inline constexpr LStart startAction199Anim3610Stop{199, 3610, kStartStop};
inline constexpr LStart startAction200Anim3620Stop{200, 3620, kStartStop};
inline constexpr LStart startAction201Anim3630Stop{201, 3630, kStartStop};
inline constexpr LStart startAction192Anim3520VariantNumbers{192, 3520, 0};
inline constexpr LStart startAction194Anim3540VariantNumbers{194, 3540, 0};

// 191 with velocity 0: variant 0 when B is pressed, else 1.
void startAction191Anim3510StopVariantByB(LCharacter& c);
// 191 with velocity 0: variant 1 when A is pressed, else 0.
void startAction191Anim3510StopVariantByA(LCharacter& c);
// 192: the charge value 16 for variant 1, 8 for variant 0.
void startAction192Anim3520Variant(LCharacter& c);
// 194: the charge value 12.
void startAction194Anim3540Variant(LCharacter& c);

// The soldier prologue: the ground probe, the input windows and the fall; false when the update
// is over (a handler started an action, or the ground was lost).
bool soldierPrologue(LCharacter& c);

void updateSoldierPowerUp186(LCharacter& c);
inline constexpr void (*e_soldier_updatePowerUp186)(LCharacter&) = updateSoldierPowerUp186;

// The lunge of the e_soldier table: 191 leads into 192, which lunges on its first ten frames.
void e_soldier_updateAction191(LCharacter& c);
void e_soldier_updateLunge192(LCharacter& c);

// The zako's chain: 192 steps back, 193 winds up, 194 lunges.
void updateSoldierStepBack192(LCharacter& c);
void updateSoldierAction193(LCharacter& c);
void updateSoldierLunge194(LCharacter& c);

// The charge of type 34 and its burst.
void e_soldier_updateCharge199(LCharacter& c);
void e_soldier_updateAction200(LCharacter& c);

// The prices of the power-up and the burst.
inline constexpr int kSoldierPowerUpMp = 100;
inline constexpr int kSoldierBurstMp = 300;
inline constexpr int kSoldierChargeFrames = 150;
