#include "net_scene_harness.h"

#include <algorithm>
#include <thread>

#include "engine/core/memory/heap.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_tick_thread.h"

namespace net_scene_test {

int ClientScript::count(const std::string& call) const {
    return int(std::count(calls.begin(), calls.end(), call));
}

// Logs first, so a refused job still counts as asked for; the refusal leaves the last result and
// busy count untouched. An accepted job has its result at once and then looks busy for busyPolls
// polls.
bool ScriptedClient::connectionJob(const std::string& name) {
    script_.calls.push_back(name);
    const auto listed = [&name](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (listed(script_.refuse)) return false;
    result_ = listed(script_.fail) ? 1 : 0;
    busy_ = script_.busyPolls;
    return true;
}

// True means accepted, not succeeded: a job listed in fail also returns true but leaves loggedIn
// alone. On success the flag flips before the busy polls run out.
bool ScriptedClient::login() {
    if (!connectionJob("login")) return false;
    if (result_ == 0) script_.loggedIn = true;
    return true;
}

bool ScriptedClient::logout() {
    if (!connectionJob("logout")) return false;
    if (result_ == 0) script_.loggedIn = false;
    return true;
}

// Each poll uses up one count, so busyPolls = 2 answers true, true, then false.
bool ScriptedClient::isBusy() {
    if (busy_ == 0) return false;
    --busy_;
    return true;
}

// Ids start at 1 and 0 stands for a refusal, which leaves job_ naming the last accepted job.
bool ScriptedClient::lobbyJob(const std::string& name, std::uint64_t& jobId) {
    script_.calls.push_back(name);
    jobId = script_.refuseLobbyJobs ? 0 : ++job_;
    return jobId != 0;
}

bool ScriptedClient::createLobby(std::uint32_t gameMode, std::uint16_t memberLimit,
                                 std::u16string_view description, const LobbyAttributes& attributes,
                                 std::span<const std::uint8_t> applicationData, bool friendsOnly,
                                 std::uint64_t& jobId) {
    // The arguments are stored before the job is accepted or refused, so a test can read them in
    // both cases.
    script_.gameMode = gameMode;
    script_.memberLimit = memberLimit;
    script_.description = description;
    script_.minimums = attributes;
    script_.applicationData.assign(applicationData.begin(), applicationData.end());
    script_.friendsOnly = friendsOnly;
    return lobbyJob("create", jobId);
}

bool ScriptedClient::searchLobbies(std::uint32_t gameMode, const LobbyAttributes& minimums,
                                   const LobbyAttributes& maximums, bool friendsOnly,
                                   bool invitedOnly, std::uint64_t& jobId) {
    script_.gameMode = gameMode;
    script_.minimums = minimums;
    script_.maximums = maximums;
    script_.friendsOnly = friendsOnly;
    script_.invitedOnly = invitedOnly;
    return lobbyJob("search", jobId);
}

bool ScriptedClient::joinLobby(std::uint64_t lobbyId, std::uint64_t& jobId) {
    script_.joinedLobby = lobbyId;
    return lobbyJob("join", jobId);
}

// Only the newest job is known: after jobs 1 and 2, asking about 1 gives -1. For the newest, 1 is
// returned until jobDone is set, then the script's jobResult.
std::int32_t ScriptedClient::jobResult(std::uint64_t jobId) {
    if (jobId != job_) return -1;
    return script_.jobDone ? script_.jobResult : 1;
}

std::vector<NetRoomEntry> ScriptedClient::foundRooms(std::size_t max) {
    const std::size_t n = std::min(max, script_.rooms.size());
    return {script_.rooms.begin(), script_.rooms.begin() + std::ptrdiff_t(n)};
}

bool ScriptedClient::leave(const std::string& name) {
    script_.calls.push_back(name);
    return true;
}

void RecordingScene::enter() {
    log_.push_back(std::string(1, name_) + ".enter");
    NetScene::enter();
}

void RecordingScene::leave() {
    log_.push_back(std::string(1, name_) + ".leave");
    NetScene::leave();
}

void RecordingScene::setPrevious(NetScene* scene) {
    log_.push_back(std::string(1, name_) + ".previous=" + std::to_string(scene->sceneId()));
    NetScene::setPrevious(scene);
}

NetScene* RecordingScene::update() {
    log_.push_back(std::string(1, name_) + ".update");
    if (next == Next::kOther) return other;
    return next == Next::kSelf ? this : nullptr;
}

NetSceneFixture::NetSceneFixture() {
    setMainThreadId(currentThreadId());
    mainQueue = std::make_unique<RTaskQueue>(currentThreadId(), u"MainThread's taskQueue");
    manager.setMailbox(&mailbox);
    manager.setServiceClientFactory([this] { return std::make_unique<ScriptedClient>(script); });
    EXPECT_TRUE(manager.allocBuffers());
}

void NetSceneFixture::TearDown() {
    // Stopping comes first because the wait below ends only when no tick thread is alive.
    manager.stop(true);
    releaseTickThreads();
}

NetSceneFixture::~NetSceneFixture() {
    // Reset by hand so the queue is gone before the main thread id is cleared; as a member it
    // would otherwise outlive this body.
    mainQueue.reset();
    setMainThreadId(0);
}

void NetSceneFixture::frame(int updates) {
    manager.beginSceneFrame();
    for (int i = 0; i < updates; ++i) manager.updateScene();
    manager.endSceneFrame();
}

void NetSceneFixture::releaseTickThreads() {
    while (NetTickController::threadsAlive() > 0) {
        // Run on each pass, so tasks posted to the main thread during the wait are still carried
        // out.
        mainQueue->runAll();
        std::this_thread::yield();
    }
}

bool NetSceneFixture::networkHeapBound() const {
    return heapTable() && heapTable()->heap(HEAP_NETWORK) != nullptr;
}

namespace {
// Needs a live manager with its mailbox set, as the fixture provides; neither pointer is checked.
NetSceneMailbox& mailboxOf() {
    return *NetworkManager::instance()->mailbox();
}

NetScene* sceneById(NetSceneId id) {
    return findNetScene(id);
}

// Service menu (7): 1 and 2 lead on, 21 and 22 to the session exit, anything else is refused.
class ServiceMenu final : public NetScene {
public:
    ServiceMenu() : NetScene(std::uint16_t(NetSceneId::kSelectNgsSession)) {}
    void enter() override {
        mailboxOf().setStatus(net_status::kServiceMenu);
        NetScene::enter();
    }
    NetScene* update() override {
        if (!firstUpdateOfFrame()) return this;
        // Checked before the mailbox's request, so an unusable service wins over a pending one.
        if (!serviceUsable()) return errorScene();
        NetSceneMailbox& mailbox = mailboxOf();
        mailbox.setStatus(net_status::kServiceMenu);
        if (NetScene* exit = leaveRequestTarget(mailbox, false)) return exit;
        const std::int32_t request = mailbox.request();
        // A request already marked refused is left as it is and not refused again each frame.
        if (request == net_request::kNone || request == net_request::kRefused) return this;
        if (request == net_request::kCreateRoom || request == net_request::kSearchRooms) {
            // Cleared before switching, so the next scene does not take the same request for its
            // own.
            mailbox.clearRequest();
            return sceneById(request == net_request::kCreateRoom ? NetSceneId::kNgsCreating
                                                                 : NetSceneId::kNgsConnecting);
        }
        mailbox.refuseRequest();
        return this;
    }
    void afterUpdate() override {}
};

// Scenes that wait for a leave request; the lobby ones post their status on entry.
class Waiting final : public NetScene {
public:
    Waiting(NetSceneId id, std::int32_t status, bool lobby)
        : NetScene(std::uint16_t(id)), status_(status), lobby_(lobby) {}
    void enter() override {
        // A status below 0, as the two session scenes pass, leaves the mailbox's last status
        // standing.
        if (status_ >= 0) mailboxOf().setStatus(status_);
        NetScene::enter();
    }
    NetScene* update() override {
        firstUpdateOfFrame();
        if (!serviceUsable()) return errorScene();
        // Unlike the service menu, this scene does not itself refuse requests that lead nowhere.
        if (NetScene* exit = leaveRequestTarget(mailboxOf(), lobby_)) return exit;
        return this;
    }
    void afterUpdate() override {}

private:
    std::int32_t status_;
    bool lobby_;
};

// Lobby exit (10): one update to leave, then status 20 until 22 (log off) or 23 (menu).
class LobbyExit final : public NetScene {
public:
    LobbyExit() : NetScene(std::uint16_t(NetSceneId::kExitNgsSession)) {}
    void enter() override {
        mailboxOf().setStatus(net_status::kLeaving);
        NetScene::enter();
        // The same object is entered again on later visits, so the one-update wait has to be
        // restarted.
        left_ = false;
    }
    NetScene* update() override {
        firstUpdateOfFrame();
        NetSceneMailbox& mailbox = mailboxOf();
        const NetworkManager& manager = *NetworkManager::instance();
        // Comes before the one-update wait, so a lost service goes straight to logoff, even on the
        // first update.
        if (manager.isServiceDown() || manager.fatalNetworkFlag()) {
            mailbox.clearRequest();
            return sceneById(NetSceneId::kNgsLogoff);
        }
        // The comma expression sets the flag and returns this scene, so the left-lobby status is
        // posted from the second update on.
        if (!left_) return left_ = true, this;
        mailbox.setStatus(net_status::kLeftLobby);
        const std::int32_t request = mailbox.request();
        if (request == net_request::kNone || request == net_request::kRefused) return this;
        if (request == net_request::kCloseRoom || request == net_request::kServiceMenu) {
            mailbox.clearRequest();
            return sceneById(request == net_request::kCloseRoom ? NetSceneId::kNgsLogoff
                                                                : NetSceneId::kSelectNgsSession);
        }
        mailbox.refuseRequest();
        return this;
    }
    void afterUpdate() override {}

private:
    bool left_ = false;
};

// Logoff (12): logs the client out, then ends network play once the service is down.
class Logoff final : public NetScene {
public:
    explicit Logoff(ClientScript* script)
        : NetScene(std::uint16_t(NetSceneId::kNgsLogoff)), script_(script) {}
    void enter() override {
        mailboxOf().setStatus(net_status::kLoggingOff);
        NetScene::enter();
    }
    NetScene* update() override {
        // Read before firstUpdateOfFrame(), so a service that goes down during that call ends play
        // only on a later update.
        const bool serviceWasDown = NetworkManager::instance()->isServiceDown();
        firstUpdateOfFrame();
        if (serviceWasDown) return nullptr;
        // Writes the flag directly, not through ScriptedClient::logout(), so this adds no "logout"
        // to the call log.
        if (script_) script_->loggedIn = false;
        mailboxOf().setStatus(net_status::kLoggedOff);
        return this;
    }
    void afterUpdate() override {}
    ClientScript* script_;
};
}  // namespace

// Ids 13 and 14 are left to pair_. Each scene has its own allocation, so the references given to
// the registry do not depend on the vector's storage.
StandInScenes::StandInScenes(ClientScript& script) {
    scenes_.push_back(std::make_unique<ServiceMenu>());
    scenes_.push_back(
        std::make_unique<Waiting>(NetSceneId::kNgsCreating, net_status::kCreating, true));
    scenes_.push_back(
        std::make_unique<Waiting>(NetSceneId::kNgsConnecting, net_status::kSearching, true));
    scenes_.push_back(std::make_unique<Waiting>(NetSceneId::kSessionCreating, -1, true));
    scenes_.push_back(std::make_unique<Waiting>(NetSceneId::kSessionJoining, -1, true));
    scenes_.push_back(std::make_unique<Waiting>(NetSceneId::kError, net_status::kError, false));
    scenes_.push_back(std::make_unique<LobbyExit>());
    scenes_.push_back(std::make_unique<Logoff>(&script));
    for (auto& scene : scenes_) registerNetScene(*scene);
}

// Runs before the scenes are freed, so the registry is not left pointing at them.
StandInScenes::~StandInScenes() {
    for (auto& scene : scenes_) unregisterNetScene(*scene);
}

NetScene& StandInScenes::scene(NetSceneId id) {
    return *findNetScene(id);
}

}  // namespace net_scene_test
