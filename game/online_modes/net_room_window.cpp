// The room mode's list window: the room menu, the kick list and their choices.
#include <string>

#include "game/menus/menu_context.h"
#include "game/menus/menu_mode_kit.h"
#include "game/netplay/netplay.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online_modes/net_room_mode.h"
#include "game/online_modes/online_mode_host.h"
#include "game/save/game_data.h"

namespace net_room_window {
constexpr int kModeNetExit = 20;
constexpr int kNoticeStyle = 0;
}  // namespace net_room_window

void LGameMode_net_room::openRoomMenu(int initialLine) {
    // onRoomMenuChoice looks the chosen line up in menuTable_ by its index, so the table must keep
    // its order while this window is open.
    showRoomListWindow(kMenuWindow, roomMenuLines(menuTable_, japanese()), initialLine);
}

void LGameMode_net_room::openKickMenu(int initialLine) {
    std::vector<std::u16string> lines;
    // Cleared first, so an id from an earlier list cannot stay behind in a slot this list does not
    // fill.
    kickIds_ = {};
    // Row, window line and kickIds_ entry share one index, which onKickChoice relies on.
    for (int s = 0; s < memberCount_ && s < 4; ++s) {
        kickIds_[std::size_t(s)] = rows_[std::size_t(s)].userId;
        lines.push_back(rows_[std::size_t(s)].name);
    }
    lines.emplace_back(japanese() ? u"もどる" : u"Back");
    showRoomListWindow(kKickWindow, std::move(lines), initialLine);
}

void LGameMode_net_room::showRoomListWindow(WindowKind kind, std::vector<std::u16string> lines,
                                            int initialLine) {
    // Shared by both lists. It replaces whatever list was there, sizes the window from its joined
    // lines and hands control to the window state.
    windowKind_ = kind;
    windowOpen_ = true;
    windowLines_ = std::move(lines);
    windowCursor_ = roomWindowCursor(initialLine, int(windowLines_.size()));
    std::u16string joined;
    for (const std::u16string& line : windowLines_) joined += (joined.empty() ? u"" : u"\n") + line;
    const RTextSize size = screen_.measureWindowText(joined);
    layout_ = roomWindowLayout(float(size.width), float(size.height));
    state_ = kStateWindow;
}

// Leaves windowKind_ and state_ alone, so the caller has to choose the next state.
void LGameMode_net_room::closeRoomListWindow() {
    windowOpen_ = false;
    windowLines_.clear();
}

void LGameMode_net_room::notice(std::u16string_view japanese, std::u16string_view english,
                                int sound) {
    menu_.playSoundEffect(sound);
    // The parameter hides the method of the same name, hence this->. The state set below means
    // callers return without setting one of their own.
    host_.showNotice(this->japanese() ? japanese : english, net_room_window::kNoticeStyle);
    state_ = kStateNotice;
}

void LGameMode_net_room::onRoomMenuChoice(int line) {
    using namespace net_room_window;
    // Kind and count are read before the window closes, because closing empties windowLines_ and
    // Back could no longer be told from a name.
    const WindowKind kind = windowKind_;
    const int count = int(windowLines_.size());
    closeRoomListWindow();
    if (kind == kKickWindow) {
        onKickChoice(line == count - 1 ? -1 : line);
        return;
    }
    // A line outside the table, negative ones included, counts as Back.
    const RoomMenuAction action = line >= 0 && line < int(menuTable_.size())
                                      ? menuTable_[std::size_t(line)].action
                                      : kRoomMenuBack;
    NetPlaySessionData* session = netplay_.session();
    switch (action) {
        case kRoomMenuBack:
            menu_.playSoundEffect(kSeCancel);
            state_ = kStateRoom;
            return;
        case kRoomMenuLeave:
        case kRoomMenuDelete:
            menu_.playSoundEffect(kSeDecide);
            netplay_.host().requestMode(kModeNetExit);
            state_ = kStateLeave;
            return;
        case kRoomMenuStartWithCpus:
        case kRoomMenuStartPlayersOnly:
            // No session counts as zero members, so it ends in the same notice as a host alone in
            // the room; two members pass.
            if ((session ? session->room().memberCount() : 0) <= 1) {
                notice(u"２人以上でなければ開始できません", u"You need at least two players.",
                       kSeError);
                return;
            }
            menu_.playSoundEffect(kSeDecide);
            startGame(action == kRoomMenuStartWithCpus ? 1 : 0);
            // Set after startGame, so this state replaces one set during that call.
            state_ = kStateRoom;
            return;
        case kRoomMenuKick:
            menu_.playSoundEffect(kSeDecide);
            // The member count is the index of the Back line, so the list is asked to open there
            // and not on a player.
            openKickMenu(memberCount_);
            return;
        case kRoomMenuInvite:
            host_.openInviteOverlay();
            menu_.playSoundEffect(kSeDecide);
            state_ = kStateRoom;
            return;
    }
}

// A kick only hits the member the line named when the list was opened.
void LGameMode_net_room::onKickChoice(int line) {
    using namespace net_room_window;
    if (line < 0) {
        menu_.playSoundEffect(kSeCancel);
        openRoomMenu(1);
        return;
    }
    const bool same = line < memberCount_ && line < 4 && rows_[std::size_t(line)].present &&
                      kickIds_[std::size_t(line)] == rows_[std::size_t(line)].userId;
    if (!same) {
        notice(u"キック対象が見つかりませんでした", u"Could not locate player.", kSeError);
        return;
    }
    const RoomMemberRow& row = rows_[std::size_t(line)];
    if (row.self) {
        notice(u"自分自身はキックできません", u"You cannot kick yourself.", kSeError);
        return;
    }
    if (NetPlaySessionData* session = netplay_.session()) session->room().refuseMember(row.userId);
    const std::u16string jp = row.name + u"さんを\nキックしました";
    const std::u16string en = u"User was kicked from lobby:\n" + row.name;
    notice(jp, en, kSeDecide);
}
