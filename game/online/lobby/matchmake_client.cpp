/*
 * Runs connecting and logging in through a worker thread, and starts lobby jobs on the caller's
 * thread. The public connect and login calls, and their opposites, either post to the worker or
 * run the matching do-function directly, and runOperation marks what runs so that isBusy can
 * report it. A lobby job goes to the manager and stays pending in state_, whose lock guards the
 * job, the own lobby and the results. The order is start, connect, login, then jobs; stop unwinds
 * from the lobby back to the worker. The slot functions at the end reach the process's one client
 * through an atomic pointer.
 */
#include "game/online/lobby/matchmake_client.h"

#include "game/online/lobby/lobby_data.h"
#include "game/online/lobby/lobby_rooms.h"

#include <algorithm>

namespace lobby = platform::lobby;

MatchmakeClient::MatchmakeClient(MatchmakeServices services) : services_(std::move(services)) {}

MatchmakeClient::~MatchmakeClient() {
    stop();
}

// On a client already started this only clears the result code. The worker is started as a local
// first, so after a failure worker_ stays null and connect, login and their opposites run on the
// caller's thread.
bool MatchmakeClient::start() {
    {
        std::lock_guard guard(requestLock_);
        resultCode_ = 0;
    }
    if (started_) return true;
    auto worker = std::make_unique<RNet::NgsThread>([this](int job) { runJob(job); });
    if (!worker->start()) {
        std::lock_guard guard(requestLock_);
        resultCode_ = kStartFailed;
        return false;
    }
    worker_ = std::move(worker);
    if (!manager_)
        manager_ = std::make_unique<RNet::InternalNetSteamAsyncManager>(state_, services_);
    {
        std::lock_guard guard(state_.lock);
        // An id left pending here would make jobMayStart refuse every later job.
        state_.job.pending = 0;
    }
    // Registered once the manager exists, since the handler passes each callback on to it.
    if (services_.listen) {
        stopListening_ = services_.listen([this](int id, const void* record) {
            if (manager_) manager_->onCallback(id, record);
        });
    }
    // Set late because runJob skips connect and disconnect jobs while this is false.
    started_ = true;
    return true;
}

bool MatchmakeClient::stop() {
    // A client stopping in a lobby (the program closing) leaves it first: the others hear it
    // leave, rather than lose its connection and wait for it to come back.
    leaveLobby(0);
    // Comes after the leave: leaveLobby refuses once loggedIn_ is false, and tells the service
    // nothing once serviceActive_ is.
    doLogout();
    if (started_) doDisconnect();
    // Callbacks are cut off before the manager they are forwarded to is destroyed.
    if (stopListening_) {
        stopListening_();
        stopListening_ = nullptr;
    }
    manager_.reset();
    if (worker_) {
        worker_->stop();
        worker_.reset();
    }
    started_ = false;
    return true;
}

bool MatchmakeClient::post(Job job) {
    return worker_ ? worker_->post(job) : false;
}

bool MatchmakeClient::connect() {
    return worker_ ? post(kConnect) : doConnect();
}

bool MatchmakeClient::disconnect() {
    return worker_ ? post(kDisconnect) : doDisconnect();
}

bool MatchmakeClient::login() {
    return worker_ ? post(kLogin) : doLogin();
}

bool MatchmakeClient::logout() {
    return worker_ ? post(kLogout) : doLogout();
}

// The outcome of each operation is dropped here, so a caller that posted a job reads it from
// isConnected or isLoggedIn.
void MatchmakeClient::runJob(int job) {
    switch (job) {
        case kConnect:
        case kDisconnect: {
            {
                std::lock_guard guard(requestLock_);
                resultCode_ = 0;
            }
            if (started_) job == kConnect ? doConnect() : doDisconnect();
            break;
        }
        case kLogin:
            doLogin();
            break;
        case kLogout:
            doLogout();
            break;
        default:
            break;
    }
}

bool MatchmakeClient::isBusy() {
    std::lock_guard guard(requestLock_);
    // The operation word alone would miss a job the worker holds but has not begun; the worker
    // alone would miss an operation run on a caller's thread.
    return operation_ != Operation::None || (worker_ && worker_->holdsJob());
}

std::int32_t MatchmakeClient::getResultCode() {
    std::lock_guard guard(requestLock_);
    return resultCode_;
}

