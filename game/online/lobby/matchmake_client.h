// The matchmaking client: connected and logged in to the lobby service while network play
// runs, it owns the lobby this player created or joined and runs the lobby operations (create,
// search, join) as jobs whose end and result the network scenes poll. Connecting and logging
// in or out run on its worker thread; the lobby jobs start on the main thread and end in the
// lobby manager's result handlers or search threads.
//
// A lobby job is named by the microsecond clock at its start; a job started in the same
// microsecond as the one before takes the next id, so ids never repeat. One job runs at a
// time: another is refused (false, id 0) while it is pending.
//
//   MatchmakeClient client(platformMatchmakeServices());
//   client.start(); client.connect(); client.login();       // worker jobs; poll isBusy()
//   std::uint64_t job = 0;
//   if (client.searchLobbies(mode, minimums, maximums, false, false, job)) ...
//   if (client.isJobDone(job) && client.jobResult(job) == 0) rooms = client.foundRooms();
//
// Locks: the request lock before the client's lock; the client's lock before the invitation
// queue's. isJobDone never waits for the client's lock.
#pragma once

#include "game/online/lobby/lobby_manager.h"
#include "game/online/lobby/matchmake_services.h"
#include "game/online/lobby/matchmake_state.h"
#include "game/online/lobby/net_room_entry.h"
#include "game/online/lobby/ngs_thread.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class MatchmakeClient {
public:
    enum class Operation : std::int32_t {
        None = 0,
        Connecting = 1,
        Disconnecting = 2,
        LoggingIn = 3,
        LoggingOut = 4
    };
    // Worker jobs.
    enum Job : int { kConnect = 1, kDisconnect = 2, kLogin = 3, kLogout = 4 };
    static constexpr std::int32_t kStartFailed = 2;

    explicit MatchmakeClient(MatchmakeServices services);
    ~MatchmakeClient();
    MatchmakeClient(const MatchmakeClient&) = delete;
    MatchmakeClient& operator=(const MatchmakeClient&) = delete;

    // Starts the worker and the lobby manager; false (result code 2) when the worker cannot.
    bool start();
    // Logs out, disconnects, ends the lobby manager and the worker. Not on the worker.
    bool stop();
    bool isStarted() const { return started_.load(); }

    // With the worker running, each posts its job and answers whether the post was accepted;
    // otherwise each runs at once and answers its outcome.
    bool connect();
    bool disconnect();
    bool login();
    bool logout();
    // Under the request lock: an operation runs or the worker holds a job.
    bool isBusy();
    std::int32_t getResultCode();
    bool isConnected() const { return connected_.load(); }
    bool isLoggedIn() const { return loggedIn_.load(); }
    bool isServiceActive() const { return serviceActive_.load(); }
    // Held by the lobby scenes around a lobby request; taken before the mailbox's lock.
    std::mutex& requestLock() { return requestLock_; }

    // Lobby jobs: each needs a log-in and the directory client, and is refused (false, job id
    // 0) while another job is pending. A creation without a directory to answer it ends at once
    // with RNet::kCreateIoFailure.
    bool createLobby(std::uint32_t gameMode, std::uint16_t memberLimit,
                     std::u16string_view description, const LobbyAttributes& attributes,
                     std::span<const std::uint8_t> applicationData, bool friendsOnly,
                     std::uint64_t& jobId);
    // A search needs no directory to start: without one its job ends at once with
    // RNet::kSearchIoFailure, as does a search whose connection breaks before the answer.
    bool searchLobbies(std::uint32_t gameMode, const LobbyAttributes& minimums,
                       const LobbyAttributes& maximums, bool friendsOnly, bool invitedOnly,
                       std::uint64_t& jobId);
    // Refused, and the lobby left, when this player owns it.
    bool joinLobby(std::uint64_t lobbyId, std::uint64_t& jobId);
    // Leaves `lobbyId`, or with 0 the client's lobby (true when there is none). The service is
    // told only while it is active. False before a log-in or without the directory client.
    bool leaveLobbyAsOwner(std::uint64_t lobbyId = 0) { return leaveLobby(lobbyId); }
    bool leaveLobbyAsMember(std::uint64_t lobbyId = 0) { return leaveLobby(lobbyId); }

    // False while `jobId` is pending, for 0 while any job is, and while the client's lock is
    // busy; true otherwise.
    bool isJobDone(std::uint64_t jobId);
    // The last job's result for the last job, 1 while it is pending, else -1. Negative results
    // are failures; a join failure's reason is bits 8 to 15.
    std::int32_t jobResult(std::uint64_t jobId);

    std::uint64_t getLobbyId();
    LobbyRole lobbyRole();
    // When no job is pending: forgets the found lobbies and the own lobby's description.
    void releaseOwnLobby();
    std::optional<MatchmakeSession> getOwnLobby();
    // The lobbies of the last search, and those of them that pass as rooms (lobby_rooms.h).
    std::vector<MatchmakeSession> searchResults();
    std::vector<NetRoomEntry> foundRooms(std::size_t max);
    // After a log-in: `list` becomes the one lobby.
    bool makeJoinTarget(std::uint64_t lobbyId, std::vector<std::uint64_t>& list);

    // Lobby data answers a friends' or invited search still waits for.
    int pendingLobbyData();

private:
    bool leaveLobby(std::uint64_t lobbyId);
    bool post(Job job);
    void runJob(int job);
    // Runs `op` marked in the operation word; waits for the worker instead when the same
    // operation already runs.
    template <class Body>
    bool runOperation(Operation op, const Body& body);
    bool doConnect();
    bool doDisconnect();
    bool doLogin();
    bool doLogout();
    // Whether a lobby job may start: none pending, logged in, a manager to run it (under the lock).
    bool jobMayStart() const;
    // The directory's client, if the service gives one.
    std::shared_ptr<platform::lobby::LobbyClient> directory() const;
    // The directory's client for a job that may start; refuses while a job is pending or without
    // a log-in or directory client.
    std::shared_ptr<platform::lobby::LobbyClient> lobbiesForJob();
    std::uint64_t nextJobId();

    MatchmakeServices services_;
    std::atomic<bool> started_{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> loggedIn_{false};
    std::atomic<bool> serviceActive_{false};
    MatchmakeState state_;
    std::uint64_t lastJobId_ = 0;  // guarded by the state's lock
    std::unique_ptr<RNet::InternalNetSteamAsyncManager> manager_;
    std::function<void()> stopListening_;
    std::mutex requestLock_;
    Operation operation_ = Operation::None;  // guarded by the request lock
    std::int32_t resultCode_ = 0;            // guarded by the request lock
    std::unique_ptr<RNet::NgsThread> worker_;
};

// Where the process's one client lives while it exists: the owner of online play holds one and
// installs it for its life. Any thread; the client is destroyed outside the slot's lock.
class MatchmakeClientSlot {
public:
    // Makes the client unless one exists already.
    void create(MatchmakeServices services);
    void destroy();
    MatchmakeClient* client() const;

private:
    mutable std::mutex lock_;
    std::unique_ptr<MatchmakeClient> client_;
};

// The owner of online play installs its slot when it is made and takes it back (null) before it
// goes; the functions below reach the client through the slot installed.
void installMatchmakeClientSlot(MatchmakeClientSlot* slot);

// The process's one client, over the platform's services or the given ones (a probe's own
// directory client); a client that exists already stays. False while no slot is installed.
// Null outside network play.
bool createMatchmakeClient();
bool createMatchmakeClient(MatchmakeServices services);
void destroyMatchmakeClient();
MatchmakeClient* matchmakeClient();
