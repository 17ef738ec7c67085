/*
 * Runs the life of one online session and passes the game modes' wishes on to the network scenes.
 * start clears what the last session left, sets the game and starts the manager; reset clears the
 * state between games, and stop ends the session. Requests are posted to the mailbox for the
 * scenes to act on, except a local leave, which is a status value. Where a room call takes members
 * out, the slots it reports are passed on to the lock-step.
 */
#include "game/online/session/net_play_session_data.h"

#include "game/online/session/net_game_code.h"
#include "game/online/session/net_online_globals.h"

NetPlaySessionData::NetPlaySessionData(const NetSessionServices& services) : services_(services) {}

void NetPlaySessionData::setPeerLink(LNetPeerLink* link) {
    std::lock_guard guard(sendLock_);
    // The link is borrowed, not owned, and must stay alive until another link or null replaces it.
    link_ = link;
}

bool NetPlaySessionData::start(std::uint32_t connectMode, std::uint32_t playType) {
    if (services_.manager.running()) services_.manager.stop(true);
    services_.mailbox.reset();
    resetOnlineGlobals();
    room_.reinit();
    // Must follow reinit, which zeroes the play type and mode and sets the game code to 255.
    room_.setGame(playType, connectMode, gameCodeOf(playType));
    status_.active = 1;
    clearGameState();
    guard_.clear();
    // Mode 1 still gets the full clearing above, then stop puts active back to 0.
    if (connectMode == 1) {
        stop();
        return false;
    }
    lockStep_.setInputDelay(NetLockStep::kInputDelay);
    if (services_.manager.start()) return true;
    stop();
    return false;
}

void NetPlaySessionData::reset() {
    if (!status_.active) return;
    // Keeps the play type, mode and game code, and the manager is left running.
    room_.resetKeepGame();
    services_.mailbox.clearData();
    clearGameState();
}

void NetPlaySessionData::clearGameState() {
    status_.inGame = status_.startFill = 0;
    // A leaveState of 0 also re-arms requestLocalLeave, which acts only from 0.
    status_.hostLeft = status_.stopState = status_.leaveState = 0;
    lockStep_.setSyncTimer(0);
    lockStep_.setHostlessFrames(0);
    // Outer before inner is the fixed lock order, and resetLocked runs with both held.
    std::lock_guard outer(lockStep_.outerLock());
    std::lock_guard inner(lockStep_.innerLock());
    lockStep_.resetLocked();
    status_.clearErrors();
}

void NetPlaySessionData::stop() {
    lockStep_.setInGame(false, true);
    services_.manager.stop(true);
    room_.reinit();
    status_.active = 0;
    services_.mailbox.reset();
}

void NetPlaySessionData::hostRollRandomValues() {
    if (!status_.active || room_.role() != NetRoom::kHost) return;
    std::array<std::uint32_t, 4> values{};
    for (std::uint32_t& v : values) v = services_.game.drawRandom();
    // Read after the four draws, so any change they make to the engine's state is included.
    std::uint32_t state = services_.game.engineRandomState();
    // A state of 0 would freeze the generator on every machine: draw again instead.
    while (state == 0) state = services_.game.drawRandom();
    room_.setOwnRandom(state, values);
}

bool NetPlaySessionData::seedGameRandomFromHost() {
    if (!status_.active) return false;
    const std::uint32_t state = room_.hostRandomState();
    if (state == 0) return false;
    services_.game.seedRandom(state);
    return true;
}

std::uint32_t NetPlaySessionData::getSharedRandomSeed() {
    return status_.active ? room_.hostFirstRandom() : 0;
}

void NetPlaySessionData::requestRoom(NetRoom::Role role) {
    if (!status_.active) return;
    // The role is stored before the request goes out, so it is in place when a scene picks the
    // request up. kNoRole posts nothing.
    room_.setRole(role);
    if (role == NetRoom::kHost) services_.mailbox.postRequest(net_request::kCreateRoom);
    if (role == NetRoom::kGuest) services_.mailbox.postRequest(net_request::kSearchRooms);
}

