/*
 * Runs the room where players wait for an online game: it shows the members, takes ready changes
 * and menu input, and moves on when the game starts or the room ends. Each update does one step
 * and then draws. In the room, window and notice states, pollRoom reads the scene status first and
 * decides whether input counts. Member data flows from the session through refreshRoomMembers into
 * rows_, and from there through drawRoomMembers into slots_. Only the host runs the start timer,
 * which tickStartTimer arms and countDownStart counts down.
 */
#include "game/online_modes/net_room_mode.h"

#include "engine/core/input/key_bits.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_mode_kit.h"
#include "game/netplay/netplay.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online_modes/online_mode_host.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"

namespace net_room_mode {
constexpr int kModeNetEntry = 19, kModeNetExit = 20, kModeRoomList = 21, kModeSetup = 23;
constexpr int kFadeInSteps = 30, kFadeOutSteps = 15, kStartNoticeWait = 60;
constexpr int kStepsPerSecond = 60;
constexpr int kNoticeStyle = 0;
// setRoomReady queues one of these for the session, and refreshRoomMembers looks for them to tell
// that a ready change is still on its way.
constexpr std::uint8_t kKindRoomReady = 16, kKindRoomNotReady = 17;
}  // namespace net_room_mode

bool LGameMode_net_room::host() const {
    return host_.gameData().play.roomRole == kRoomHost;
}

bool LGameMode_net_room::japanese() const {
    return menu_.japanese();
}

void LGameMode_net_room::start() {
    state_ = kStateStart;
    wait_ = 0;
    windowKind_ = kNoWindow;
    windowOpen_ = false;
    windowCursor_ = -1;
    ready_ = false;
    memberCount_ = 0;
    startTimer_ = -1;
    // The line is written only for a host character of 0 or more, so -1 here makes the first host
    // record count as a change.
    roomLine_ = {-1, -1, -1};
    const PlayState& play = host_.gameData().play;
    menuTable_ = roomMenuTable(host(), play.playType, play.matchSize);
    screen_.setGold(host_.gameData().record.gold);
    // Must come before drawRoomMembers, which builds the slots from the rows filled here.
    refreshRoomMembers();
    drawRoomMembers();
    screen_.draw(*this, japanese());
}

// Gives kNoSlot without a session, so a caller has to check the range before using the result as
// an index.
int LGameMode_net_room::getOwnRoomSlot() const {
    NetPlaySessionData* session = netplay_.session();
    return session ? session->room().ownSlot() : NetRoomMember::kNoSlot;
}

void LGameMode_net_room::setRoomReady(bool ready) {
    using namespace net_room_mode;
    // Compared before ready_ is overwritten, so the sound marks a real change only; the kind is
    // queued either way.
    if (ready != ready_) menu_.playSoundEffect(kSeGetItem);
    ready_ = ready;
    if (NetPlaySessionData* session = netplay_.session())
        session->room().queueRoomKind(ready ? kKindRoomReady : kKindRoomNotReady);
    const int slot = getOwnRoomSlot();
    if (slot < 0 || slot >= 4) return;
    // The own row changes at once instead of waiting for the session's member table. allReady
    // reads the same row, so the player's own choice counts from the next check on.
    rows_[std::size_t(slot)].ready = ready ? 1 : 0;
    slots_[std::size_t(slot)].readyFrame = ready ? 4 : 5;
}

