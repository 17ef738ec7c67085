// The peer transport on one machine: the round trip of one reliable message and the rate of
// reliable messages one way, over ENet on 127.0.0.1 and, as the baseline, over the in-memory
// network (whose clock is advanced by the least step per wait: it measures the transport's own
// work, not a wire).
#include "platform/net/enet_transport.h"
#include "platform/net/memory_transport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace net = platform::net;

namespace {
constexpr net::LobbyId kLobby = 5;
constexpr std::size_t kMessageBytes = 96;  // the lock-step's input message
constexpr int kBurst = 1000;

net::PeerIdentity identity(net::UserId user) {
    return {user, kLobby, "bench-" + std::to_string(user)};
}

// Two peers that have accepted each other, with a way to let time pass while waiting.
struct Pair {
    net::StaticMembership members;
    std::unique_ptr<net::MemoryNetwork> network;
    std::unique_ptr<net::PeerTransport> a, b;

    static std::unique_ptr<Pair> overMemory() {
        auto pair = std::make_unique<Pair>();
        pair->network = std::make_unique<net::MemoryNetwork>();
        for (net::UserId user : {1, 2}) {
            pair->members.add(kLobby, user, {"127.0.0.1", static_cast<std::uint16_t>(user)},
                              identity(user).token);
        }
        pair->a =
            std::make_unique<net::MemoryTransport>(*pair->network, identity(1), pair->members);
        pair->b =
            std::make_unique<net::MemoryTransport>(*pair->network, identity(2), pair->members);
        pair->connect();
        return pair;
    }

    static std::unique_ptr<Pair> overEnet() {
        ::setenv("AMBRELLE_NET_LOOPBACK_ONLY", "1", 1);
        auto pair = std::make_unique<Pair>();
        std::unique_ptr<net::PeerTransport>* slots[] = {&pair->a, &pair->b};
        for (net::UserId user : {1, 2}) {
            auto t = net::EnetTransport::open(identity(user), pair->members, "127.0.0.1", 0, {}, {},
                                              nullptr);
            if (!t) std::abort();
            pair->members.add(kLobby, user, {"127.0.0.1", t->port()}, identity(user).token);
            *slots[user - 1] = std::move(t);
        }
        pair->connect();
        return pair;
    }

    void pass() {
        if (network) {
            network->advance(1);
        } else {
            std::this_thread::yield();
        }
    }

    // Waits for count messages at the transport and reads them.
    void take(net::PeerTransport& at, int count) {
        std::uint8_t buffer[net::kReadBufferBytes];
        std::uint32_t size = 0;
        net::UserId sender = 0;
        for (int got = 0; got < count;) {
            if (at.read(buffer, sizeof buffer, &size, &sender, 0)) {
                ++got;
            } else {
                pass();
            }
        }
    }

    void connect() {
        a->accept(2);
        b->accept(1);
        std::uint8_t hello[kMessageBytes] = {};
        a->send(2, hello, sizeof hello, net::SendType::Reliable, 0);
        take(*b, 1);
        b->send(1, hello, sizeof hello, net::SendType::Reliable, 0);
        take(*a, 1);
    }
};

void roundTrip(benchmark::State& state, std::unique_ptr<Pair> pair) {
    std::uint8_t message[kMessageBytes] = {};
    for (auto _ : state) {
        pair->a->send(2, message, sizeof message, net::SendType::Reliable, 0);
        pair->take(*pair->b, 1);
        pair->b->send(1, message, sizeof message, net::SendType::Reliable, 0);
        pair->take(*pair->a, 1);
    }
}

void messages(benchmark::State& state, std::unique_ptr<Pair> pair) {
    std::uint8_t message[kMessageBytes] = {};
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i) {
            pair->a->send(2, message, sizeof message, net::SendType::Reliable, 0);
        }
        pair->take(*pair->b, kBurst);
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
}

void BM_MemoryRoundTrip(benchmark::State& state) {
    roundTrip(state, Pair::overMemory());
}
void BM_EnetRoundTrip(benchmark::State& state) {
    roundTrip(state, Pair::overEnet());
}
void BM_MemoryMessages(benchmark::State& state) {
    messages(state, Pair::overMemory());
}
void BM_EnetMessages(benchmark::State& state) {
    messages(state, Pair::overEnet());
}
}  // namespace

BENCHMARK(BM_MemoryRoundTrip)->Name("Transport/MemoryRoundTrip")->UseRealTime();
BENCHMARK(BM_EnetRoundTrip)->Name("Transport/EnetRoundTrip")->UseRealTime();
BENCHMARK(BM_MemoryMessages)->Name("Transport/MemoryMessages")->UseRealTime();
BENCHMARK(BM_EnetMessages)->Name("Transport/EnetMessages")->UseRealTime();
