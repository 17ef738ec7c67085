// The foot soldiers' own moves: the slide (199) of o_soldier that runs into a dash (200) whose
// speed the variant chose, and the lunge (199) of s_soldier that moves while its action frame is
// below 28 (started by A) or 20 (by B). The slide's start is also the bandit henchman's. The
// per-action word holds the variant (1: started without B pressed) in 199 and the dash speed (a
// float) in 200. Main thread only.
#pragma once

#include "game/actions/start_descriptor.h"

class LCharacter;

inline constexpr LStart startAction199Anim3620Stop{199, 3620, kStartStop};

// 199 with animation 3610, velocity 0, variant 1 unless B is pressed.
void startAction199Anim3610StopVariant(LCharacter& c);
// 200 with animation 3620: speed 8.0 after a slide started by A, else 4.0.
void o_soldier_startDash200(LCharacter& c);
// 199, velocity 0: with B pressed variant 0 and animation 3620, otherwise variant 1 and 3610.
void s_soldier_startLunge199(LCharacter& c);

void o_soldier_updateSlide199(LCharacter& c);
void o_soldier_updateDash200(LCharacter& c);
void s_soldier_updateLunge199(LCharacter& c);

inline constexpr float kOSoldierDashFast = 8.0f, kOSoldierDashSlow = 4.0f;
inline constexpr float kSSoldierLungeStep = 0.15f;
