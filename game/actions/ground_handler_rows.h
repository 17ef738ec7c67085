// The ground rows many action sets open B and A with, as handler rows 1 to 3: a side held exactly
// turns that way and starts the side move (B 132, A 147), down held exactly the low move (B 137,
// A 156). A type appends its own rows from id 4 on, the button alone first. Constant data.
//
//   constexpr std::array<LHandlerRow, 1> kButtonBOwn = {{
//       {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1}}};
//   constexpr auto kButtonB = appendRows(kGroundSidesB, kButtonBOwn);
#pragma once

#include <array>

#include "engine/core/input/key_bits.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/actions/table_delta.h"

inline constexpr std::array<LHandlerRow, 3> kGroundSidesB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep,
     &startAction132Anim2310TurnStop},
    {2, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction132Anim2310TurnStop},
    {3, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction137Anim2410TurnStop},
}};

inline constexpr std::array<LHandlerRow, 3> kGroundSidesA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep,
     &startAction147Anim2510TurnStop},
    {2, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction147Anim2510TurnStop},
    {3, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction156Anim2610TurnStop},
}};
