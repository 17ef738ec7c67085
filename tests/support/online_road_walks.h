// The menu walks that the roads between shipped programs share, and the online modes they pass
// (the matching menu's, the room list's and the room's, which the game keeps by number).
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "game/app/game_mode_table.h"
#include "support/program_driver.h"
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

// The steps a join into the host's game session, or a ready to the host, may take (a lost
// datagram waits for ENet's round-trip time-out, a long time in steps of an unloaded machine).
inline constexpr long kJoinSteps = 60000;

// The host: "Create a Lobby" (the third row) opens the quest types on the first.
inline constexpr ProgramParty::MenuStep kCreate[] = {
    {"Down"}, {"Down"}, {"Return", ProgramParty::kAnyMode, 1, 60}};
// The chosen quest type's online quest (the quest list's first row), to the entry.
inline constexpr ProgramParty::MenuStep kQuestToEntry[] = {{"Return", GAMEMODE_SELECT_QUEST, 4},
                                                           {"Return", GAMEMODE_NET_INIT, 4}};
// A guest: "Join a Lobby" (the first row), to the room search dialog.
inline constexpr ProgramParty::MenuStep kJoin[] = {{"Return", GAMEMODE_NET_INIT, 4}};
// A dialog or a list confirmed as it stands.
inline constexpr ProgramParty::MenuStep kConfirm[] = {{"Return", ProgramParty::kAnyMode, 1, 60}};

// The room's member rows in the 1280 x 720 window, row 0 (the host's) at the top: whether row
// `row` shows a member (its near-white texts), and whether it shows the member ready (the green
// tick).
inline bool rowShown(const ProgramPicture& p, int row) {
    const int top = 110 + 144 * row;
    return countNear(p, 200, 800, top, top + 110, {255, 255, 255}, 40) > 1000;
}
inline bool readyShown(const ProgramPicture& p, int row) {
    const int top = 180 + 144 * row;
    return countNear(p, 184, 226, top, top + 40, {110, 230, 120}, 8) > 200;
}

// Two members of the party from the boot logo into one co-op quest: both to the matching menu;
// the host creates its room over `questToEntry` (from the quest types to the entry) and accepts
// its wishes and conditions, the guest finds and joins the room and is ready, and the host
// starts; both reach the stage. The failure names the step and where each member stands.
inline ::testing::AssertionResult meetInCoopQuest(
    ProgramParty& party, int host, int guest,
    std::span<const ProgramParty::MenuStep> questToEntry) {
    const auto failed = [&](const char* step) {
        return ::testing::AssertionFailure() << step << ": " << party.where();
    };
    const auto until = [&](int member, int mode) {
        return party.stepUntil(3000, [&] { return party.mode(member) == mode; });
    };
    const int both[] = {host, guest};
    if (!party.walkTogether(both, kToCoopMatching)) return failed("to the matching menu");
    if (!party.walk(host, kCreate) || !party.walk(host, questToEntry) || !party.step(100))
        return failed("the host's room");
    // The wishes, then the room's conditions.
    if (!party.tap(host, "Return", 60) || !party.tap(host, "Return", 60) || !until(host, kRoom))
        return failed("the host into its room");
    if (!party.walk(guest, kJoin) || !party.step(100) || !party.walk(guest, kConfirm) ||
        !until(guest, kRoomList) || !party.step(100) || !party.walk(guest, kConfirm) ||
        !until(guest, kRoom))
        return failed("the guest into the room");
    if (!party.stepUntil(kJoinSteps, [&] { return rowShown(party.shown(host), 1); }))
        return failed("the guest's row on the host's screen");
    if (!party.step(60) || !party.walk(guest, kConfirm) ||
        !party.stepUntil(kJoinSteps, [&] { return readyShown(party.shown(host), 1); }))
        return failed("the guest ready on the host's screen");
    if (!party.tap(host, "Return", 1) || !party.stepUntil(6000, [&] {
            return party.mode(host) == GAMEMODE_STAGE && party.mode(guest) == GAMEMODE_STAGE;
        }))
        return failed("both into the stage");
    return ::testing::AssertionSuccess();
}
}  // namespace online_road_walks