// Operations nest: doDisconnect calls doLogout, so the word goes from Disconnecting to LoggingOut,
// back to Disconnecting and then to None. Each level restores the value it found.
template <class Body>
bool MatchmakeClient::runOperation(Operation op, const Body& body) {
    Operation outer;
    {
        std::unique_lock guard(requestLock_);
        // The worker itself must not take this branch, as it would wait for its own job to end.
        if (operation_ == op && worker_ && !worker_->isWorker()) {
            // The worker needs this lock to reset operation_ when its body ends, so waiting with
            // it held would never finish.
            guard.unlock();
            worker_->waitIdle();
            switch (op) {
                case Operation::Connecting:
                    return connected_;
                case Operation::LoggingIn:
                    return loggedIn_;
                // Disconnecting and logging out have no failing path, so there is no flag to read
                // back.
                default:
                    return true;
            }
        }
        outer = operation_;
        operation_ = op;
    }
    // Runs without the request lock, because a body may enter runOperation again and the mutex is
    // not recursive. It also keeps isBusy from blocking while a slow connection is made.
    const bool outcome = body();
    std::lock_guard guard(requestLock_);
    operation_ = outer;
    return outcome;
}

// Only tests that the directory gives a client and does not keep it; later calls fetch it afresh.
bool MatchmakeClient::doConnect() {
    return runOperation(Operation::Connecting, [this] {
        if (connected_) return true;
        // Reaching the directory signs on to it, which may take a while: on the worker.
        if (!services_.lobbies || !services_.lobbies()) return false;
        connected_ = true;
        serviceActive_ = true;
        return true;
    });
}

bool MatchmakeClient::doDisconnect() {
    return runOperation(Operation::Disconnecting, [this] {
        // Goes first so that the log-in does not outlast the connection it requires.
        if (loggedIn_) doLogout();
        if (connected_.exchange(false)) serviceActive_ = false;
        return true;
    });
}

// Sends no request to the service: it checks the connection, forgets the previous log-in's lobby
// and results, and raises the flag that jobMayStart reads. A repeated log-in returns early and
// keeps both.
bool MatchmakeClient::doLogin() {
    return runOperation(Operation::LoggingIn, [this] {
        if (!connected_) return false;
        if (loggedIn_) return true;
        {
            std::lock_guard guard(state_.lock);
            state_.ownLobby.reset();
            state_.results.clear();
        }
        loggedIn_ = true;
        return true;
    });
}

bool MatchmakeClient::doLogout() {
    return runOperation(Operation::LoggingOut, [this] {
        // Dropped before the lock is taken, so a creation that gets the lock after the clearing is
        // refused instead of storing a new own lobby.
        loggedIn_ = false;
        std::lock_guard guard(state_.lock);
        state_.results.clear();
        state_.ownLobby.reset();
        return true;
    });
}

bool MatchmakeClient::jobMayStart() const {
    return state_.job.pending == 0 && loggedIn_ && manager_ != nullptr;
}

std::shared_ptr<lobby::LobbyClient> MatchmakeClient::directory() const {
    return services_.lobbies ? services_.lobbies() : nullptr;
}

// For joinLobby, where a missing directory refuses the job. Creating and searching make the two
// checks separately, because there it ends an accepted job with a failure result.
std::shared_ptr<lobby::LobbyClient> MatchmakeClient::lobbiesForJob() {
    return jobMayStart() ? directory() : nullptr;
}

std::uint64_t MatchmakeClient::nextJobId() {
    const std::uint64_t now = services_.clockUs ? services_.clockUs() : 0;
    // With a last id of 5000, a clock of 5000 or of 4000 both give 5001, and a clock of 7000 gives
    // 7000. Without a clock the ids run 1, 2, 3. The result is at least 1, which leaves 0 free to
    // mean no job.
    lastJobId_ = std::max(now, lastJobId_ + 1);
    return lastJobId_;
}