bool NetPlaySessionData::requestJoinRoom(int i) {
    if (!services_.mailbox.chooseRoom(i)) return false;
    services_.mailbox.postRequest(net_request::kJoinRoom);
    return true;
}

void NetPlaySessionData::requestStartGame() {
    services_.mailbox.postRequest(net_request::kStartGame);
}

void NetPlaySessionData::setOwnReady(std::uint8_t allies) {
    room_.setOwnAllies(allies);
    services_.mailbox.postRequest(net_request::kReady);
}

void NetPlaySessionData::requestSyncMid() {
    services_.mailbox.postRequest(net_request::kSyncMid);
}

void NetPlaySessionData::requestLocalLeave() {
    std::uint8_t playing = 0;
    // Only 0 becomes 1, so a repeated call or a leave already further along is not set back.
    if (status_.active) status_.leaveState.compare_exchange_strong(playing, 1);
}

void NetPlaySessionData::requestRoundQuit() {
    services_.mailbox.postRequest(net_request::kRoundQuit);
}
void NetPlaySessionData::requestLeaveRoom() {
    services_.mailbox.postRequest(net_request::kLeaveRoom);
}
void NetPlaySessionData::requestCloseRoom() {
    services_.mailbox.postRequest(net_request::kCloseRoom);
}
void NetPlaySessionData::requestServiceMenu() {
    services_.mailbox.postRequest(net_request::kServiceMenu);
}

void NetPlaySessionData::setOwnMemberData(const NetRoomMember& data) {
    NetRoomMember own = data;
    own.computerAllies = 1;
    own.countdown = -1;
    room_.setOwnRecord(own);
    const std::int32_t s = services_.mailbox.status();
    // Outside statuses 8 to 14 the record is stored but not marked as changed here.
    if (s >= 8 && s <= 14) room_.setOwnChanged();
}

void NetPlaySessionData::setOwnCountdown(std::int32_t seconds) {
    room_.setOwnCountdown(seconds);
    const std::int32_t s = services_.mailbox.status();
    if (s >= 8 && s <= 14) room_.setOwnChanged();
}

void NetPlaySessionData::dropSlots(std::uint8_t mask) {
    if (mask == 0 || !status_.active) return;
    for (std::uint8_t s = 0; s < 4; ++s) {
        // Bit s stands for slot s: mask 5 drops slots 0 and 2.
        if (mask & (1u << s)) lockStep_.markSlotGone(s);
    }
}

bool NetPlaySessionData::removeMember(std::uint64_t id) {
    std::uint8_t gone = 0;
    const bool removed = room_.removeMember(id, &gone);
    // Done after the room call has returned, since the lock-step locks come before the room's in
    // the lock order.
    dropSlots(gone);
    return removed;
}

bool NetPlaySessionData::markMemberGone(std::uint64_t id) {
    std::uint8_t gone = 0;
    const bool marked = room_.markMemberGone(id, &gone);
    dropSlots(gone);
    return marked;
}

int NetPlaySessionData::countEntered(bool dropLate) {
    // Starts at 0, so dropSlots does nothing unless the room call sets bits in it.
    std::uint8_t late = 0;
    const int n = room_.countFlag(net_member_flag::kEntered, dropLate, &late);
    dropSlots(late);
    return n;
}

int NetPlaySessionData::countReady(bool dropLate) {
    std::uint8_t late = 0;
    const int n = room_.countFlag(net_member_flag::kReady, dropLate, &late);
    dropSlots(late);
    return n;
}

int NetPlaySessionData::countChoice(bool dropLate) {
    std::uint8_t late = 0;
    const int n = room_.countChoice(dropLate, &late);
    dropSlots(late);
    return n;
}

void NetPlaySessionData::endOnlinePlay(NetPlayError error) {
    // The reason goes in before the game is forced off, so it is not missing once play has ended.
    status_.setError(error);
    status_.hostLeft = 1;
    lockStep_.setInGame(false, true);
}
