// Two to four machines in one process, each running the game-session level's scenes over its
// own session record, peer session and lobby client, on the in-memory peer network and its
// virtual clock. The service-level scenes the session scenes hand on to (error, lobby exit,
// log-off) are stood in by small scenes that make the machine's switches. A frame is one scene
// update with its tick, one fixed step, 16 virtual ms and every machine's receive.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/app/app_base.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_session_context.h"
#include "game/online/scenes/net_session_scenes.h"
#include "net_session_harness.h"

namespace session_scenes_test {
using net_session_test::Machine;
namespace net = platform::net;
namespace lobby = platform::lobby;

// One machine's world as its scenes see it.
class TestSceneHost final : public LNetSessionSceneHost {
public:
    TestSceneHost(Machine& machine, net::MemoryNetwork& network, std::uint64_t& lobby);
    ~TestSceneHost() override;

    NetSceneMailbox& mailbox() override { return machine_.mailbox; }
    NetPlaySessionData& record() override { return *machine_.session; }
    LPeerSession* peerSession() override { return machine_.peer.get(); }
    LNetSessionWiring* wiring() override { return machine_.wiring.get(); }
    NetScene* scene(NetSceneId id) override;
    bool isServiceDown() const override { return serviceDown; }
    std::uint32_t serviceMode() const override { return 2; }
    bool fatalNetworkFlag() const override { return fatal; }
    void raiseFatalNetworkFlag() override { fatal = true; }
    NetSessionContext* sessionContext() override { return &context_; }
    bool startTickThread() override { return ++tickThreadStarts, true; }
    void stopTickThread() override { ++tickThreadStops; }
    std::uint64_t lobbyToJoin() override { return lobby_; }
    std::uint64_t clientLobbyId() override;
    void leaveLobby() override;
    void releaseOwnLobby() override { ++ownLobbyReleases; }
    std::uint64_t ownUserId() override;
    std::uint64_t nowMs() override;
    void raiseBusy() override { busy = std::min(busy + 1, 2); }
    void lowerBusy() override { busy = std::max(busy - 1, 0); }

    LNetSessionScenes& scenes() { return *scenes_; }
    NetScene* standIn(NetSceneId id);

    bool serviceDown = false;
    bool fatal = false;
    int busy = 0;
    int tickThreadStarts = 0, tickThreadStops = 0, ownLobbyReleases = 0, lobbyLeaves = 0;
    // What the error scene and the lobby exit found as they were entered.
    std::int32_t statusAtError = -1;
    int errorEntries = 0;
    bool fatalAtLobbyExit = false;

private:
    Machine& machine_;
    net::MemoryNetwork& network_;
    std::uint64_t& lobby_;
    RAppClock clock_;
    NetSessionContext context_{clock_};
    std::unique_ptr<LNetSessionScenes> scenes_;
    std::map<NetSceneId, std::unique_ptr<NetScene>> standIns_;
};

// Switches scenes as the network manager does, and notes any switch outside the table.
struct SceneDriver {
    NetScene* current = nullptr;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> strayed;
    void start(NetScene* first);
    void frame();
};

class SessionScenesMesh {
public:
    explicit SessionScenesMesh(int count, net::FaultSettings faults = {});
    ~SessionScenesMesh();

    // The host creates the lobby and opens the room; then each guest joins it. False when a
    // machine did not reach its room.
    bool openRoom();
    // The host only, in its room.
    bool openHostRoom();
    // Guest i enters the lobby and begins its join.
    void beginJoin(int i);
    // Runs frames until done() holds or frames run out; false when they ran out.
    bool runUntil(const std::function<bool()>& done, int frames);
    void run(int frames);
    void frame();
    // Every machine's status is s (machines that froze or left are skipped).
    bool allAt(std::int32_t s);
    // Posts the request on every running machine.
    void postAll(std::int32_t request);
    // Runs until every machine's status is s.
    bool reachAll(std::int32_t s, int frames = 1200);
    // The room opened, every machine in the lock-step game past sync point 1 for 100 frames;
    // false when a machine did not get there.
    bool playSynced();

    int count() const { return int(machines_.size()); }
    Machine& machine(int i) { return *machines_[i]; }
    TestSceneHost& host(int i) { return *hosts_[i]; }
    SceneDriver& driver(int i) { return drivers_[i]; }
    NetScene* current(int i) { return drivers_[i].current; }
    std::int32_t status(int i) { return machines_[i]->mailbox.status(); }
    NetSessionStatus& record(int i) { return machines_[i]->session->status(); }
    NetRoom& room(int i) { return machines_[i]->session->room(); }
    bool at(int i, NetSceneId id);
    std::uint64_t lobbyId() const { return lobby_; }
    // A frozen machine neither updates nor steps nor receives (nor beats its lobby client's heart).
    std::vector<bool> frozen;
    // A machine whose scenes are held steps and receives, but its scenes do not update.
    std::vector<bool> scenesHeld;
    // The directory keeps the network's time: each frame the running machines' clients send
    // their heartbeats when due, and it drops the clients silent past its limit, as a served one
    // does.
    bool directoryDropsSilent = false;
    // Per machine, the distinct statuses in the order they were seen after each frame.
    std::vector<std::vector<std::int32_t>> statuses;

private:
    static lobby::Directory::Options directoryOptions(const net::MemoryNetwork& network);
    void prepare(int i);

    net::MemoryNetwork network_;
    lobby::Directory directory_{directoryOptions(network_)};
    net::FaultSettings faults_;
    std::uint64_t lobby_ = 0;
    std::vector<std::unique_ptr<Machine>> machines_;
    std::vector<std::unique_ptr<TestSceneHost>> hosts_;
    std::vector<SceneDriver> drivers_;
};

// Whether want appears in seen in order (other statuses may come between).
bool passedInOrder(const std::vector<std::int32_t>& seen, const std::vector<std::int32_t>& want);
}  // namespace session_scenes_test
