/*
 * Holds the room menu's fixed choices and works out where its window goes. roomMenuTable() picks a
 * table and roomMenuLines() turns it into display lines in the same order, so a line's index also
 * finds its action in the table. The tables are compile-time constants, so the returned spans stay
 * valid for the whole run.
 */
#include "game/online_modes/room_menu.h"

#include <algorithm>
#include <array>

#include "game/save/play_state.h"

namespace room_menu {
constexpr RoomMenuEntry kStart{u"開始する", u"Start Game", kRoomMenuStartPlayersOnly};
constexpr RoomMenuEntry kStartCpus{u"開始する", u"Start Game (with CPUs)", kRoomMenuStartWithCpus};
constexpr RoomMenuEntry kStartPlayers{u"開始する（CPU不参加）", u"Start Game (Players Only)",
                                      kRoomMenuStartPlayersOnly};
constexpr RoomMenuEntry kKick{u"キック", u"Kick Player", kRoomMenuKick};
constexpr RoomMenuEntry kDelete{u"部屋を解散", u"Delete Lobby", kRoomMenuDelete};
constexpr RoomMenuEntry kInvite{u"友達を招待", u"Invite Friends", kRoomMenuInvite};
constexpr RoomMenuEntry kBack{u"もどる", u"Back", kRoomMenuBack};
constexpr RoomMenuEntry kLeave{u"部屋から出る", u"Leave Lobby", kRoomMenuLeave};

// The order within each table is the order on screen.
constexpr std::array kHostOneStart{kStart, kKick, kDelete, kInvite, kBack};
constexpr std::array kHostTwoStarts{kStartCpus, kStartPlayers, kKick, kDelete, kInvite, kBack};
constexpr std::array kRankedOneStart{kStart, kKick, kDelete, kBack};
constexpr std::array kRankedTwoStarts{kStartCpus, kStartPlayers, kKick, kDelete, kBack};
constexpr std::array kGuest{kLeave, kBack};

constexpr float kMinTextWidth = 30, kMinWindowWidth = 100, kSidePadding = 84, kEdgePadding = 28;
constexpr float kScreenWidth = 400, kScreenHeight = 240, kTextTop = 14;
}  // namespace room_menu

std::span<const RoomMenuEntry> roomMenuTable(bool host, int playType, int matchSize) {
    using namespace room_menu;
    if (!host) return kGuest;
    const bool two = matchSize >= 3;
    // The tables differ in length and so in type; the explicit span gives both branches of the
    // conditional one type.
    if (playType == kPlayVersusRanked)
        return two ? std::span<const RoomMenuEntry>(kRankedTwoStarts) : kRankedOneStart;
    return two ? std::span<const RoomMenuEntry>(kHostTwoStarts) : kHostOneStart;
}

std::vector<std::u16string> roomMenuLines(std::span<const RoomMenuEntry> table, bool japanese) {
    std::vector<std::u16string> lines;
    for (const RoomMenuEntry& e : table) lines.emplace_back(japanese ? e.japanese : e.english);
    return lines;
}

RoomWindowLayout roomWindowLayout(float textWidth, float textHeight) {
    using namespace room_menu;
    RoomWindowLayout l;
    const float w = std::max(textWidth, kMinTextWidth);
    // Uses the real text width, while textX uses the one raised to 30. A block of 20 x 42 gives a
    // window 104 wide and 70 high at 148, 85, with its text at 185, 99. The minimum of 100 takes
    // effect only for text narrower than 16.
    l.width = std::max(kMinWindowWidth, textWidth + kSidePadding);
    l.height = textHeight + kEdgePadding;
    l.left = (kScreenWidth - l.width) / 2;
    l.top = (kScreenHeight - l.height) / 2;
    l.textX = (kScreenWidth - w) / 2;
    l.textY = l.top + kTextTop;
    return l;
}

int roomWindowCursor(int initialLine, int count) {
    const int cursor = std::min(initialLine, count - 1);
    return cursor < 1 ? 0 : cursor;
}