void LGameMode_net_room::refreshRoomMembers() {
    using namespace net_room_mode;
    NetPlaySessionData* session = netplay_.session();
    LGameData& data = host_.gameData();
    const bool jp = japanese();
    RoomRefresh read;
    if (session) {
        // The old rows show whether a ready mark changed. The comparison below comes after the
        // queued kind is applied: when the player has just pressed ready, the old row holds 1, the
        // table may still say 0, and the queued kind sets 1 again, so no second sound plays and
        // ready_ stays true.
        const RoomMemberRows before = rows_;
        read = readRoomMembers(session->room(), host_, data, jp, rows_);
        bool changed = false;
        // A ready change still queued for the session scenes is not in the table yet: the own
        // row keeps it, or a redraw before it is sent would show the old state.
        const std::uint8_t queued = session->room().flags().queuedKind;
        for (std::size_t s = 0; s < rows_.size(); ++s) {
            RoomMemberRow& row = rows_[s];
            if (row.present && row.self &&
                (queued == kKindRoomReady || queued == kKindRoomNotReady))
                row.ready = queued == kKindRoomReady ? 1 : 0;
            changed = changed || row.ready != before[s].ready;
            if (row.present && row.self) ready_ = row.ready != 0;
        }
        if (changed) menu_.playSoundEffect(kSeGetItem);
    }
    memberCount_ = read.memberCount;
    // Once the host's record is in, the lower display names its character beside the room's
    // conditions; it is rewritten only when the host changes its choice.
    const std::array<int, 3> line{read.hostCharacter, read.hostLevel, read.hostRandom ? 1 : 0};
    if (read.hostCharacter >= 0 && line != roomLine_) {
        roomLine_ = line;
        host_.setHudRoomInfo(true, line[0], line[1], line[2] != 0);
    }
    // A guest plays the match size of the room it joined; a limit outside 2..4 is not taken.
    if (read.capacity >= 2 && read.capacity <= 4) data.play.matchSize = read.capacity;
    // Until the host's record arrives its stage is unknown: the header names what the player
    // chose to play, never a match for a quest room.
    kindText_ = read.hostStage >= 0
                    ? roomKindText(data.quest(read.hostStage).kind, data.play.matchSize, jp)
                    : roomKindTextBeforeHost(data.play.playType, data.play.matchSize, jp);
    playersText_ = playersText(memberCount_, data.play.matchSize, jp);
    // A negative countdown means that no timer runs; the text then shows the full wait in seconds.
    const std::int32_t seconds = netplay_.getRoomCountdown();
    countdownText_ = threeDigits(seconds >= 0 ? seconds : kStartWaitSteps / kStepsPerSecond);
}

// refreshRoomMembers changes rows_ but not slots_, so this has to follow it wherever a change of
// members should become visible.
void LGameMode_net_room::drawRoomMembers() {
    const PlayState& play = host_.gameData().play;
    const bool internet = play.connectMode == kConnectInternet;
    for (int s = 0; s < 4; ++s)
        slots_[std::size_t(s)] =
            slotView(rows_[std::size_t(s)], s, play.matchSize, play.playType, internet);
}

// Empty rows are skipped, so three ready members in a room for four give true, and so does an
// empty table. Callers therefore also compare memberCount_ with the match size before they treat
// the room as complete.
bool LGameMode_net_room::allReady() const {
    for (const RoomMemberRow& row : rows_)
        if (row.present && !row.ready) return false;
    return true;
}

// The allies value is stored even without an active session; only the start request depends on
// one.
void LGameMode_net_room::startGame(std::uint8_t allies) {
    host_.gameData().play.computerAllies = allies;
    if (netplay_.isNetSessionActive()) netplay_.session()->requestStartGame();
}

// The host's start timer runs while the room is full: at 0 the game starts by itself.
void LGameMode_net_room::tickStartTimer() {
    const PlayState& play = host_.gameData().play;
    // This only arms and clears the timer. When a member leaves it goes back to -1, so a room that
    // fills again waits the full time. A match size below 2 never starts by timer.
    if (memberCount_ < play.matchSize || play.matchSize < 2) {
        startTimer_ = -1;
    } else if (startTimer_ < 0) {
        startTimer_ = kStartWaitSteps;
    } else if (startTimer_ == 0) {
        // The timer stays at 0, so later calls ask again for as long as the room remains full.
        startGame(1);
    }
}

