/*
 * Keeps one shared record behind a single lock, held for the whole of each public method, and
 * hands values out as copies so that no caller holds a reference into it. A search passes through
 * postRooms, copyRooms and chooseRoom, the last turning a list index into the lobby id and
 * own-room values that a join reads. Separate calls are separate critical sections, so the list
 * may be replaced between copying it and choosing from it.
 */
#include "game/online/session/net_scene_mailbox.h"

void NetSceneMailbox::reset() {
    std::lock_guard guard(lock_);
    status_ = 0;
    request_ = 0;
    clearDataLocked();
}

void NetSceneMailbox::clearData() {
    std::lock_guard guard(lock_);
    clearDataLocked();
}

// Expects the caller to hold lock_. That lets reset clear the two codes and the data in one step
// that no other thread sees half done.
void NetSceneMailbox::clearDataLocked() {
    lobbyId_ = 0;
    ownRoom_ = {};
    roomCount_ = 0;
    rooms_ = {};
}

std::int32_t NetSceneMailbox::status() const {
    std::lock_guard guard(lock_);
    return status_;
}

void NetSceneMailbox::setStatus(std::int32_t status) {
    std::lock_guard guard(lock_);
    status_ = status;
}

std::int32_t NetSceneMailbox::request() const {
    std::lock_guard guard(lock_);
    return request_;
}

void NetSceneMailbox::postRequest(std::int32_t request) {
    std::lock_guard guard(lock_);
    request_ = request;
}

void NetSceneMailbox::clearRequest() {
    std::lock_guard guard(lock_);
    request_ = net_request::kNone;
}

void NetSceneMailbox::clearRequestIf(std::int32_t request) {
    std::lock_guard guard(lock_);
    if (request_ == request) request_ = net_request::kNone;
}

void NetSceneMailbox::refuseRequest() {
    std::lock_guard guard(lock_);
    // With nothing pending the value stays 0, so a refusal cannot appear where no request was
    // made.
    if (request_ != net_request::kNone && request_ != net_request::kRefused) {
        request_ = net_request::kRefused;
    }
}

std::uint64_t NetSceneMailbox::lobbyId() const {
    std::lock_guard guard(lock_);
    return lobbyId_;
}

void NetSceneMailbox::setOwnRoom(const NetRoomEntry& entry) {
    std::lock_guard guard(lock_);
    // The stage already stored outlives the copy, so the entry's own stage id is ignored;
    // setOwnRoomMemberValues is what changes it.
    const std::uint16_t stage = ownRoom_.stageId;
    ownRoom_ = entry;
    ownRoom_.kind = 3;
    ownRoom_.open = 1;
    ownRoom_.attributes43Min = ownRoom_.attributes43Max = 0;
    ownRoom_.stageId = stage;
    ownRoom_.hostName.back() = 0;
}

NetRoomEntry NetSceneMailbox::ownRoom() const {
    std::lock_guard guard(lock_);
    return ownRoom_;
}

NetRoomEntry NetSceneMailbox::setOwnRoomMemberValues(std::uint16_t stageId, bool flag) {
    std::lock_guard guard(lock_);
    ownRoom_.stageId = stageId;
    ownRoom_.flag = flag ? 1 : 0;
    return ownRoom_;
}

void NetSceneMailbox::postRooms(std::span<const NetRoomEntry> found) {
    std::lock_guard guard(lock_);
    rooms_ = {};
    roomCount_ = 0;
    for (const NetRoomEntry& entry : found) {
        if (roomCount_ >= kRoomsMax) break;
        // Skipped entries do not use up a place: of ten found rooms with two of another kind, the
        // other eight are all kept.
        if (entry.kind != 3) continue;
        rooms_[roomCount_] = entry;
        rooms_[roomCount_].hostName.back() = 0;
        ++roomCount_;
    }
}

void NetSceneMailbox::clearSearchResult() {
    std::lock_guard guard(lock_);
    lobbyId_ = 0;
    roomCount_ = 0;
    rooms_ = {};
}

int NetSceneMailbox::copyRooms(std::array<NetRoomEntry, kRoomsMax>& out) const {
    std::lock_guard guard(lock_);
    out = rooms_;
    return roomCount_;
}

int NetSceneMailbox::roomCount() const {
    std::lock_guard guard(lock_);
    return roomCount_;
}

bool NetSceneMailbox::chooseRoom(int i) {
    std::lock_guard guard(lock_);
    // A refused index leaves the lobby id and the own room as they were.
    if (i < 0 || i >= roomCount_) return false;
    lobbyId_ = rooms_[i].lobbyId;
    ownRoom_.memberLimit = rooms_[i].memberLimit;
    // The room's game is the one its host set up: a guest whose search took any game (an
    // invitation names the lobby, whatever it plays) plays that one once it joins.
    ownRoom_.gameMode = rooms_[i].gameMode;
    return true;
}
