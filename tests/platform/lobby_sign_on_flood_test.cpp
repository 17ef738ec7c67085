// The lobby directory against clients that sign on in numbers and never read: what each session
// is sent for every sign-on, drop and change of lobby, the bound on a connection's answer queue,
// the sign-on allowance of one address, and the bound on a lobby's keys.
#include "platform/lobby_redis_store.h"
#include "support/lobby_directory_fixture.h"
#include "support/redis_server.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace {
using namespace lobby_test;
using lobby::Msg;

lobby::Record recordOf(std::string framed) {
    lobby::RecordStream stream;
    stream.feed(framed);
    return *stream.next();
}

lobby::Record helloRecord(std::uint64_t userId) {
    lobby::Hello hello;
    hello.userId = userId;
    hello.persona = "Silent-" + std::to_string(userId);
    lobby::RecordWriter w = lobby::writer(Msg::Hello);
    lobby::writeHello(w, hello);
    return recordOf(w.finish());
}

// A session opened straight on a directory that never reads: it counts what it is sent, and
// keeps the friends list its presence records make (the whole list, then each change).
class Inbox : public lobby::SessionLink {
public:
    void send(std::string record) override {
        std::lock_guard guard(lock_);
        bytes_ += record.size();
        stream_.feed(record);
        while (auto r = stream_.next()) take(*r);
    }
    void close() override {
        std::lock_guard guard(lock_);
        closed_ = true;
    }
    std::size_t bytes() {
        std::lock_guard guard(lock_);
        return bytes_;
    }
    int count(Msg type) {
        std::lock_guard guard(lock_);
        return counts_[static_cast<std::uint16_t>(type)];
    }
    bool closed() {
        std::lock_guard guard(lock_);
        return closed_;
    }
    std::uint64_t token() {
        std::lock_guard guard(lock_);
        return token_;
    }
    // Friend id to lobby id.
    std::map<std::uint64_t, std::uint64_t> friends() {
        std::lock_guard guard(lock_);
        return friends_;
    }
    std::uint64_t lastCreated() {
        std::lock_guard guard(lock_);
        return created_;
    }

private:
    void take(const lobby::Record& r) {
        ++counts_[r.type];
        lobby::FieldReader reader(r.payload);
        switch (static_cast<Msg>(r.type)) {
            case Msg::Welcome:
                token_ = reader.u64();
                break;
            case Msg::Created:
                reader.u32();
                if (reader.u8() == 1) created_ = lobby::readSnapshot(reader).lobbyId;
                break;
            case Msg::Presence: {
                friends_.clear();
                const std::size_t n = reader.count(lobby::kLobbyFriendsMax, 22);
                for (std::size_t i = 0; i < n; ++i) {
                    const lobby::PresenceEntry e = lobby::readPresence(reader);
                    friends_[e.userId] = e.lobbyId;
                }
                EXPECT_TRUE(reader.done());
                break;
            }
            case Msg::PresenceChanged: {
                auto change = lobby::readPresenceChange(reader);
                ASSERT_TRUE(change && reader.done());
                if (change->online) {
                    friends_[change->entry.userId] = change->entry.lobbyId;
                } else {
                    friends_.erase(change->entry.userId);
                }
                break;
            }
            default:
                break;
        }
    }

    std::mutex lock_;
    lobby::RecordStream stream_;
    std::size_t bytes_ = 0;
    std::map<std::uint16_t, int> counts_;
    std::map<std::uint64_t, std::uint64_t> friends_;
    std::uint64_t token_ = 0;
    std::uint64_t created_ = 0;
    bool closed_ = false;
};