bool MatchmakeClient::createLobby(std::uint32_t gameMode, std::uint16_t memberLimit,
                                  std::u16string_view description,
                                  const LobbyAttributes& attributes,
                                  std::span<const std::uint8_t> applicationData, bool friendsOnly,
                                  std::uint64_t& jobId) {
    jobId = 0;
    std::lock_guard guard(state_.lock);
    if (!jobMayStart()) return false;
    const std::shared_ptr<lobby::LobbyClient> lobbies = directory();
    if (!lobbies || !lobbies->connected()) {
        // No directory answers (none could be reached, or the connection broke): the creation
        // ends at once as one the directory did not answer, as a search does.
        jobId = state_.job.pending = nextJobId();
        state_.job.complete(RNet::kCreateIoFailure);
        return true;
    }
    MatchmakeSession lobby;
    lobby.gameMode = gameMode;
    lobby.attributes = attributes;
    lobby.systemType = friendsOnly ? kLobbySystemFriendsOnly : kLobbySystemPublic;
    lobby.memberLimit = memberLimit;
    // Longer application data is cut at the limit without an error.
    const std::size_t bytes = std::min(applicationData.size(), kRoomApplicationBytes);
    lobby.applicationData.assign(applicationData.begin(), applicationData.begin() + bytes);
    lobby.description = cutLobbyText(description, kLobbyDescriptionUnits);
    lobby.open = true;
    // The state changes only after the manager accepts, so a refusal leaves the earlier lobby and
    // role in place. The lock is held until the id is pending, so code that ends the job under it
    // finds that id.
    if (!manager_->createLobby(*lobbies, lobby)) return false;
    state_.ownLobby = std::move(lobby);
    // Until an id is stored, getLobbyId reports 0, although the role is already Owner.
    state_.lobbyId = 0;
    state_.role = LobbyRole::Owner;
    jobId = state_.job.pending = nextJobId();
    return true;
}

bool MatchmakeClient::searchLobbies(std::uint32_t gameMode, const LobbyAttributes& minimums,
                                    const LobbyAttributes& maximums, bool friendsOnly,
                                    bool invitedOnly, std::uint64_t& jobId) {
    jobId = 0;
    std::lock_guard guard(state_.lock);
    if (!jobMayStart()) return false;
    const std::shared_ptr<lobby::LobbyClient> lobbies = directory();
    // Emptied even if the search is then refused, so old rooms do not pass for its answer.
    state_.results.clear();
    const std::uint64_t id = nextJobId();
    // Pending before a search thread starts: it completes the job only while it is pending.
    state_.job.pending = id;
    bool started = false;
    if (lobbies && lobbies->connected()) {
        // Wins over friendsOnly when both are set, and leaves the game mode out. Both thread
        // searches join the previous search thread with state_.lock held, while publish needs that
        // lock; running one job at a time keeps them from waiting on each other.
        if (invitedOnly) {
            started = manager_->startInvitedSearch(minimums, maximums, id);
        } else if (friendsOnly) {
            started = manager_->startFriendsSearch(gameMode, minimums, maximums, id);
        } else {
            started = manager_->searchPublic(*lobbies, gameMode, minimums, maximums);
        }
    }
    // The connection is asked about again, so one that broke during the attempt ends the job with
    // a failure instead of a refusal.
    if (!started && lobbies && lobbies->connected()) {
        // Withdraws the id set above, which would otherwise block later jobs. The number is not
        // used again.
        state_.job.pending = 0;
        return false;
    }
    if (!started) {
        // No directory answers (none could be reached, or the connection broke): the search
        // ends at once as one the directory did not answer, which the scenes tell from a
        // refused search and from a list without rooms.
        state_.job.complete(RNet::kSearchIoFailure);
    }
    jobId = id;
    return true;
}

bool MatchmakeClient::joinLobby(std::uint64_t lobbyId, std::uint64_t& jobId) {
    jobId = 0;
    std::lock_guard guard(state_.lock);
    const std::shared_ptr<lobby::LobbyClient> lobbies = lobbiesForJob();
    if (!lobbies) return false;
    if (lobbies->getLobbyOwner(lobbyId) == lobbies->userId()) {
        // This is the directory client's call; the member function of the same name would lock
        // state_.lock a second time.
        lobbies->leaveLobby(lobbyId);
        if (lobbyId == state_.lobbyId) {
            state_.lobbyId = 0;
            state_.role = LobbyRole::None;
        }
        return false;
    }
    if (!manager_->joinLobby(*lobbies, lobbyId)) return false;
    // Taken when the join is accepted, before its result is known.
    state_.role = LobbyRole::Member;
    jobId = state_.job.pending = nextJobId();
    return true;
}

bool MatchmakeClient::leaveLobby(std::uint64_t lobbyId) {
    if (!loggedIn_) return false;
    std::lock_guard guard(state_.lock);
    // In lobby 77, an argument of 0 leaves 77. An argument of 88 leaves 88, and 77 stays the
    // client's lobby.
    const std::uint64_t target = lobbyId != 0 ? lobbyId : state_.lobbyId;
    if (target == 0) return true;
    // Fetched without jobMayStart, so a lobby can be left while a job is pending.
    const std::shared_ptr<lobby::LobbyClient> lobbies =
        services_.lobbies ? services_.lobbies() : nullptr;
    if (!lobbies) return false;
    if (target == state_.lobbyId) {
        state_.lobbyId = 0;
        state_.role = LobbyRole::None;
    }
    if (serviceActive_) lobbies->leaveLobby(target);
    return true;
}

