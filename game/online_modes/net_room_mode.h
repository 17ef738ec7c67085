// The room mode (game mode 22): the lobby screen where the host waits for players and the guests
// for the host. It shows the room's four slots (name, character and level, disconnection rate,
// connection bars, ready mark), toggles the local player's ready on KEY_A and opens the room
// menu on KEY_X (start, kick, delete, invite for the host; leave for a guest). The host starts
// the game when every slot of the match size is filled and ready, when a full room has waited
// 7,200 steps, or from the menu; when the session scenes report the start (status 13) every
// player records the online game as started, saves and goes to the game set-up. The countdown
// shows the seconds the host's timer has left (120 while it does not run). Borrows the netplay
// helpers, the menu context and the host for its life. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/app/mode.h"
#include "game/online_modes/net_room_screen.h"
#include "game/online_modes/room_members.h"
#include "game/online_modes/room_menu.h"

class LMenuContext;
class LNetplay;
class LOnlineModeHost;

class LGameMode_net_room final : public LGameMode {
public:
    static constexpr int kStateStart = 0, kStateFadeIn = 1, kStateRoom = 100, kStateWindow = 200,
                         kStateNotice = 1000, kStateLeave = 2000, kStateLeaveFade = 2001;
    static constexpr int kStartWaitSteps = 7200;
    enum WindowKind { kNoWindow = 0, kMenuWindow = 1, kKickWindow = 2 };

    LGameMode_net_room(LNetplay& netplay, LMenuContext& menu, LOnlineModeHost& host)
        : netplay_(netplay), menu_(menu), host_(host) {}

    void start() override;
    int update() override;

    int getOwnRoomSlot() const;
    void setRoomReady(bool ready);
    void refreshRoomMembers();
    void drawRoomMembers();
    void openRoomMenu(int initialLine);
    void openKickMenu(int initialLine);
    void onRoomMenuChoice(int line);

    int state() const { return state_; }
    bool ready() const { return ready_; }
    int startTimer() const { return startTimer_; }
    int memberCount() const { return memberCount_; }
    const RoomMemberRows& rows() const { return rows_; }
    const std::array<RoomSlotView, 4>& slots() const { return slots_; }
    const std::u16string& kindText() const { return kindText_; }
    const std::u16string& playersLine() const { return playersText_; }
    const std::u16string& countdownText() const { return countdownText_; }
    int windowKind() const { return windowKind_; }
    bool windowOpen() const { return windowOpen_; }
    const std::vector<std::u16string>& windowLines() const { return windowLines_; }
    int windowCursor() const { return windowCursor_; }
    const RoomWindowLayout& windowLayout() const { return layout_; }
    const LNetRoomScreen& screen() const { return screen_; }

private:
    int step();
    bool host() const;
    bool japanese() const;
    // Whether input is taken this step; leave set when the mode ends.
    bool pollRoom(bool& leave);
    void countDownStart();
    void startGameNotice();
    void startGame(std::uint8_t allies);
    bool allReady() const;
    void tickStartTimer();
    void roomStep();
    void windowStep();
    void showRoomListWindow(WindowKind kind, std::vector<std::u16string> lines, int initialLine);
    void closeRoomListWindow();
    void onKickChoice(int line);
    void notice(std::u16string_view japanese, std::u16string_view english, int sound);

    LNetplay& netplay_;
    LMenuContext& menu_;
    LOnlineModeHost& host_;
    int state_ = kStateStart;
    int wait_ = 0;  // steps
    std::span<const RoomMenuEntry> menuTable_;
    WindowKind windowKind_ = kNoWindow;
    bool windowOpen_ = false;
    std::vector<std::u16string> windowLines_;
    int windowCursor_ = -1;
    RoomWindowLayout layout_;
    bool ready_ = false;
    RoomMemberRows rows_{};
    std::array<RoomSlotView, 4> slots_{};
    int memberCount_ = 0;
    int startTimer_ = -1;  // steps; -1 not running
    // The host character the lower display's room line shows: type, level, random (-1: none).
    std::array<int, 3> roomLine_{-1, -1, -1};
    std::array<std::uint64_t, 4> kickIds_{};
    std::u16string kindText_, playersText_, countdownText_;
    LNetRoomScreen screen_;
};
