// Game mode 21, the room list: the rooms the network entry's search found (at most eight, from
// the scene mailbox), rebuilt whenever the mailbox reports new results. A joins the room under
// the cursor (then the room mode, 22), X searches again and B goes back, both through the
// network exit (20). A room that is not joinable, or a join while the mailbox does not wait
// for one, is refused with the error sound; when the found rooms changed since they were drawn
// the list is rebuilt instead of joining, so the player never joins a room other than the one
// shown. Host names and stage labels are cut to their fields. Borrows the application, the menu
// keys and the netplay helpers (null: offline) for its life. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/mode.h"
#include "game/online_modes/online_list_screen.h"

class GameApp;
class LMenuContext;
class LNetplay;
class LAnimeLayer;
struct NetRoomEntry;

struct RoomListEntry {
    std::uint8_t joinable = 0;
    std::int32_t matchSize = 0;  // 2..4
    std::int32_t spare = 0;
    std::int32_t playType = 0;
    std::u16string hostName;  // at most 11 units
    std::u16string label;     // the stage's name, and the match size in versus
    std::int32_t stageId = 0;
    std::int32_t hostCharacterId = 0;
    std::int32_t hostLevel = 0;
    std::uint8_t randomFlag = 0;
    // Skill level 0..3, character level 0..4, preferred characters 0..3, play style 0..4.
    std::array<std::int32_t, 4> wishes{};
};

// One list entry from a found room, its label in the language asked for.
RoomListEntry makeRoomListEntry(const NetRoomEntry& room, bool japanese);
// The stage's name, followed in versus (play types 12-14) by the match size's tag.
std::u16string formatRoomLabel(const RoomListEntry& entry, bool japanese);

class LGameMode_net_roomList final : public LGameMode {
public:
    enum State : int {
        kBegin = 0,
        kFadedIn = 1,
        kSettle = 10,
        kSettled = 11,
        kList = 100,
        kJoin = 1000,
        kJoinLeave = 1001,
        kOut = 2000,
        kOutFaded = 2001,
        kOutLeave = 2002,
    };
    static constexpr int kModeId = 21;
    static constexpr int kLeaveMode = 20;  // the network exit

    LGameMode_net_roomList(GameApp& app, LMenuContext& menu, LNetplay* netplay);
    ~LGameMode_net_roomList() override;

    void start() override;
    void suspend() override { screen_.setCursorVisible(false); }
    void resume() override { screen_.setCursorVisible(true); }
    int update() override;

    int state() const { return state_; }
    int cursor() const { return cursor_; }
    const std::vector<RoomListEntry>& rooms() const { return rooms_; }
    const LOnlineListScreen& screen() const { return screen_; }
    const std::u16string& description() const { return description_; }

    // Copies the mailbox's found rooms into the list and redraws it; the cursor stays on the
    // same index while the list is long enough, else on the last room.
    void refreshRoomList();

private:
    int listStep();
    bool online() const;
    std::int32_t mailboxStatus() const;
    void tryJoin(std::int32_t status);
    void drawRoomList();
    void drawRow(int r, const RoomListEntry& room);
    void describe(const RoomListEntry& room);

    GameApp& app_;
    LMenuContext& menu_;
    LNetplay* netplay_;
    int state_ = kBegin;
    int wait_ = 0;
    std::vector<RoomListEntry> rooms_;
    int cursor_ = 0;
    int drawnCursor_ = -1;
    int firstRow_ = 0;
    std::u16string description_;
    LOnlineListScreen screen_;
    RRef<LAnimeLayer> hint_;
    std::array<RRef<LAnimeLayer>, kOnlineListRows> rowIcons_, clearIcons_;
};
