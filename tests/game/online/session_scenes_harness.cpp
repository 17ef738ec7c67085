#include "session_scenes_harness.h"

#include <algorithm>

#include "game/online/peer/peer_session.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"
#include "game/online/session/net_session_wiring.h"

namespace session_scenes_test {
namespace {
// Error (1): posts 30 and leaves the lock-step game; request 24 leads to the session exit.
class ErrorStandIn final : public NetScene {
public:
    explicit ErrorStandIn(TestSceneHost& host)
        : NetScene(std::uint16_t(NetSceneId::kError)), host_(host) {}
    void enter() override {
        // Read before the status is overwritten, so a test can see where the error struck.
        host_.statusAtError = host_.mailbox().status();
        ++host_.errorEntries;
        host_.mailbox().setStatus(net_status::kError);
        host_.record().setInGame(false, true);
        NetScene::enter();
    }
    NetScene* update() override {
        firstUpdateOfFrame();
        if (host_.mailbox().request() != net_request::kAbort) return this;
        // Consumed here, or the session exit would find the abort still posted.
        host_.mailbox().clearRequest();
        return host_.scene(NetSceneId::kExitNetZSession);
    }
    void afterUpdate() override {}

private:
    TestSceneHost& host_;
};

// Lobby exit (10): the fatal flag leads to the log-off, otherwise it waits at status 20.
class LobbyExitStandIn final : public NetScene {
public:
    explicit LobbyExitStandIn(TestSceneHost& host)
        : NetScene(std::uint16_t(NetSceneId::kExitNgsSession)), host_(host) {}
    void enter() override {
        host_.fatalAtLobbyExit = host_.fatal;
        NetScene::enter();
    }
    NetScene* update() override {
        firstUpdateOfFrame();
        if (host_.fatal) return host_.scene(NetSceneId::kNgsLogoff);
        host_.mailbox().setStatus(net_status::kLeftLobby);
        return this;
    }
    void afterUpdate() override {}

private:
    TestSceneHost& host_;
};

// Log-off (12): status 28 and stays.
class LogoffStandIn final : public NetScene {
public:
    explicit LogoffStandIn(TestSceneHost& host)
        : NetScene(std::uint16_t(NetSceneId::kNgsLogoff)), host_(host) {}
    void enter() override {
        host_.mailbox().setStatus(net_status::kLoggingOff);
        NetScene::enter();
    }
    void afterUpdate() override {}

private:
    TestSceneHost& host_;
};
}  // namespace

TestSceneHost::TestSceneHost(Machine& machine, net::MemoryNetwork& network, std::uint64_t& lobby)
    : machine_(machine), network_(network), lobby_(lobby) {
    scenes_ = std::make_unique<LNetSessionScenes>(*this);
    standIns_[NetSceneId::kError] = std::make_unique<ErrorStandIn>(*this);
    standIns_[NetSceneId::kExitNgsSession] = std::make_unique<LobbyExitStandIn>(*this);
    standIns_[NetSceneId::kNgsLogoff] = std::make_unique<LogoffStandIn>(*this);
}

TestSceneHost::~TestSceneHost() = default;

NetScene* TestSceneHost::scene(NetSceneId id) {
    if (NetScene* own = scenes_->find(id)) return own;
    return standIn(id);
}

NetScene* TestSceneHost::standIn(NetSceneId id) {
    auto it = standIns_.find(id);
    return it == standIns_.end() ? nullptr : it->second.get();
}

std::uint64_t TestSceneHost::clientLobbyId() {
    return machine_.client ? machine_.client->currentLobby() : 0;
}

void TestSceneHost::leaveLobby() {
    const std::uint64_t id = clientLobbyId();
    // Id 0 also covers a missing client, so the call below has one, and lobbyLeaves counts real
    // leaves only.
    if (id == 0) return;
    machine_.client->leaveLobby(id);
    ++lobbyLeaves;
}

std::uint64_t TestSceneHost::ownUserId() {
    return net_test::userOf(machine_.index);
}

std::uint64_t TestSceneHost::nowMs() {
    return network_.nowMs();
}

void SceneDriver::start(NetScene* first) {
    current = first;
    if (first) first->enter();
}

// A null from update() ends play: the scene leaves and the driver then idles. On a switch the old
// scene finishes afterUpdate() and leave() before the new one enters, and endFrame() goes to the
// new scene, whose first update comes in the next frame.
void SceneDriver::frame() {
    if (!current) return;
    current->beginFrame();
    NetScene* next = current->update();
    if (!next) {
        current->leave();
        current = nullptr;
        return;
    }
    current->afterUpdate();
    if (next != current) {
        // A switch outside the allowed set is noted and still made, so the run goes on and a test
        // can look at strayed afterwards.
        if (!isNetSceneSwitch(NetSceneId(current->sceneId()), NetSceneId(next->sceneId()))) {
            strayed.emplace_back(current->sceneId(), next->sceneId());
        }
        current->leave();
        next->setPrevious(current);
        current = next;
        next->enter();
    }
    if (current) current->endFrame();
}

SessionScenesMesh::SessionScenesMesh(int count, net::FaultSettings faults) : faults_(faults) {
    for (int i = 0; i < count; ++i) {
        machines_.push_back(std::make_unique<Machine>(network_, directory_, i));
        hosts_.push_back(std::make_unique<TestSceneHost>(*machines_[i], network_, lobby_));
    }
    drivers_.resize(count);
    frozen.assign(count, false);
    scenesHeld.assign(count, false);
    statuses.resize(count);
}

// Time in the directory is the network's simulated time, taken by reference, so the network must
// outlive the directory.
lobby::Directory::Options SessionScenesMesh::directoryOptions(const net::MemoryNetwork& network) {
    lobby::Directory::Options o;
    o.clock = [&network] { return network.nowMs(); };
    return o;
}

SessionScenesMesh::~SessionScenesMesh() {
    for (auto& d : drivers_) {
        // The scenes leave while hosts and machines still exist, as members are destroyed after
        // this body.
        if (d.current) d.current->leave();
        d.current = nullptr;
    }
}

// In the lobby with a transport, a peer session and its wiring; the session record started
// and the mailbox at the status the service level leaves for the session select.
void SessionScenesMesh::prepare(int i) {
    Machine& m = machine(i);
    // A failed assertion returns from prepare() alone; no scene is started then, at() stays false
    // and the callers run out of frames.
    ASSERT_TRUE(m.enterLobby(network_, lobby_, faults_));
    LPeerSession::Options so;
    so.transport = m.transport.get();
    so.lobbies = m.client.get();
    so.ownId = net_test::userOf(i);
    so.clockMs = [this] { return network_.nowMs(); };
    // frame() steps the pinger and the receiving itself, so no thread may do it beside the test.
    so.ownThreads = false;
    so.steamCallbacks = false;
    m.peer = std::make_unique<LPeerSession>(so);
    m.wiring = std::make_unique<LNetSessionWiring>(*m.peer, *m.session);
    ASSERT_TRUE(m.session->start(0, 10));
    m.mailbox.setStatus(i == 0 ? net_status::kCreating : net_status::kInRoom);
    drivers_[i].start(&host(i).scenes().sessionSelect);
}

bool SessionScenesMesh::openHostRoom() {
    prepare(0);
    return runUntil([&] { return at(0, NetSceneId::kSessionMaster) && status(0) == 9; }, 10);
}

void SessionScenesMesh::beginJoin(int i) {
    prepare(i);
}

// Each request waits until all machines show the status before it. The host alone starts the game;
// ready and sync are posted to every machine that is not frozen.
bool SessionScenesMesh::playSynced() {
    if (!openRoom()) return false;
    machine(0).mailbox.postRequest(net_request::kStartGame);
    if (!reachAll(net_status::kWaitingReady)) return false;
    postAll(net_request::kReady);
    if (!reachAll(net_status::kPlaying)) return false;
    postAll(net_request::kSyncStart);
    if (!reachAll(net_status::kPlayingSynced)) return false;
    run(100);
    return true;
}

// The guests join one after another, each given 400 frames. The room counts as open only when,
// with three machines, each of the three tables holds three members with no change pending.
bool SessionScenesMesh::openRoom() {
    if (!openHostRoom()) return false;
    for (int i = 1; i < count(); ++i) {
        beginJoin(i);
        if (!runUntil([&] { return at(i, NetSceneId::kSessionParticipant); }, 400)) return false;
    }
    // Every table holds every member.
    return runUntil(
        [&] {
            for (int i = 0; i < count(); ++i) {
                if (room(i).memberCount() != count() || room(i).flags().tableChanged) return false;
            }
            return allAt(net_status::kInRoom);
        },
        600);
}

// Each phase runs over all machines before the next begins, so none receives until the others have
// had their turn to send. A frozen machine takes part in no phase, though time passes and its
// status is still noted, while scenesHeld stops its scenes alone.
void SessionScenesMesh::frame() {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (!frozen[i] && !scenesHeld[i]) drivers_[i].frame();
    }
    for (int i = 0; i < n; ++i) {
        if (!frozen[i] && machine(i).session) machine(i).step();
    }
    for (int i = 0; i < n; ++i) {
        LPeerSession* peer = machine(i).peer.get();
        if (!frozen[i] && peer && peer->isPingerPresent()) peer->pingerStep();
    }
    network_.advance(net_session_test::kStepMs);
    if (directoryDropsSilent) {
        for (int i = 0; i < n; ++i) {
            if (!frozen[i] && machine(i).client) machine(i).client->pump();
        }
        directory_.dropSilent();
    }
    for (int i = 0; i < n; ++i) {
        if (!frozen[i]) machine(i).receive();
        std::vector<std::int32_t>& seen = statuses[i];
        const std::int32_t s = status(i);
        // Repeats are folded, so 3, 3, 5, 5, 3 is kept as 3, 5, 3; a status that comes and goes
        // within one frame is not seen.
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
}

void SessionScenesMesh::run(int frames) {
    for (int f = 0; f < frames; ++f) frame();
}

// The condition is tested before each frame and once after the last, so a state already reached
// costs no frame.
bool SessionScenesMesh::runUntil(const std::function<bool()>& done, int frames) {
    for (int f = 0; f < frames; ++f) {
        if (done()) return true;
        frame();
    }
    return done();
}

bool SessionScenesMesh::at(int i, NetSceneId id) {
    return drivers_[i].current && drivers_[i].current->sceneId() == std::uint16_t(id);
}

bool SessionScenesMesh::allAt(std::int32_t s) {
    for (int i = 0; i < count(); ++i) {
        // Frozen machines and those without a scene are passed over, so with none left the answer
        // is true.
        if (!frozen[i] && drivers_[i].current && status(i) != s) return false;
    }
    return true;
}

void SessionScenesMesh::postAll(std::int32_t request) {
    for (int i = 0; i < count(); ++i) {
        if (!frozen[i]) machine(i).mailbox.postRequest(request);
    }
}

bool SessionScenesMesh::reachAll(std::int32_t s, int frames) {
    return runUntil([&] { return allAt(s); }, frames);
}

// Other statuses may lie between the wanted ones. With seen 1, 4, 1, 6, want 1, 6 passes and 6, 1
// does not; stepping past each match makes a repeated value need a second entry.
bool passedInOrder(const std::vector<std::int32_t>& seen, const std::vector<std::int32_t>& want) {
    auto it = seen.begin();
    for (std::int32_t w : want) {
        it = std::find(it, seen.end(), w);
        if (it == seen.end()) return false;
        ++it;
    }
    return true;
}
}  // namespace session_scenes_test
