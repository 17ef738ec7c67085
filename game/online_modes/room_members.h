// The four player slots of the room screen: what the room table says of each member (read under
// the room lock) and what a slot shows of it. Names come from peers: they pass the online texts'
// one cleaner and are never used as a format. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class NetRoom;
class LOnlineModeHost;
struct LGameData;

struct RoomMemberRow {
    std::uint8_t present = 0;
    std::uint8_t self = 0;  // the local player
    std::uint8_t ready = 0;
    std::uint8_t pingByte = 255;  // 255 for the local player
    std::uint64_t userId = 0;
    std::u16string name, characterLabel;
    std::int32_t level = 0;
    std::u16string questName;
    float disconnectRate = 0.0f;  // percent 0..100
    std::int32_t ping = -1;       // milliseconds, -1 for the local player
};
using RoomMemberRows = std::array<RoomMemberRow, 4>;

// What a slot shows: the anime frames of its pictures (-1 hidden) and its texts; the rate text
// shows over the internet only.
struct RoomSlotView {
    int plateFrame = 15, selfFrame = 0, rateFrame = 0, connectionFrame = -1, readyFrame = 0;
    bool rateShown = false;
    std::u16string name, characterLine, questName, rateText;
};

// Connection bars by ping: 3 for 1..99 ms, 2 for 100..349, 1 for 350 and more, 0 for none.
int connectionBars(std::int32_t pingMs);

// "  7.5%" for 7.53: the whole part in three places and the first decimal digit.
std::u16string rateText(float percent);

// The slot's view; playType 12 and 13 show no level, a slot at or past the match size is closed.
RoomSlotView slotView(const RoomMemberRow& row, int slot, int matchSize, int playType,
                      bool internet);

// The rows of the room table, for the first `count` slots; the host's stage in hostStage (-1
// when no host record); at a guest the room's capacity (the lobby's member limit), 0 at the
// host; the host's character (type id, level, chosen at random) from its record. Takes and
// releases the room lock.
struct RoomRefresh {
    int memberCount = 0, capacity = 0, hostStage = -1;
    int hostCharacter = -1, hostLevel = -1;  // -1 without a host record
    bool hostRandom = false;
};
RoomRefresh readRoomMembers(NetRoom& room, const LOnlineModeHost& host, const LGameData& data,
                            bool japanese, RoomMemberRows& rows);

// The header's quest kind line from the host's stage kind, or the match line by match size.
std::u16string_view roomKindText(int stageKind, int matchSize, bool japanese);
// The header's line before the host's record has arrived (a guest that just joined): the stage
// kind the player's own choice of play type stands for (a quest type, or versus), or nothing
// (empty) when the play type does not tell (an invitation, say).
std::u16string_view roomKindTextBeforeHost(int playType, int matchSize, bool japanese);
// "%d/%d Players" without a format.
std::u16string playersText(int members, int matchSize, bool japanese);
// "%3d" without a format (seconds, -1 shows "-1").
std::u16string threeDigits(int value);
