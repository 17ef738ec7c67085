// The side rows many action sets open B and A with, as handler rows 1 to 3 (sideRows): a side
// held exactly turns that way and starts the side move, down held exactly the low move; and the
// ground pair most share (B 132 and 137, A 147 and 156). A type appends its own rows from the next
// id on, the button alone first. Constant data.
//
//   constexpr std::array<LHandlerRow, 1> kButtonBOwn = {{
//       {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1}}};
//   constexpr auto kButtonB = appendRows(kGroundSidesB, kButtonBOwn);
//   constexpr auto kButtonA = appendRows(sideRows(kAnywhere, KEY_A, startAction147Anim2510Stop),
//                                        kButtonAOwn);  // its own rows from id 3
#pragma once

#include <array>

#include "engine/core/input/key_bits.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/actions/table_delta.h"

// A button's side rows, where says where they hold: with a side held exactly the button turns
// that way and starts side (rows 1 and 2); with down held exactly, down with the facing kept (row
// 3). A table appends its own rows from the next id on.
constexpr std::array<LHandlerRow, 2> sideRows(LWhere where, KeyBits button, const LStart& side) {
    return {{{1, where, kNoCommand, button, KEY_LEFT, kFaceLeft, kAnyStep, &side},
             {2, where, kNoCommand, button, KEY_RIGHT, kFaceRight, kAnyStep, &side}}};
}
constexpr std::array<LHandlerRow, 3> sideRows(LWhere where, KeyBits button, const LStart& side,
                                              const LStart& down) {
    return appendRows(sideRows(where, button, side),
                      std::array<LHandlerRow, 1>{
                          {{3, where, kNoCommand, button, KEY_DOWN, kFaceKeep, kAnyStep, &down}}});
}

inline constexpr auto kGroundSidesB =
    sideRows(kOnGround, KEY_B, startAction132Anim2310TurnStop, startAction137Anim2410TurnStop);
inline constexpr auto kGroundSidesA =
    sideRows(kOnGround, KEY_A, startAction147Anim2510TurnStop, startAction156Anim2610TurnStop);
