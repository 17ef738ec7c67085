// The room screen's list window: the room menu's five tables by role, play type and match size,
// the kick list's lines and the window's size and place on the 400 x 240 menu screen. Main
// thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum RoomMenuAction : std::int32_t {
    kRoomMenuBack = 0,
    kRoomMenuLeave = 1,
    kRoomMenuStartWithCpus = 2,
    kRoomMenuStartPlayersOnly = 3,
    kRoomMenuKick = 4,
    kRoomMenuDelete = 5,
    kRoomMenuInvite = 6,
};

struct RoomMenuEntry {
    std::u16string_view japanese, english;
    RoomMenuAction action;
};

// The host's table (with invitations unless ranked versus; two start lines from a match size of
// 3), or the guest's.
std::span<const RoomMenuEntry> roomMenuTable(bool host, int playType, int matchSize);
std::vector<std::u16string> roomMenuLines(std::span<const RoomMenuEntry> table, bool japanese);

struct RoomWindowLayout {
    float width = 0, height = 0, left = 0, top = 0, textX = 0, textY = 0;
};
inline constexpr float kRoomWindowLinePitch = 14;
// The window around a text block of w x h: at least 100 wide, the text placed as at least 30
// wide.
RoomWindowLayout roomWindowLayout(float textWidth, float textHeight);
// The window cursor from the initial line: the smaller of it and count - 1, and 0 below 1.
int roomWindowCursor(int initialLine, int count);