// A socket from `source` (an address of 127.0.0.0/8) that signs on as `userId` with a small
// receive buffer; the welcome's token, 0 when refused or closed. The socket stays open in `fd`.
std::uint64_t signOnFrom(std::uint16_t port, std::uint32_t source, std::uint64_t userId, int& fd) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(source);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(lobby::kLoopback);
    to.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        return 0;
    }
    lobby::Hello hello;
    hello.userId = userId;
    lobby::RecordWriter w = lobby::writer(Msg::Hello);
    lobby::writeHello(w, hello);
    if (!lobby::sendAll(fd, w.finish())) return 0;
    lobby::RecordStream stream;
    char buffer[512];
    for (;;) {
        if (auto r = stream.next()) {
            if (r->type != static_cast<std::uint16_t>(Msg::Welcome)) continue;
            lobby::FieldReader reader(r->payload);
            return reader.u64();
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return 0;
        stream.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
}

enum class FrontEnds { InMemory, TwoOnRedis };

class SignOnFlood : public ::testing::Test {
protected:
    // One front-end in memory, or two sharing a redis-server.
    void makeFrontEnds(FrontEnds setup) {
        frontEnds.clear();
        redis.reset();
        if (setup == FrontEnds::TwoOnRedis) {
            redis = RedisServer::start();
            ASSERT_TRUE(redis);
        }
        for (int n = 0; n < (setup == FrontEnds::TwoOnRedis ? 2 : 1); ++n) {
            lobby::Directory::Options options;
            options.clock = [this] { return directoryClockMs.load(); };
            if (redis) {
                options.store = lobby::RedisLobbyStore::connect({redis->endpoint()});
                ASSERT_TRUE(options.store);
            }
            frontEnds.push_back(std::make_unique<lobby::Directory>(options));
        }
    }
    lobby::Directory& frontEndOf(std::uint64_t userId) {
        return *frontEnds[userId % frontEnds.size()];
    }

    // A silent session of `userId` signed on through its front-end.
    struct Silent {
        std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
        lobby::SessionId id = 0;
        lobby::Directory* directory = nullptr;
    };
    Silent signOnSilently(std::uint64_t userId) {
        Silent s;
        s.directory = &frontEndOf(userId);
        s.id = s.directory->open(s.inbox, lobby::kLoopback);
        s.directory->receive(s.id, helloRecord(userId));
        return s;
    }
    void tell(const Silent& s, Msg type, const std::function<void(lobby::RecordWriter&)>& body) {
        lobby::RecordWriter w = lobby::writer(type);
        w.u64(s.inbox->token()).u32(1);
        body(w);
        s.directory->receive(s.id, recordOf(w.finish()));
    }

    // Serves the one in-memory front-end on a free port of 127.0.0.1.
    void serve() {
        makeFrontEnds(FrontEnds::InMemory);
        server = lobby::DirectoryServer::start(*frontEnds.front(), {lobby::kLoopback, 0});
        ASSERT_TRUE(server);
    }
    void TearDown() override {
        for (int fd : sockets)
            if (fd >= 0) ::close(fd);
        if (server) server->stop();
    }
    // Signs on over its own socket from `source`, which stays open; the welcome's token.
    std::uint64_t signOn(std::uint32_t source, std::uint64_t userId) {
        int fd = -1;
        const std::uint64_t token = signOnFrom(server->port(), source, userId, fd);
        sockets.push_back(fd);
        return token;
    }

    std::atomic<std::uint64_t> directoryClockMs{5'000'000};
    std::unique_ptr<RedisServer> redis;
    std::vector<std::unique_ptr<lobby::Directory>> frontEnds;
    std::unique_ptr<lobby::DirectoryServer> server;
    std::vector<int> sockets;
};

// A watcher hears of each sign-on, change of lobby and drop as one entry, after one whole list
// at its own sign-on, on one front-end and across two on Redis; its list and a client's agree
// with who is online and where.
TEST_F(SignOnFlood, EachSignOnLobbyChangeAndDropIsOneEntryToEveryWatcher) {
    for (FrontEnds setup : {FrontEnds::InMemory, FrontEnds::TwoOnRedis}) {
        SCOPED_TRACE(setup == FrontEnds::InMemory ? "in process" : "two front-ends on Redis");
        makeFrontEnds(setup);
        ASSERT_FALSE(frontEnds.empty());
        Silent watcher = signOnSilently(100);
        Player viewer;
        viewer.client = lobby::LobbyClient::inProcess(frontEndOf(101), viewer.options(101));
        ASSERT_TRUE(viewer.client);
        std::vector<std::unique_ptr<Player>> players;
        for (std::uint64_t id = 1; id <= 6; ++id) {
            players.push_back(std::make_unique<Player>());
            Player& p = *players.back();
            p.client = lobby::LobbyClient::inProcess(frontEndOf(id), p.options(id));
            ASSERT_TRUE(p.client);
        }
        Player& host = *players[0];
        auto created = host.waitForCall<lobby::LobbyCreated>(
            host.client->createLobby(lobby::LobbyType::Public, 4));
        ASSERT_TRUE(created && created->result == lobby::kResultOk);
        const std::uint64_t room = created->lobbyId;
        Player& guest = *players[1];
        auto entered = guest.waitForCall<lobby::LobbyEnter>(guest.client->joinLobby(room));
        ASSERT_TRUE(entered && entered->response == 1);
        Player& leaver = *players[2];
        ASSERT_TRUE(leaver.waitForCall<lobby::LobbyEnter>(leaver.client->joinLobby(room)));
        leaver.client->leaveLobby(room);
        players.resize(4);  // users 5 and 6 sign off

        // Sign-ons of the viewer and six players, a creation, two joins, a leave, two drops.
        const int changes = 7 + 1 + 2 + 1 + 2;
        ASSERT_TRUE(Player::waitUntil(
            [&] { return watcher.inbox->count(Msg::PresenceChanged) >= changes; }));
        EXPECT_EQ(watcher.inbox->count(Msg::PresenceChanged), changes);
        EXPECT_EQ(watcher.inbox->count(Msg::Presence), 1);
        const std::map<std::uint64_t, std::uint64_t> expected = {
            {1, room}, {2, room}, {3, 0}, {4, 0}, {101, 0}};
        EXPECT_EQ(watcher.inbox->friends(), expected);
        // The viewer's friends: the same users but itself, and the watcher.
        auto viewerAgrees = [&] {
            if (viewer.client->getFriendCount() != 5) return false;
            for (const auto& [id, lobbyId] : expected) {
                if (id == 101) continue;
                auto game = viewer.client->getFriendGamePlayed(id);
                if (!game || game->lobbyId != lobbyId) return false;
            }
            return viewer.client->getFriendGamePlayed(100).has_value();
        };
        EXPECT_TRUE(Player::waitUntil(viewerAgrees));
        EXPECT_FALSE(viewer.client->getFriendGamePlayed(5));
        EXPECT_EQ(viewer.client->getFriendPersonaName(100), "Silent-100");
        players.clear();
        viewer.client.reset();
    }
}

// Silent sessions signing on one after another: each is sent its whole list once and one entry
// for every later sign-on, so what waits for one that never reads grows with the number of
// users, not with its square.
TEST_F(SignOnFlood, SilentSignOnsCostEachSessionBytesLinearInTheUsers) {
    makeFrontEnds(FrontEnds::InMemory);
    constexpr int kSessions = 300;
    // An entry is a user id, a persona of 10 bytes here, an application id and a lobby id; with
    // a record's head and fields, well under 64 bytes.
    constexpr std::size_t kEntryMost = 64;
    std::vector<Silent> sessions;
    for (int n = 0; n < kSessions; ++n) sessions.push_back(signOnSilently(1000 + n));
    for (int n = 0; n < kSessions; ++n) {
        // The whole list at its sign-on and one entry for each later sign-on: kSessions entries.
        EXPECT_LE(sessions[n].inbox->bytes(), kSessions * kEntryMost + 64) << "session " << n;
        EXPECT_EQ(sessions[n].inbox->friends().size(), std::size_t{kSessions - 1});
    }
}

// A session whose lobby's owner writes a 33rd key is closed, as for any broken bound; a write of
// a key it holds, or another user's write, is not.
TEST_F(SignOnFlood, ThirtyThirdKeyClosesTheOwner) {
    for (FrontEnds setup : {FrontEnds::InMemory, FrontEnds::TwoOnRedis}) {
        SCOPED_TRACE(setup == FrontEnds::InMemory ? "in process" : "two front-ends on Redis");
        makeFrontEnds(setup);
        ASSERT_FALSE(frontEnds.empty());
        Silent owner = signOnSilently(1);
        Silent other = signOnSilently(2);
        tell(owner, Msg::Create, [](lobby::RecordWriter& w) { w.u8(2).u16(4); });
        const std::uint64_t room = owner.inbox->lastCreated();
        ASSERT_NE(room, 0u);
        auto write = [&](const Silent& s, const std::string& key) {
            tell(s, Msg::SetData, [&](lobby::RecordWriter& w) { w.u64(room).text(key).text("v"); });
        };
        for (std::size_t k = 0; k < lobby::kLobbyKeysMax; ++k)
            write(owner, "Key" + std::to_string(k));
        write(owner, "Key0");
        write(other, "Extra");
        EXPECT_FALSE(owner.inbox->closed());
        EXPECT_FALSE(other.inbox->closed());
        write(owner, "Extra");
        EXPECT_TRUE(owner.inbox->closed());
        frontEnds.clear();
    }
}

constexpr std::uint32_t kOtherLoopback = 0x7f000002;  // 127.0.0.2

// One address signs on kSignOnBurst times at once, then once every kSignOnRefillMs; another
// address has an allowance of its own.
TEST_F(SignOnFlood, AddressPastItsSignOnAllowanceIsRefused) {
    serve();
    std::uint64_t user = 1;
    for (int n = 0; n < lobby::kSignOnBurst; ++n)
        ASSERT_NE(signOn(lobby::kLoopback, user++), 0u) << "sign-on " << n;
    EXPECT_EQ(signOn(lobby::kLoopback, user++), 0u);
    EXPECT_NE(signOn(kOtherLoopback, user++), 0u);
    directoryClockMs += lobby::kSignOnRefillMs;
    EXPECT_NE(signOn(lobby::kLoopback, user++), 0u);
    EXPECT_EQ(signOn(lobby::kLoopback, user++), 0u);
}

// A member that stops reading while its lobby's owner writes large values is closed once its
// answer queue passes the bound, long before sixteen megabytes wait for it; the owner hears of
// it as a disconnect and its searches are still answered.
TEST_F(SignOnFlood, MemberThatStopsReadingIsClosedPastTheQueueBound) {
    serve();
    Player owner;
    owner.client = lobby::LobbyClient::overTcp("127.0.0.1", server->port(), owner.options(1));
    ASSERT_TRUE(owner.client);
    auto created = owner.waitForCall<lobby::LobbyCreated>(
        owner.client->createLobby(lobby::LobbyType::Public, 4));
    ASSERT_TRUE(created && created->result == lobby::kResultOk);
    const std::uint64_t room = created->lobbyId;
    const std::uint64_t token = signOn(kOtherLoopback, 2);
    ASSERT_NE(token, 0u);
    ASSERT_TRUE(lobby::sendAll(sockets.back(),
                               lobby::writer(Msg::Join).u64(token).u32(1).u64(room).finish()));
    ASSERT_TRUE(owner.waitFor<lobby::LobbyChatUpdate>(
        [](const lobby::LobbyChatUpdate& u) { return u.changedUserId == 2; }));
    // Every write sends the whole lobby, some 32 KiB, to both members: 12 MiB in all.
    const std::string value(lobby::kLobbyValueMax, 'v');
    bool closed = false;
    for (int n = 0; n < 384 && !closed; ++n) {
        owner.client->setLobbyData(room, "Key" + std::to_string(n % lobby::kLobbyKeysMax), value);
        if (n % 32 == 31) {
            closed = owner.countDelivered<lobby::LobbyChatUpdate>() > 1;
            // Each batch of writes is handled before the next.
            auto got = owner.waitForCall<lobby::LobbyMatchList>(owner.client->requestLobbyList());
            ASSERT_TRUE(got && !got->ioFailure);
        }
    }
    EXPECT_TRUE(owner.waitFor<lobby::LobbyChatUpdate>([](const lobby::LobbyChatUpdate& u) {
        return u.changedUserId == 2 && u.stateChange == lobby::kMemberDisconnected;
    }));
    auto got = owner.waitForCall<lobby::LobbyMatchList>(owner.client->requestLobbyList());
    ASSERT_TRUE(got && !got->ioFailure);
}
}  // namespace