bool MatchmakeClient::isJobDone(std::uint64_t jobId) {
    // A polling scene does not stall here: a busy lock reads as not done, and the next poll asks
    // again.
    std::unique_lock guard(state_.lock, std::try_to_lock);
    if (!guard.owns_lock()) return false;
    if (state_.job.pending == 0) return true;
    // With job 500 pending, 500 and 0 are not done, while 499 is.
    return jobId != 0 && jobId != state_.job.pending;
}

std::int32_t MatchmakeClient::jobResult(std::uint64_t jobId) {
    std::lock_guard guard(state_.lock);
    // One finished result is kept. With 500 finished last and 600 pending, 500 gives its result,
    // 600 gives 1 and 499 gives -1.
    if (jobId == state_.job.last) return state_.job.lastResult;
    return jobId != 0 && jobId == state_.job.pending ? 1 : -1;
}

std::uint64_t MatchmakeClient::getLobbyId() {
    std::lock_guard guard(state_.lock);
    return state_.lobbyId;
}

LobbyRole MatchmakeClient::lobbyRole() {
    std::lock_guard guard(state_.lock);
    return state_.role;
}

void MatchmakeClient::releaseOwnLobby() {
    std::lock_guard guard(state_.lock);
    // The lobby id and role are untouched below, so the client still counts as being in its lobby.
    if (state_.job.pending != 0) return;
    state_.results.clear();
    state_.ownLobby.reset();
}

std::optional<MatchmakeSession> MatchmakeClient::getOwnLobby() {
    std::lock_guard guard(state_.lock);
    return state_.ownLobby;
}

// Returns a copy made under the lock, which stays valid when a later job replaces the results.
std::vector<MatchmakeSession> MatchmakeClient::searchResults() {
    std::lock_guard guard(state_.lock);
    return state_.results;
}

std::vector<NetRoomEntry> MatchmakeClient::foundRooms(std::size_t max) {
    std::lock_guard guard(state_.lock);
    return collectRooms(state_.results, max);
}

bool MatchmakeClient::makeJoinTarget(std::uint64_t lobbyId, std::vector<std::uint64_t>& list) {
    if (!loggedIn_) return false;
    // Replaces whatever the list held; before a log-in the list is left as it was.
    list.assign(1, lobbyId);
    return true;
}

int MatchmakeClient::pendingLobbyData() {
    return manager_ ? manager_->pendingLobbyData() : 0;
}

namespace matchmake_client {
// Does not own the slot. The release store pairs with the acquire loads, so a thread that sees the
// pointer also sees the slot fully built.
std::atomic<MatchmakeClientSlot*> g_slot{nullptr};
}  // namespace matchmake_client

void MatchmakeClientSlot::create(MatchmakeServices services) {
    std::lock_guard guard(lock_);
    if (!client_) client_ = std::make_unique<MatchmakeClient>(std::move(services));
}

void MatchmakeClientSlot::destroy() {
    std::unique_ptr<MatchmakeClient> client;
    {
        std::lock_guard guard(lock_);
        // Moved out so that the destructor, which runs stop, does its work after the lock is
        // released. Meanwhile client() returns null without waiting.
        client = std::move(client_);
    }
}

// The lock covers only the reading of the pointer, so a caller must not use it beyond destroy.
MatchmakeClient* MatchmakeClientSlot::client() const {
    std::lock_guard guard(lock_);
    return client_.get();
}

void installMatchmakeClientSlot(MatchmakeClientSlot* slot) {
    matchmake_client::g_slot.store(slot, std::memory_order_release);
}

bool createMatchmakeClient() {
    return createMatchmakeClient(platformMatchmakeServices());
}

// True means that a slot is installed, not that the client runs: the caller still has to start it.
bool createMatchmakeClient(MatchmakeServices services) {
    MatchmakeClientSlot* slot = matchmake_client::g_slot.load(std::memory_order_acquire);
    if (!slot) return false;
    slot->create(std::move(services));
    return true;
}

void destroyMatchmakeClient() {
    if (MatchmakeClientSlot* slot = matchmake_client::g_slot.load(std::memory_order_acquire))
        slot->destroy();
}

MatchmakeClient* matchmakeClient() {
    const MatchmakeClientSlot* slot = matchmake_client::g_slot.load(std::memory_order_acquire);
    return slot ? slot->client() : nullptr;
}
