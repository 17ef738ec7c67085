/*
 * Builds the mesh of machines for the lock-step tests and drives it by hand on one virtual clock.
 * connect() puts the machines into one lobby, opens their peer sessions and wires these to the
 * session records; startGame() then fills the same room on each and sets them in game. From there
 * step() advances the unpaused machines, moves the clock and delivers packets, while each machine
 * records the words, frame and hash it applied. expectSameSteps() compares those records.
 */
#include "net_session_harness.h"

#include <algorithm>

#include "platform/net/peer_links.h"

namespace net_session_test {

// The word depends only on peer and poll, so a rerun presses the same keys. Peer 0 changes every 3
// polls, peer 3 every 6. For peer 1 at poll 7, 7 / 4 gives phase 1, adding the peer picks entry 2,
// KEY_A1_UP, and KEY_X joins because 7 % 7 is 0.
std::uint32_t scriptedKeys(int peer, std::uint32_t poll) {
    // A button held for a few steps, then a direction, differing per peer.
    const std::uint32_t phase = (poll / (3 + std::uint32_t(peer))) % 4;
    constexpr std::uint32_t kPattern[4] = {KEY_A, KEY_D_LEFT | KEY_B, KEY_A1_UP, 0};
    return kPattern[(phase + std::uint32_t(peer)) % 4] | (poll % 7 == 0 ? KEY_X : 0);
}

Machine::Machine(net::MemoryNetwork& network, lobby::Directory& directory, int i)
    : index(i), game(i) {
    lobby::LobbyClient::Options o;
    o.userId = net_test::userOf(i);
    o.persona = "Machine-" + std::to_string(i);
    o.appId = 1130520;
    o.peerPort = static_cast<std::uint16_t>(43000 + i);
    o.clock = [&network] { return network.nowMs(); };
    o.sink = queue.sink();
    client = lobby::LobbyClient::inProcess(directory, o);
    members = std::make_unique<net::LobbyMembership>(*client);
    NetSessionServices services{mailbox, manager, lobby, game,
                                [&network] { return network.nowMs(); }};
    session = std::make_unique<NetPlaySessionData>(services);
    session->lockStep().setCheckEveryFrame(true);
    game.keys = scriptedKeys;
}

Machine::~Machine() {
    // The wiring refers to the peer session and the session record, so it goes first. The peer is
    // then shut down while its transport and client, given to it as raw pointers, still exist.
    wiring.reset();
    if (peer) peer->shutdown();
}

bool Machine::enterLobby(net::MemoryNetwork& network, std::uint64_t& lobbyId,
                         net::FaultSettings faults) {
    // The directory runs in this process: the client is in the lobby once the call returns.
    if (lobbyId == 0) {
        client->createLobby(lobby::LobbyType::Public, 4);
        lobbyId = client->currentLobby();
    } else {
        client->joinLobby(lobbyId);
    }
    if (lobbyId == 0 || client->currentLobby() != lobbyId) return false;
    auto self = net::lobbyIdentity(*client, lobbyId);
    if (!self) return false;
    // Requests are only noted here: the peer session is created after the transport, and receive()
    // hands them on once it exists.
    transport = std::make_unique<net::MemoryTransport>(
        network, *self, *members, [this](net::UserId from) { requests.push_back(from); }, faults);
    return true;
}

bool Machine::step() {
    NetSessionStatus& status = session->status();
    // Status and frame are read before advanceFrame() can change them. The applied frame f lies
    // kInputDelay behind the one whose pad word is queued: with a delay of 2, queuing frame 10
    // would apply frame 8.
    const bool inGame = status.inGame && !status.startFill;
    const std::uint32_t next = session->lockStep().frame();
    const std::uint32_t f = next - NetLockStep::kInputDelay;
    if (!session->advanceFrame(game.padWord(next)) || !inGame) return false;
    std::array<std::uint32_t, 4> words{};
    for (int s = 0; s < 4; ++s) {
        words[s] = session->lockStep().device(s).held();
        // Multiplying by an odd constant loses nothing modulo 2^64, so one differing word keeps
        // two machines' hashes apart for as long as the later words agree.
        game.hash = (game.hash ^ words[s]) * 1099511628211ull;
    }
    applied.push_back(words);
    hashes.push_back(game.hash);
    appliedFrames.push_back(f);
    return true;
}

void Machine::receive() {
    if (!peer) return;
    queue.runCallbacks([&](int id, const void* r) {
        if (id == lobby::LobbyChatUpdate::kCallbackId) {
            changes.push_back(*static_cast<const lobby::LobbyChatUpdate*>(r));
        }
    });
    if (forwardChanges) {
        for (const auto& change : changes) peer->onLobbyChatUpdate(change);
        changes.clear();
    }
    // Moved out first, because answering a request may make the transport raise another, which
    // would grow the list during the loop. clear() then gives the moved-from vector a known state.
    auto pending = std::move(requests);
    requests.clear();
    for (net::UserId from : pending) peer->onSessionRequest(from);
    while (peer->receiveStep()) {
    }
}

Mesh::Mesh(int count, net::FaultSettings faults) : faults_(faults) {
    for (int i = 0; i < count; ++i) {
        machines_.push_back(std::make_unique<Machine>(network_, directory_, i));
    }
}

void Mesh::pump(int ms) {
    // Round 0 receives without moving the clock, so pump(0) delivers what is already due and
    // pump(300) makes 301 rounds over 300 ms.
    for (int t = 0; t <= ms; ++t) {
        if (t > 0) network_.advance(1);
        // A machine paused before the game still connects.
        for (auto& m : machines_) {
            if (!m->paused || !connected_) m->receive();
        }
    }
}

bool Mesh::connect() {
    if (connected_) return true;
    std::vector<std::shared_ptr<LNetCallContext>> joins;
    for (auto& m : machines_) {
        if (!m->enterLobby(network_, lobby_, faults_)) return false;
        LPeerSession::Options so;
        so.transport = m->transport.get();
        so.lobbies = m->client.get();
        so.ownId = net_test::userOf(m->index);
        so.clockMs = [this] { return network_.nowMs(); };
        so.ownThreads = false;
        so.steamCallbacks = false;
        m->peer = std::make_unique<LPeerSession>(so);
        m->wiring = std::make_unique<LNetSessionWiring>(*m->peer, *m->session);
        if (m->index == 0) {
            if (!m->peer->startHostSession(lobby_)) return false;
            continue;
        }
        if (holdEntriesMs > 0) machine(0).forwardChanges = false;
        pump(0);  // the others hear of the new member first
        joins.push_back(std::make_shared<LNetCallContext>(5000));
        m->peer->joinGuestSession(joins.back(), lobby_);
        if (holdEntriesMs > 0) {
            pump(holdEntriesMs);
            machine(0).forwardChanges = true;
            // The held hello is answered once the transport asks again.
            pump(int(net::kRequestRepeatMs));
        }
        pump(300);
        if (joins.back()->state() != LNetCallState::Succeeded) return false;
    }
    for (auto& m : machines_) {
        if (m->index != 0 && !m->peer->commitSession(false)) return false;
    }
    pump(300);
    if (!machine(0).peer->commitSession(false)) return false;
    return connected_ = true;
}

void Mesh::startGame() {
    ASSERT_TRUE(connect());
    const int n = count();
    for (int i = 0; i < n; ++i) {
        NetPlaySessionData& s = session(i);
        ASSERT_TRUE(s.start(0, 10));
        // The room's role and ids come from the peer session as it is wired.
        ASSERT_TRUE(machine(i).wiring->bind());
        NetRoom& room = s.room();
        room.setPhase(1);
        for (int j = 0; j < n; ++j) ASSERT_TRUE(room.addMember(net_test::userOf(j), nullptr));
        room.setPhase(5);
        machine(i).peer->enterGameReceive();
    }
    for (int i = 0; i < n; ++i) session(i).setInGame(true, false);
}

// Each phase finishes on all unpaused machines before the next begins, so none receives another's
// word from this step before all have stepped, whatever their order in the list.
void Mesh::step() {
    for (auto& m : machines_) {
        if (!m->paused) m->step();
    }
    for (auto& m : machines_) {
        if (!m->paused) m->session->tickInput();
    }
    network_.advance(kStepMs);
    for (auto& m : machines_) {
        if (!m->paused) m->receive();
    }
}

// Machines may be some steps apart: with 396 and 400 steps, the first 396 are compared. The list
// must name at least one machine, and zero shared steps fail, as an empty comparison would prove
// nothing.
void Mesh::expectSameSteps(const std::vector<int>& which) {
    std::size_t shared = ~std::size_t(0);
    for (int i : which) shared = std::min(shared, machine(i).applied.size());
    ASSERT_GT(shared, 0u);
    const Machine& first = machine(which.front());
    for (int i : which) {
        const Machine& m = machine(i);
        for (std::size_t k = 0; k < shared; ++k) {
            ASSERT_EQ(m.appliedFrames[k], first.appliedFrames[k])
                << "machine " << i << " step " << k;
            ASSERT_EQ(m.applied[k], first.applied[k]) << "machine " << i << " step " << k;
            ASSERT_EQ(m.hashes[k], first.hashes[k]) << "machine " << i << " step " << k;
        }
    }
}
}  // namespace net_session_test
