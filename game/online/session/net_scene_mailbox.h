// The one record through which the game modes and the network scenes talk: the modes post a
// request code and read a status code; the scenes post the rooms a search found. Every field
// is read and written only under the mailbox's own lock; any thread may call, holding at most
// locks ranked below it (the matchmaking client's).
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <span>

#include "game/online/lobby/net_room_entry.h"
#include "game/online/session/net_lock_ranks.h"
#include "game/online/session/net_ranked_mutex.h"

namespace net_request {
inline constexpr std::int32_t kNone = 0, kCreateRoom = 1, kSearchRooms = 2, kJoinRoom = 3,
                              kStartGame = 4, kRefused = 7, kReady = 8, kSyncStart = 10,
                              kSyncMid = 11, kSyncEnd = 13, kRoundQuit = 15, kLeaveRoom = 21,
                              kCloseRoom = 22, kServiceMenu = 23, kAbort = 24;
}

class NetSceneMailbox {
public:
    static constexpr int kRoomsMax = 8;

    // Everything to zero.
    void reset();
    // The same, but status and request stay (between two games of one session).
    void clearData();
    std::int32_t status() const;
    void setStatus(std::int32_t status);
    std::int32_t request() const;
    // A post replaces whatever request is still pending.
    void postRequest(std::int32_t request);
    void clearRequest();
    // Clears the request only while it is still the one read, so a post made since survives.
    void clearRequestIf(std::int32_t request);
    // A pending request (neither 0 nor 7) becomes 7.
    void refuseRequest();
    std::uint64_t lobbyId() const;
    void setOwnRoom(const NetRoomEntry& entry);
    NetRoomEntry ownRoom() const;
    // A lobby creation takes the stage and the flag byte (as 0 or 1) from the own member
    // record; answers the own room with them.
    NetRoomEntry setOwnRoomMemberValues(std::uint16_t stageId, bool flag);
    // Keeps the rooms of kind 3 among the found ones, at most 8, in order.
    void postRooms(std::span<const NetRoomEntry> found);
    void clearSearchResult();
    int copyRooms(std::array<NetRoomEntry, kRoomsMax>& out) const;
    int roomCount() const;
    // Room i's lobby id into lobbyId, its member limit and game mode into the own room; false
    // when i is not below the count of found rooms.
    bool chooseRoom(int i);

private:
    void clearDataLocked();

    mutable NetRankedMutex lock_{net_lock_rank::kMailbox, "mailbox"};
    std::int32_t status_ = 0;
    std::int32_t request_ = 0;
    std::uint64_t lobbyId_ = 0;
    NetRoomEntry ownRoom_;
    int roomCount_ = 0;
    std::array<NetRoomEntry, kRoomsMax> rooms_{};
};
