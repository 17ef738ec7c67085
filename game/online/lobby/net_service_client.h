// The matchmaking service as the network manager and the service scenes see it: started with
// network play, stopped with it, asked whether it is logged in, and driven by the scenes
// through its connection jobs and its lobby jobs. The matchmaking client implements it; the
// program gives the manager a factory for it.
//
// Connection jobs (connect, login, logout, disconnect) answer whether the job was accepted;
// the scene then waits while isBusy() and reads resultCode() (0 is success). Lobby jobs answer
// whether they started and name the job in jobId; the scene polls isJobDone(jobId) and then
// reads jobResult(jobId) (negative is a failure; a join failure's reason is bits 8 to 15).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "game/online/lobby/matchmake_session.h"
#include "game/online/lobby/matchmake_state.h"
#include "game/online/lobby/net_room_entry.h"

class LNetServiceClient {
public:
    virtual ~LNetServiceClient() = default;
    // False when the client cannot run; network play then does not start.
    virtual bool start() = 0;
    // Returns once the client's threads have ended.
    virtual void stop() = 0;
    // Any thread.
    virtual bool loggedIn() const = 0;
    virtual bool failed() const = 0;
    // The lobby the client is in; 0 for none. Any thread.
    virtual std::uint64_t lobbyId() const = 0;

    // Connection jobs, main thread.
    virtual bool connect() = 0;
    virtual bool login() = 0;
    virtual bool logout() = 0;
    virtual bool disconnect() = 0;
    // A connection job runs or waits.
    virtual bool isBusy() = 0;
    // The last connection job's result: 0 success.
    virtual std::int32_t resultCode() = 0;

    // Held by the lobby scenes around a lobby request; taken before the mailbox's lock.
    virtual std::mutex& requestLock() = 0;
    // Lobby jobs, main thread: each is refused (false, jobId 0) while another is pending.
    virtual bool createLobby(std::uint32_t gameMode, std::uint16_t memberLimit,
                             std::u16string_view description, const LobbyAttributes& attributes,
                             std::span<const std::uint8_t> applicationData, bool friendsOnly,
                             std::uint64_t& jobId) = 0;
    virtual bool searchLobbies(std::uint32_t gameMode, const LobbyAttributes& minimums,
                               const LobbyAttributes& maximums, bool friendsOnly, bool invitedOnly,
                               std::uint64_t& jobId) = 0;
    virtual bool joinLobby(std::uint64_t lobbyId, std::uint64_t& jobId) = 0;
    virtual bool isJobDone(std::uint64_t jobId) = 0;
    virtual std::int32_t jobResult(std::uint64_t jobId) = 0;
    // The rooms of the last search that pass the room checks, at most `max`.
    virtual std::vector<NetRoomEntry> foundRooms(std::size_t max) = 0;

    // Whether this player created (owner) or joined (member) the client's lobby.
    virtual LobbyRole lobbyRole() = 0;
    // Leave the client's lobby; true when there is none.
    virtual bool leaveLobbyAsOwner() = 0;
    virtual bool leaveLobbyAsMember() = 0;
};

using LNetServiceClientFactory = std::function<std::unique_ptr<LNetServiceClient>()>;