void LGameMode_net_room::countDownStart() {
    using namespace net_room_mode;
    if (startTimer_ > 0) --startTimer_;
    // Whole seconds, rounded down: 120 steps give 2, 119 give 1, and the last 59 steps show 0. A
    // timer that is not running is passed on as -1.
    const std::int32_t seconds = startTimer_ < 0 ? -1 : startTimer_ / kStepsPerSecond;
    // Stops here on the steps where the second has not changed, so the session is told and the
    // texts are rebuilt about once a second, not on every step.
    if (seconds == netplay_.getRoomCountdown()) return;
    netplay_.setRoomCountdown(seconds);
    refreshRoomMembers();
}

void LGameMode_net_room::startGameNotice() {
    using namespace net_room_mode;
    const PlayState& play = host_.gameData().play;
    const bool jp = japanese();
    // Three cases: a full room with everyone ready, a guest whose host started without that, and
    // the host itself, whose early or timed start gets the plain text and no sound.
    if (allReady() && memberCount_ == play.matchSize) {
        host_.showNotice(jp ? u"全員の準備が整いました。\nゲームを開始します"
                            : u"All players are ready. \nThe game is starting...",
                         kNoticeStyle);
        menu_.playSoundEffect(kSeGetItem);
    } else if (!host()) {
        host_.showNotice(jp ? u"親機がゲーム開始を選びました。\nゲームを開始します"
                            : u"Host has initiated the game.\nThe game is starting...",
                         kNoticeStyle);
        menu_.playSoundEffect(kSeGetItem);
    } else {
        host_.showNotice(jp ? u"ゲームを開始します" : u"The game is starting...", kNoticeStyle);
    }
}

// Turns the scene status into two answers: the return value says whether this step may take input,
// and leave says that the mode ends now. When it sets kStateLeave it returns false, so that the
// caller's input handling cannot overwrite the new state.
bool LGameMode_net_room::pollRoom(bool& leave) {
    using namespace net_room_mode;
    namespace st = net_status;
    leave = false;
    LGameData& data = host_.gameData();
    // Offline play has no session to ask, so input is taken at once.
    if (data.play.connectMode == kConnectOffline) return true;
    switch (netplay_.sceneStatus()) {
        case st::kRoomList:
            netplay_.host().coverAllScreens();
            netplay_.host().requestMode(kModeRoomList);
            leave = true;
            return false;
        case st::kInRoom:
            if (host()) countDownStart();
            return true;
        case st::kRoomChanged:
            // The members are drawn again and the step still takes input: the room reports a
            // change for a single step, often (every ping round), and a key newly pressed on
            // that step would otherwise be lost.
            refreshRoomMembers();
            drawRoomMembers();
            return true;
        case st::kWaitingReady:
            netplay_.host().requestMode(kModeSetup);
            closeRoomListWindow();
            startGameNotice();
            // The game is marked as pending and started, and saved, before it begins. If play
            // breaks off before the network exit settles it, the save already counts it as
            // started.
            data.play.onlineGamePending = 1;
            markOnlineGameStarted(data);
            host_.saveQuietly();
            // The notice stays up for this wait; kStateLeave then hides it and fades out towards
            // the setup mode requested above.
            wait_ = kStartNoticeWait;
            state_ = kStateLeave;
            return false;
        case st::kError:
            // Only the state changes here; the error check at the end of the same step can still
            // send the mode to the network exit before the fade begins.
            state_ = kStateLeave;
            return false;
        case st::kJoiningSession:
        case st::kGameStarted:
        case st::kRoomClosing:
        case st::kLeaving:
            return false;
        default:
            netplay_.abortToNetExit();
            leave = true;
            return false;
    }
}

// Drawing sits outside the step so that the screen is also drawn during a wait and on the step
// that ends the mode.
int LGameMode_net_room::update() {
    const int done = step();
    screen_.draw(*this, japanese());
    return done;
}

