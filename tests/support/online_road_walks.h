// The menu walks that the roads between shipped programs share, and the online modes they pass
// (the matching menu's, the room list's and the room's, which the game keeps by number).
#pragma once

#include "game/app/game_mode_table.h"
#include "support/program_party.h"

namespace online_road_walks {
inline constexpr int kMatching = 18, kRoomList = 21, kRoom = 22;

// From the boot logo through the title's Internet Play, the play modes' Co-op, the offered
// character and the equipment as it stands to the matching menu.
inline constexpr ProgramParty::MenuStep kToCoopMatching[] = {
    {"Escape", GAMEMODE_TITLE, 60},
    {"Down"},
    {"Return", GAMEMODE_SELECT_PLAYMODE, 4},
    {"Down"},
    {"Return", GAMEMODE_SELECT_CHARA, 4},
    {"Return", GAMEMODE_EQUIP, 4},
    {"Return", kMatching, 4}};
}  // namespace online_road_walks
