// Players of a lobby directory for tests: each a client with its own callback queue and clock,
// over a directory that runs in the test process (directly, or served on 127.0.0.1). Waits are
// for events, under a bound that only an event that never comes reaches.
#pragma once

#include "platform/lobby_client.h"
#include "platform/lobby_directory.h"
#include "platform/lobby_server.h"
#include "platform/lobby_socket.h"
#include "platform/steam_friends.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

namespace lobby_test {
namespace lobby = platform::lobby;
namespace steam = platform::steam;

using Event = std::variant<lobby::LobbyEnter, lobby::LobbyDataUpdate, lobby::LobbyChatUpdate,
                           lobby::LobbyMatchList, lobby::LobbyCreated,
                           steam::GameLobbyJoinRequested, steam::LeaderboardFindResult,
                           steam::LeaderboardScoreUploaded, steam::LeaderboardScoresDownloaded>;

// A port of 127.0.0.1 that nothing listens on.
inline std::uint16_t freePort() {
    const int fd = lobby::listenTcp({lobby::kLoopback, 0});
    const std::uint16_t port = lobby::boundPort(fd);
    lobby::closeSocket(fd);
    return port;
}

// Every record of every player, stamped in the order it reached its client.
inline std::atomic<std::uint64_t> arrivals{0};

struct Stamped {
    std::uint64_t arrival = 0;
    Event event;
};

template <class R>
void decodeInto(std::vector<Stamped>& out, std::uint64_t arrival, const void* record) {
    out.push_back({arrival, *static_cast<const R*>(record)});
}

inline void decodeEvent(std::vector<Stamped>& out, std::uint64_t arrival, int id, const void* r) {
    switch (id) {
        case lobby::LobbyEnter::kCallbackId:
            decodeInto<lobby::LobbyEnter>(out, arrival, r);
            break;
        case lobby::LobbyDataUpdate::kCallbackId:
            decodeInto<lobby::LobbyDataUpdate>(out, arrival, r);
            break;
        case lobby::LobbyChatUpdate::kCallbackId:
            decodeInto<lobby::LobbyChatUpdate>(out, arrival, r);
            break;
        case lobby::LobbyMatchList::kCallbackId:
            decodeInto<lobby::LobbyMatchList>(out, arrival, r);
            break;
        case lobby::LobbyCreated::kCallbackId:
            decodeInto<lobby::LobbyCreated>(out, arrival, r);
            break;
        case steam::GameLobbyJoinRequested::kCallbackId:
            decodeInto<steam::GameLobbyJoinRequested>(out, arrival, r);
            break;
        case steam::LeaderboardFindResult::kCallbackId:
            decodeInto<steam::LeaderboardFindResult>(out, arrival, r);
            break;
        case steam::LeaderboardScoreUploaded::kCallbackId:
            decodeInto<steam::LeaderboardScoreUploaded>(out, arrival, r);
            break;
        case steam::LeaderboardScoresDownloaded::kCallbackId:
            decodeInto<steam::LeaderboardScoresDownloaded>(out, arrival, r);
            break;
        default:
            ADD_FAILURE() << "unexpected callback " << id;
    }
}

class Player {
public:
    std::unique_ptr<lobby::LobbyClient> client;
    std::atomic<std::uint64_t> clockMs{1'000'000};
    std::vector<Stamped> events;  // delivered so far, in order

    lobby::LobbyClient::Options options(std::uint64_t userId) {
        lobby::LobbyClient::Options o;
        o.userId = userId;
        o.persona = "Player-" + std::to_string(userId);
        o.appId = 1130520;
        o.peerPort = static_cast<std::uint16_t>(27000 + userId % 1000);
        o.clock = [this] { return clockMs.load(); };
        o.sink = [state = queue_](int id, std::shared_ptr<const void> record) {
            std::lock_guard guard(state->lock);
            state->queue.push_back({arrivals++, id, std::move(record)});
        };
        return o;
    }

    // Delivers what has arrived, as runCallbacks does.
    void runCallbacks() {
        std::vector<Queued> batch;
        {
            std::lock_guard guard(queue_->lock);
            batch.swap(queue_->queue);
        }
        for (const Queued& q : batch) decodeEvent(events, q.arrival, q.id, q.record.get());
    }

    // The first delivered R, not yet taken, that `accept` accepts; waits for it under the
    // overall bound.
    template <class R, class Accept>
    std::optional<Stamped> waitFor(const Accept& accept) {
        for (auto until = clock::now() + kBound; clock::now() < until;) {
            runCallbacks();
            used_.resize(events.size(), false);
            for (std::size_t i = skipFrom_; i < events.size(); ++i) {
                const R* r = std::get_if<R>(&events[i].event);
                if (used_[i] || !r || !accept(*r)) continue;
                used_[i] = true;
                return events[i];
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }
    template <class R>
    std::optional<R> waitForCall(lobby::CallId call) {
        auto got = waitFor<R>([&](const R& r) { return r.call == call; });
        if (!got) return std::nullopt;
        return std::get<R>(got->event);
    }
    // Forgets what was delivered so far: later waits look only at what comes after.
    void skipDelivered() {
        runCallbacks();
        skipFrom_ = events.size();
    }
    // Polls `done` under the overall bound; its last answer.
    template <class Done>
    static bool waitUntil(const Done& done) {
        for (auto until = clock::now() + kBound; clock::now() < until;) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    template <class R>
    int countDelivered() {
        runCallbacks();
        int n = 0;
        for (std::size_t i = skipFrom_; i < events.size(); ++i)
            n += std::holds_alternative<R>(events[i].event);
        return n;
    }

private:
    // Reached only when what is awaited never comes: under the thread checker, beside other
    // tests, a delivery through Redis has taken over ten seconds.
    using clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kBound{60};
    struct Queued {
        std::uint64_t arrival;
        int id;
        std::shared_ptr<const void> record;
    };
    struct Queue {
        std::mutex lock;
        std::vector<Queued> queue;
    };
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::vector<bool> used_;
    std::size_t skipFrom_ = 0;
};
}  // namespace lobby_test