// One fixed step of the room; 1 when the mode ends.
int LGameMode_net_room::step() {
    using namespace net_room_mode;
    // Nothing else runs during a wait: neither the start timer, the room status nor the error
    // check.
    if (wait_ > 0) {
        --wait_;
        return 0;
    }
    // Comes before pollRoom, so a timer armed on this step is already counted and shown by
    // countDownStart on the same step.
    if (host()) tickStartTimer();
    PlayState& play = host_.gameData().play;
    bool leave = false;
    switch (state_) {
        case kStateStart:
            if (!host()) play.net.searchAgain(kModeNetEntry);
            host_.playMenuMusic();
            host_.fadeIn(kFadeInSteps);
            state_ = kStateFadeIn;
            break;
        case kStateFadeIn:
            state_ = kStateRoom;
            break;
        case kStateRoom:
            // Tested before pollRoom, so a requested finish ends the mode without acting on the
            // room's status again.
            if (finishRequested) return 1;
            if (pollRoom(leave)) roomStep();
            if (leave) return 1;
            break;
        case kStateWindow:
            if (finishRequested) return 1;
            if (pollRoom(leave)) windowStep();
            if (leave) return 1;
            break;
        case kStateNotice:
            if (finishRequested) {
                host_.hideNotice();
                return 1;
            }
            // pollRoom stands first in the condition because it has to run on every step of the
            // notice, key or no key; with the keys first, a start or a closed room would go
            // unnoticed until a press.
            if (pollRoom(leave) && (menu_.pressed(KEY_A) || menu_.pressed(KEY_B))) {
                menu_.playSoundEffect(kSeCancel);
                host_.hideNotice();
                state_ = kStateRoom;
            }
            if (leave) return 1;
            break;
        case kStateLeave:
            host_.hideNotice();
            host_.fadeOut(kFadeOutSteps);
            state_ = kStateLeaveFade;
            break;
        default:
            // kStateLeaveFade ends here, once the fade-out is over.
            if (!host_.fading()) return 1;
            break;
    }
    // Reached only by cases that did not return, so a mode that has already ended is not sent to
    // the network exit as well. It covers the fades too: an error after the setup mode was
    // requested still leads to the exit.
    if (play.connectMode != kConnectOffline && netplay_.isNetErrorStatus()) {
        netplay_.abortToNetExit();
        return 1;
    }
    return 0;
}

// The room with input: ready, the menu, or the host's start when everyone is ready.
void LGameMode_net_room::roomStep() {
    using namespace net_room_mode;
    const PlayState& play = host_.gameData().play;
    if (menu_.pressed(KEY_A)) {
        setRoomReady(!ready_);
        screen_.pulseReadyMark();
    } else if (menu_.pressed(KEY_X)) {
        menu_.playSoundEffect(kSeCancel);
        openRoomMenu(int(menuTable_.size()) - 1);
        // The start below is tried only on a step without A or X, so a host whose own press
        // completes the room starts the game on a later step.
        screen_.pulseMenuMark();
    } else if (host() && memberCount_ == play.matchSize && allReady()) {
        startGame(1);
    }
}

// The list window with input: a choice, a cancel or a cursor move.
void LGameMode_net_room::windowStep() {
    using namespace net_room_mode;
    if (menu_.pressed(KEY_A)) {
        onRoomMenuChoice(windowCursor_);
        return;
    }
    if (menu_.pressed(KEY_B)) {
        onRoomMenuChoice(-1);
        return;
    }
    const int last = int(windowLines_.size()) - 1;
    int cursor = windowCursor_;
    // A held key stops at the end of the list and only a fresh press wraps round. With four lines,
    // holding down stops at 3, and pressing down again goes to 0.
    if (menu_.repeated(KEY_UP))
        cursor = cursor > 0 ? cursor - 1 : (menu_.pressed(KEY_UP) ? last : cursor);
    else if (menu_.repeated(KEY_DOWN))
        cursor = cursor < last ? cursor + 1 : (menu_.pressed(KEY_DOWN) ? 0 : cursor);
    else if (menu_.pressed(KEY_LEFT))
        cursor = 0;
    else if (menu_.pressed(KEY_RIGHT))
        cursor = last;
    // A key that leaves the cursor where it was, such as left on the first line, makes no sound.
    if (cursor == windowCursor_) return;
    windowCursor_ = cursor;
    menu_.playSoundEffect(kSeCursor);
}
