// Players of the matchmaking client for tests: each signs on to a lobby directory of the test
// with a directory client, a callback queue and a microsecond clock of its own, and runs a
// MatchmakeClient over them. Waits are bounded by a number of polls, never by the machine's
// speed.
#pragma once

#include "game/online/lobby/matchmake_client.h"
#include "game/online/lobby/net_room_entry.h"
#include "platform/lobby_client.h"
#include "platform/lobby_directory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace matchmake_test {
namespace lobby = platform::lobby;

inline constexpr std::uint32_t kAppId = 1130520;
inline constexpr std::uint32_t kGameMode = 7;
inline constexpr std::uint32_t kVersion = 42;

// Polls `done` up to a fixed number of times.
template <class Done>
bool pollUntil(const Done& done) {
    for (int poll = 0; poll < 5000; ++poll) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

struct RoomSpec {
    std::uint16_t kind = kRoomKind;
    std::uint16_t stageId = 12;
    std::uint16_t memberLimit = 4;
    std::uint32_t version = kVersion;
    std::u16string name = u"Host";
};

class LobbyPlayer {
public:
    std::shared_ptr<lobby::LobbyClient> lobbies;
    lobby::LobbyCallbackQueue queue;
    MatchmakeServices::Handler handler;
    std::atomic<std::uint64_t> clockUs{5'000'000};
    std::atomic<std::uint64_t> clockMs{1'000'000};  // the directory client's
    std::unique_ptr<MatchmakeClient> client;

    lobby::LobbyClient::Options options(std::uint64_t userId) {
        lobby::LobbyClient::Options o;
        o.userId = userId;
        o.persona = "Player-" + std::to_string(userId);
        o.appId = kAppId;
        o.sink = queue.sink();
        o.clock = [this] { return clockMs.load(); };
        return o;
    }

    MatchmakeServices services() {
        MatchmakeServices s;
        s.lobbies = [this] { return lobbies; };
        s.listen = [this](MatchmakeServices::Handler h) -> std::function<void()> {
            handler = std::move(h);
            return [this] { handler = nullptr; };
        };
        s.clockUs = [this] { return clockUs.load(); };
        s.appId = kAppId;
        return s;
    }

    // Delivers what has arrived, as the program's callback run does.
    void runCallbacks() {
        if (lobbies) lobbies->pump();
        queue.runCallbacks([this](int id, const void* record) {
            if (handler) handler(id, record);
        });
    }

    // Starts the client, connects and logs in through its worker.
    void signOn() {
        client = std::make_unique<MatchmakeClient>(services());
        ASSERT_TRUE(client->start());
        ASSERT_TRUE(client->connect());
        ASSERT_TRUE(pollUntil([&] { return !client->isBusy(); }));
        ASSERT_TRUE(client->login());
        ASSERT_TRUE(pollUntil([&] { return !client->isBusy(); }));
        ASSERT_TRUE(client->isLoggedIn());
    }

    bool waitJob(std::uint64_t job) {
        return pollUntil([&] {
            runCallbacks();
            return client->isJobDone(job);
        });
    }

    // Creates a lobby of `room` and opens it as the running peer session does; its id, or 0.
    std::uint64_t host(const RoomSpec& room) {
        NetRoomEntry entry;
        entry.kind = room.kind;
        entry.stageId = room.stageId;
        entry.level = 30;
        entry.characterId = 4;
        const auto data = writeRoomApplicationData(entry);
        const LobbyAttributes attributes = {room.memberLimit, 0xFFFFFFFFu, 3, 0, 0, 1,
                                            room.version};
        std::uint64_t job = 0;
        if (!client->createLobby(kGameMode, room.memberLimit, room.name, attributes, data, false,
                                 job) ||
            !waitJob(job) || client->jobResult(job) != 0) {
            return 0;
        }
        const std::uint64_t id = client->getLobbyId();
        lobbies->setLobbyJoinable(id, true);
        return id;
    }

    // A search of every lobby of this version; the job's result, or 1 when it did not end.
    std::int32_t search(bool friendsOnly = false, bool invitedOnly = false) {
        LobbyAttributes minimums{};
        LobbyAttributes maximums;
        maximums.fill(0xFFFFFFFFu);
        minimums[6] = maximums[6] = kVersion;
        std::uint64_t job = 0;
        if (!client->searchLobbies(kGameMode, minimums, maximums, friendsOnly, invitedOnly, job))
            return 1;
        return waitJob(job) ? client->jobResult(job) : 1;
    }

    std::int32_t join(std::uint64_t lobbyId) {
        std::uint64_t job = 0;
        if (!client->joinLobby(lobbyId, job)) return 1;
        return waitJob(job) ? client->jobResult(job) : 1;
    }
};

// Players signed on to one directory in the test process.
class MatchmakePlayers : public ::testing::Test {
protected:
    LobbyPlayer& player(std::uint64_t userId) {
        auto p = std::make_unique<LobbyPlayer>();
        p->lobbies = lobby::LobbyClient::inProcess(directory, p->options(userId));
        EXPECT_TRUE(p->lobbies);
        if (p->lobbies) p->signOn();
        players.push_back(std::move(p));
        return *players.back();
    }

    void TearDown() override {
        for (auto& p : players) {
            if (p->client) p->client->stop();
        }
        players.clear();
    }

    lobby::Directory directory{lobby::Directory::Options{}};
    std::vector<std::unique_ptr<LobbyPlayer>> players;
};
}  // namespace matchmake_test
