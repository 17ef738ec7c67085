#include "net_session_harness.h"

#include <algorithm>

namespace net_session_test {

std::uint32_t scriptedKeys(int peer, std::uint32_t poll) {
    // A button held for a few steps, then a direction, differing per peer.
    const std::uint32_t phase = (poll / (3 + std::uint32_t(peer))) % 4;
    constexpr std::uint32_t kPattern[4] = {KEY_A, KEY_D_LEFT | KEY_B, KEY_A1_UP, 0};
    return kPattern[(phase + std::uint32_t(peer)) % 4] | (poll % 7 == 0 ? KEY_X : 0);
}

Machine::Machine(net::MemoryNetwork& network, net::StaticMembership& members, int i, int count,
                 net::FaultSettings faults)
    : index(i), game(i) {
    transport = std::make_unique<net::MemoryTransport>(network, net_test::identityOf(i), members,
                                                       net::SessionRequestHandler{}, faults);
    std::vector<net::UserId> others;
    for (int j = 0; j < count; ++j) {
        if (j != i) others.push_back(net_test::userOf(j));
    }
    link = std::make_unique<MemoryPeerLink>(*transport, others);
    NetSessionServices services{mailbox, manager, lobby, game,
                                [&network] { return network.nowMs(); }};
    session = std::make_unique<NetPlaySessionData>(services);
    session->lockStep().setCheckEveryFrame(true);
    game.keys = scriptedKeys;
}

bool Machine::step() {
    NetSessionStatus& status = session->status();
    const bool inGame = status.inGame && !status.startFill;
    const std::uint32_t f = session->lockStep().frame() - NetLockStep::kInputDelay;
    if (!session->advanceFrame() || !inGame) return false;
    std::array<std::uint32_t, 4> words{};
    for (int s = 0; s < 4; ++s) {
        words[s] = session->lockStep().device(s).held();
        game.hash = (game.hash ^ words[s]) * 1099511628211ull;
    }
    applied.push_back(words);
    hashes.push_back(game.hash);
    appliedFrames.push_back(f);
    return true;
}

void Machine::receive() {
    std::uint32_t size = 0;
    std::vector<std::uint8_t> buffer(net::kReadBufferBytes);
    while (transport->available(&size, 0)) {
        std::uint32_t got = 0;
        net::UserId sender = 0;
        if (!transport->read(buffer.data(), std::uint32_t(buffer.size()), &got, &sender, 0)) {
            continue;
        }
        session->onP2PMessage(sender, std::span(buffer.data(), got));
    }
}

Mesh::Mesh(int count, net::FaultSettings faults) {
    net_test::addMembers(members_, count, 43000);
    for (int i = 0; i < count; ++i) {
        machines_.push_back(std::make_unique<Machine>(network_, members_, i, count, faults));
    }
}

void Mesh::startGame() {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        NetPlaySessionData& s = session(i);
        ASSERT_TRUE(s.start(0, 10));
        NetRoom& room = s.room();
        room.setRole(i == 0 ? NetRoom::kHost : NetRoom::kGuest);
        room.setOwnId(net_test::userOf(i));
        room.setHostId(net_test::userOf(0));
        room.setPhase(1);
        for (int j = 0; j < n; ++j) ASSERT_TRUE(room.addMember(net_test::userOf(j), nullptr));
        room.setPhase(5);
        s.setPeerLink(machine(i).link.get());
        for (int j = 0; j < n; ++j) {
            if (j != i) machine(i).transport->accept(net_test::userOf(j));
        }
    }
    for (int i = 0; i < n; ++i) session(i).setInGame(true, false);
}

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
