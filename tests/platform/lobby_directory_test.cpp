// The lobby directory as its clients see it, over each way a directory runs: in the process,
// served over TCP on 127.0.0.1, and as one or two front-ends sharing a redis-server (with the
// players split between the two).
#include "platform/lobby_redis_store.h"
#include "support/lobby_directory_fixture.h"
#include "support/redis_server.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <string>
#include <thread>

namespace {
using namespace lobby_test;
using lobby::Comparison;
using lobby::EnterResponse;
using lobby::LobbyType;

// The values index the names in setupName, so both lists have to keep the same order.
enum class Setup { InProcess, EmbeddedTcp, RedisOne, RedisTwo };

std::string setupName(const ::testing::TestParamInfo<Setup>& info) {
    const char* names[] = {"InProcess", "EmbeddedTcp", "RedisOne", "RedisTwo"};
    return names[static_cast<int>(info.param)];
}

// The eleven keys a hosted room writes, with "Attribute0" = "10".
const std::vector<std::pair<std::string, std::string>> kRoomKeys = {
    {"GameMode", "7"},
    {"Attribute0", "10"},
    {"Attribute1", "3"},
    {"Attribute2", "1"},
    {"Attribute3", "0"},
    {"Attribute4", "0"},
    {"Attribute5", "1"},
    {"Attribute6", "42"},
    {"MatchmakeSystemType", "1"},
    {"Description", "Host"},
    {"ApplicationBuffer", "AAECAwQFBgcICQoLDA0ODw=="}};

// Signs on as `userId` over one socket and joins the lobby, reading records until the answer;
// true when it got in. Starts no thread (for a forked child).
bool joinRaw(std::uint16_t port, std::uint64_t userId, std::uint64_t lobbyId) {
    // The socket is not closed on return. On success that keeps the user signed on until the
    // process ends.
    const int fd = lobby::connectTcp({lobby::kLoopback, port}, 3000);
    if (fd < 0) return false;
    lobby::Hello hello;
    hello.userId = userId;
    lobby::RecordWriter w = lobby::writer(lobby::Msg::Hello);
    lobby::writeHello(w, hello);
    lobby::RecordStream stream;
    // Gives the next whole record, or nothing once the connection has ended or failed. One recv
    // may bring part of a record or several, so the stream is asked first and bytes are read only
    // when it holds no complete one.
    auto next = [&]() -> std::optional<lobby::Record> {
        char buffer[4096];
        for (;;) {
            if (auto r = stream.next()) return r;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return std::nullopt;
            stream.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
    };
    if (!lobby::sendAll(fd, w.finish())) return false;
    auto welcome = next();
    if (!welcome) return false;
    lobby::FieldReader reader(welcome->payload);
    // The welcome starts with the session's token, which the join below has to carry.
    const std::uint64_t token = reader.u64();
    if (!lobby::sendAll(fd,
                        lobby::writer(lobby::Msg::Join).u64(token).u32(1).u64(lobbyId).finish())) {
        return false;
    }
    // Other records may come before the answer, so everything but Entered is skipped.
    while (auto r = next()) {
        if (r->type != static_cast<std::uint16_t>(lobby::Msg::Entered)) continue;
        lobby::FieldReader answer(r->payload);
        // Reads past the answer's first field to reach the response.
        answer.u32();
        return answer.u32() == static_cast<std::uint32_t>(EnterResponse::Success);
    }
    return false;
}

// Each test runs once per set-up. Players go to a front-end directly, or over TCP in the embedded
// set-up; the rest of the fixture hides the difference, so a test asks about it only where timing
// or threads differ.
class LobbyDirectory : public ::testing::TestWithParam<Setup> {
protected:
    void SetUp() override {
        const bool onRedis = GetParam() == Setup::RedisOne || GetParam() == Setup::RedisTwo;
        if (onRedis) {
            redis = RedisServer::start();
            ASSERT_TRUE(redis);
        }
        // Two front-ends are two Directory objects, each with its own connection to the one
        // redis-server, so they share only what is in the store.
        for (int n = 0; n < (GetParam() == Setup::RedisTwo ? 2 : 1); ++n) {
            lobby::Directory::Options options;
            // The directory's time stands still until a test moves it, so nobody is dropped as
            // silent by a slow run.
            options.clock = [this] { return directoryClockMs.load(); };
            if (onRedis) {
                options.store = lobby::RedisLobbyStore::connect({redis->endpoint()});
                ASSERT_TRUE(options.store);
            }
            frontEnds.push_back(std::make_unique<lobby::Directory>(options));
        }
        directory = frontEnds.front().get();
        if (GetParam() == Setup::EmbeddedTcp) serve();
    }

    void TearDown() override {
        // Clients go first, then the server, then the directories it serves, and last the
        // redis-server their stores are connected to.
        players.clear();
        if (server) server->stop();
        frontEnds.clear();
        redis.reset();
    }

    // The front-end a user's client signs on to: with two, odd users to the first.
    lobby::Directory& frontEndOf(std::uint64_t userId) {
        // User 2 goes to the second front-end, users 1 and 3 to the first. With a single front-end
        // everybody goes to that one.
        return *frontEnds[userId % 2 == 0 && frontEnds.size() > 1 ? 1 : 0];
    }
    // While held, a directory leaves requests unanswered, which is how tests get calls that stay
    // pending.
    void holdEverywhere(bool held) {
        for (auto& d : frontEnds) d->setHeldForTesting(held);
    }

    // Serves the directory on a free port of 127.0.0.1 (also for child processes).
    void serve() {
        // May be called again: the embedded set-up serves from SetUp on, and a test that needs a
        // port calls this in every set-up.
        if (server) return;
        server = lobby::DirectoryServer::start(*directory, {lobby::kLoopback, 0});
        ASSERT_TRUE(server);
    }

    Player& join(std::uint64_t userId, bool everyone = true,
                 std::vector<std::uint64_t> friends = {}) {
        auto player = std::make_unique<Player>();
        auto options = player->options(userId);
        options.everyoneIsFriend = everyone;
        options.friends = std::move(friends);
        // Decided by the set-up and not by whether a server runs: after serve() in another set-up
        // the players still join in the process.
        if (GetParam() == Setup::EmbeddedTcp) {
            player->client = lobby::LobbyClient::overTcp("127.0.0.1", server->port(), options);
        } else {
            player->client = lobby::LobbyClient::inProcess(frontEndOf(userId), options);
        }
        EXPECT_TRUE(player->client);
        // The vector holds pointers, so references returned earlier stay valid when it grows.
        players.push_back(std::move(player));
        return *players.back();
    }

    // A lobby of `owner` with the room keys, public and joinable.
    std::uint64_t hostRoom(Player& owner, int limit = 4) {
        auto created = owner.waitForCall<lobby::LobbyCreated>(
            owner.client->createLobby(LobbyType::Private, limit));
        EXPECT_TRUE(created && created->result == lobby::kResultOk);
        const std::uint64_t id = created ? created->lobbyId : 0;
        // Closed before the first key is written and opened after the last one, so no search can
        // find the room with some of its keys missing.
        EXPECT_TRUE(owner.client->setLobbyJoinable(id, false));
        for (const auto& [key, value] : kRoomKeys)
            EXPECT_TRUE(owner.client->setLobbyData(id, key, value));
        EXPECT_TRUE(owner.client->setLobbyType(id, LobbyType::Public));
        EXPECT_TRUE(owner.client->setLobbyJoinable(id, true));
        // The writes above return before the directory has handled them. Without this a search by
        // another player could overtake them.
        sync(owner);
        return id;
    }

    // Returns once the directory has handled everything the player sent before.
    void sync(Player& p) {
        // A client's requests are handled in the order they were sent, so the answer about this
        // otherwise unused lobby id shows that everything before it is done.
        const std::uint64_t probe = 0x42;
        ASSERT_TRUE(p.client->requestLobbyData(probe));
        ASSERT_TRUE(p.waitFor<lobby::LobbyDataUpdate>(
            [&](const lobby::LobbyDataUpdate& u) { return u.lobbyId == probe; }));
    }

    std::vector<std::uint64_t> list(Player& p, const std::vector<lobby::Filter>& filters,
                                    int count = -1) {
        // The filters are collected in the client and apply to the list request that follows.
        for (const auto& f : filters) {
            p.client->addRequestLobbyListStringFilter(f.key, f.value,
                                                      static_cast<Comparison>(f.comparison));
        }
        // A negative count leaves the number of results unlimited.
        if (count >= 0) p.client->addRequestLobbyListResultCountFilter(count);
        auto got = p.waitForCall<lobby::LobbyMatchList>(p.client->requestLobbyList());
        std::vector<std::uint64_t> ids;
        if (!got) {
            ADD_FAILURE() << "no list answer";
            return ids;
        }
        // The answer itself carries only a count; the ids are read from the list the client keeps.
        for (std::uint32_t i = 0; i < got->lobbyCount; ++i)
            ids.push_back(p.client->getLobbyByIndex(i));
        return ids;
    }

    EnterResponse enter(Player& p, std::uint64_t lobbyId) {
        auto got = p.waitForCall<lobby::LobbyEnter>(p.client->joinLobby(lobbyId));
        // No answer in time becomes Error, so a caller expecting any other response fails its own
        // check.
        return got ? static_cast<EnterResponse>(got->response) : EnterResponse::Error;
    }

    std::optional<lobby::LobbyChatUpdate> waitChange(Player& p, std::uint64_t changed,
                                                     std::uint32_t bits) {
        auto got = p.waitFor<lobby::LobbyChatUpdate>([&](const lobby::LobbyChatUpdate& u) {
            // The bits have to match exactly, so an earlier entry of the same user is not taken
            // for its leaving.
            return u.changedUserId == changed && u.stateChange == bits;
        });
        if (!got) return std::nullopt;
        return std::get<lobby::LobbyChatUpdate>(got->event);
    }

    void killDirectory() {
        // The server, if there is one, stops first so that no new connection comes in, then every
        // front-end closes the sessions it has.
        if (server) server->stop();
        for (auto& d : frontEnds) d->closeAll();
    }

    // Atomic, since a serving directory may read it from another thread while the test moves it.
    std::atomic<std::uint64_t> directoryClockMs{5'000'000};
    std::unique_ptr<RedisServer> redis;
    std::vector<std::unique_ptr<lobby::Directory>> frontEnds;
    lobby::Directory* directory = nullptr;  // the first front-end
    std::unique_ptr<lobby::DirectoryServer> server;
    std::vector<std::unique_ptr<Player>> players;
};

TEST_P(LobbyDirectory, RoomIsHiddenUntilJoinableAndFoundByNumericRanges) {
    Player& owner = join(1);
    Player& searcher = join(2);
    auto created =
        owner.waitForCall<lobby::LobbyCreated>(owner.client->createLobby(LobbyType::Private, 4));
    ASSERT_TRUE(created);
    const std::uint64_t id = created->lobbyId;
    const std::vector<lobby::Filter> mode = {{"GameMode", "7", 0}};
    ASSERT_TRUE(owner.client->setLobbyJoinable(id, false));
    for (const auto& [key, value] : kRoomKeys) {
        ASSERT_TRUE(owner.client->setLobbyData(id, key, value));
        sync(owner);
        // Checked after each key, so a room that shows up too early is reported with the key that
        // let it through.
        EXPECT_TRUE(list(searcher, mode).empty()) << "listed half-written after " << key;
    }
    ASSERT_TRUE(owner.client->setLobbyType(id, LobbyType::Public));
    sync(owner);
    EXPECT_TRUE(list(searcher, mode).empty()) << "listed before it was joinable";
    ASSERT_TRUE(owner.client->setLobbyJoinable(id, true));
    sync(owner);

    struct Case {
        // The third field is Steam's comparison: -2 at most, -1 less, 0 equal, 1 greater, 2 at
        // least, 3 not equal. The room's value stands on the left, and a room must pass every
        // filter. 10 is at least 10 and at most 10, so that pair finds it; 4294967295 as an upper
        // bound works only if the numbers are not cut to signed 32 bits, where it would be -1.
        std::vector<lobby::Filter> filters;
        bool found;
    };
    const Case cases[] = {
        {{{"Attribute0", "9", 2}}, true},  // 10 >= 9 as numbers, not as texts
        {{{"Attribute0", "9", -2}}, false},
        {{{"Attribute0", "10", 2}, {"Attribute0", "10", -2}}, true},
        {{{"Attribute0", "2", 1}, {"Attribute0", "4294967295", -2}}, true},
        {{{"Attribute6", "42", 0}, {"GameMode", "7", 0}}, true},
        {{{"Attribute6", "41", 0}}, false},
        {{{"Description", "Host", 0}}, true},
        {{{"Description", "Hosu", -1}}, true},  // a string compare when either side is not a number
        {{{"NoSuchKey", "0", 2}}, false},
        {{{"GameMode", "7", 3}}, false},
    };
    for (const Case& c : cases) {
        // The room is the only one there is, so the size alone tells whether it was found.
        auto ids = list(searcher, c.filters);
        EXPECT_EQ(ids.size(), c.found ? 1u : 0u) << c.filters[0].key << " " << c.filters[0].value;
    }
    auto ids = list(searcher, mode);
    ASSERT_EQ(ids.size(), 1u);
    // The searcher never joined: the list's answer brought along the keys, owner and limit read
    // here.
    for (const auto& [key, value] : kRoomKeys)
        EXPECT_EQ(searcher.client->getLobbyData(id, key), value);
    // A key that was not set gives no value, which is not the same as an empty one.
    EXPECT_FALSE(searcher.client->getLobbyData(id, "Absent"));
    EXPECT_EQ(searcher.client->getLobbyOwner(id), 1u);
    EXPECT_EQ(searcher.client->getLobbyMemberLimit(id), 4);
}

TEST_P(LobbyDirectory, ListsOnlyPublicJoinableOpenLobbiesOldestFirst) {
    Player& a = join(1);
    Player& b = join(2);
    Player& c = join(3);
    Player& d = join(4);
    Player& e = join(5);
    Player& searcher = join(6);
    const std::uint64_t first = hostRoom(a);
    const std::uint64_t privateOne = hostRoom(b);
    // The room was public and joinable before, so this also shows that a listed room disappears
    // again.
    ASSERT_TRUE(b.client->setLobbyType(privateOne, LobbyType::Private));
    const std::uint64_t closed = hostRoom(c);
    ASSERT_TRUE(c.client->setLobbyJoinable(closed, false));
    hostRoom(d, 1);  // full with its owner
    const std::uint64_t second = hostRoom(e);
    // The two changes came from other clients than the searcher, whose request could otherwise be
    // handled before them.
    sync(b);
    sync(c);
    EXPECT_EQ(list(searcher, {{"GameMode", "7", 0}}), (std::vector<std::uint64_t>{first, second}));
    // With room for one result the oldest lobby is the one kept.
    EXPECT_EQ(list(searcher, {}, 1), (std::vector<std::uint64_t>{first}));
    // A non-owner's writes change nothing.
    EXPECT_FALSE(searcher.client->setLobbyData(first, "GameMode", "8"));
    // The refusal shows in the return value, and the list below shows that the room is still open.
    EXPECT_FALSE(searcher.client->setLobbyJoinable(first, false));
    EXPECT_EQ(list(searcher, {{"GameMode", "7", 0}}).size(), 2u);
}

TEST_P(LobbyDirectory, JoinAnswersGonePrivateClosedAndFull) {
    Player& a = join(1);
    Player& b = join(2);
    Player& c = join(3);
    Player& joiner = join(4);
    // Two places: the owner has one and the joiner takes the other, so the next to come finds it
    // full.
    const std::uint64_t open = hostRoom(a, 2);
    const std::uint64_t privateOne = hostRoom(b);
    ASSERT_TRUE(b.client->setLobbyType(privateOne, LobbyType::Private));
    const std::uint64_t closed = hostRoom(c);
    ASSERT_TRUE(c.client->setLobbyJoinable(closed, false));
    sync(b);
    sync(c);
    EXPECT_EQ(enter(joiner, 0x0186000000000001ull), EnterResponse::DoesntExist);
    // Private and closed give the same answer, so a joiner cannot tell the two apart.
    EXPECT_EQ(enter(joiner, privateOne), EnterResponse::NotAllowed);
    EXPECT_EQ(enter(joiner, closed), EnterResponse::NotAllowed);
    // The three refusals before must leave the joiner free to enter.
    EXPECT_EQ(enter(joiner, open), EnterResponse::Success);
    Player& late = join(5);
    EXPECT_EQ(enter(late, open), EnterResponse::Full);
    EXPECT_EQ(joiner.client->currentLobby(), open);
}

TEST_P(LobbyDirectory, EnterSeesEveryMemberAndKeyAfterTheOwnerHeardOfIt) {
    Player& owner = join(1);
    Player& first = join(2);
    Player& joiner = join(3);
    const std::uint64_t id = hostRoom(owner);
    ASSERT_EQ(enter(first, id), EnterResponse::Success);
    // Drops the records of the room's making and of the second player's entry, so the waits below
    // see only what this join causes.
    owner.skipDelivered();
    const lobby::CallId call = joiner.client->joinLobby(id);
    // The lobby is read from the client right after this record, with no further wait: everything
    // below must already be in place when it is delivered.
    auto reply = joiner.waitFor<lobby::LobbyEnter>([&](auto& r) { return r.call == call; });
    ASSERT_TRUE(reply);
    EXPECT_EQ(std::get<lobby::LobbyEnter>(reply->event).response, 1u);
    // Inside the reply's delivery the lobby is complete.
    EXPECT_EQ(joiner.client->getNumLobbyMembers(id), 3);
    // Members are listed in the order they came in, the owner first.
    EXPECT_EQ(joiner.client->getLobbyMemberByIndex(id, 0), 1u);
    EXPECT_EQ(joiner.client->getLobbyMemberByIndex(id, 1), 2u);
    EXPECT_EQ(joiner.client->getLobbyMemberByIndex(id, 2), 3u);
    for (const auto& [key, value] : kRoomKeys)
        EXPECT_EQ(joiner.client->getLobbyData(id, key), value);
    EXPECT_NE(joiner.client->lobbyToken(id), 0u);
    // All members hold the same token for the lobby, and it is never 0.
    EXPECT_EQ(joiner.client->lobbyToken(id), owner.client->lobbyToken(id));
    auto endpoint = joiner.client->memberEndpoint(id, 1);
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->address, lobby::kLoopback);
    // User 1 gave the port 27001, and user 3 gave 27003, which the owner sees at the end.
    EXPECT_EQ(endpoint->peerPort, 27001);
    auto entered = owner.waitFor<lobby::LobbyChatUpdate>(
        [&](auto& u) { return u.changedUserId == 3 && u.stateChange == lobby::kMemberEntered; });
    ASSERT_TRUE(entered);
    if (GetParam() != Setup::EmbeddedTcp) {
        // One thread delivers both: the order of arrival is the order of sending.
        EXPECT_LT(entered->arrival, reply->arrival);
    }
    // The entry alone does not promise the newcomer's address. The data update under which the
    // owner counts three members does.
    ASSERT_TRUE(owner.waitFor<lobby::LobbyDataUpdate>(
        [&](auto& u) { return u.lobbyId == id && owner.client->getNumLobbyMembers(id) == 3; }));
    auto joinerEnd = owner.client->memberEndpoint(id, 3);
    ASSERT_TRUE(joinerEnd);
    EXPECT_EQ(joinerEnd->peerPort, 27003);
}

TEST_P(LobbyDirectory, LeavingOwnerHandsOverAndTheLastOneDeletesTheLobby) {
    Player& owner = join(1);
    Player& older = join(2);
    Player& newer = join(3);
    const std::uint64_t id = hostRoom(owner);
    ASSERT_EQ(enter(older, id), EnterResponse::Success);
    ASSERT_EQ(enter(newer, id), EnterResponse::Success);
    // Users 2 and 3 remain, and 2 came in first, so the lobby passes to 2.
    owner.client->leaveLobby(id);
    for (Player* p : {&older, &newer}) {
        auto left = waitChange(*p, 1, lobby::kMemberLeft);
        ASSERT_TRUE(left);
        // Who left and who caused it are the same user, as nobody was removed by another.
        EXPECT_EQ(left->makingChangeUserId, 1u);
        // The new owner may arrive after the news of the leaving, so each member waits for an
        // update under which its own copy names user 2.
        ASSERT_TRUE(p->waitFor<lobby::LobbyDataUpdate>(
            [&](auto& u) { return p->client->getLobbyOwner(id) == 2; }));
    }
    EXPECT_EQ(newer.client->getNumLobbyMembers(id), 2);
    // The new owner may write; the old one no longer can.
    EXPECT_TRUE(older.client->setLobbyData(id, "Description", "Second"));
    older.client->leaveLobby(id);
    ASSERT_TRUE(waitChange(newer, 2, lobby::kMemberLeft));
    newer.client->leaveLobby(id);
    // leaveLobby returns before the directory has handled it, so the count is read only after
    // this.
    sync(newer);
    EXPECT_EQ(directory->lobbyCount(), 0u);
    EXPECT_EQ(enter(owner, id), EnterResponse::DoesntExist);
}

TEST_P(LobbyDirectory, SilentClientIsDisconnectedOnTheDirectoryClock) {
    Player& owner = join(1);
    Player& member = join(2);
    const std::uint64_t id = hostRoom(owner);
    ASSERT_EQ(enter(member, id), EnterResponse::Success);
    // Stops two seconds short of the limit, so nobody is overdue yet.
    directoryClockMs += lobby::kSilenceLimitMs - 2000;
    sync(owner);  // the owner speaks; the member stays silent
    // The member has now been silent for the limit plus one millisecond, the owner for only 2001
    // milliseconds since its last request.
    directoryClockMs += 2001;
    // Without a server nothing looks for silent clients by itself, so the test does it. The sum
    // over the front-ends must be 1: the silent member is dropped once and the owner not at all.
    if (!server) {
        int dropped = 0;
        for (auto& d : frontEnds) dropped += d->dropSilent();
        EXPECT_EQ(dropped, 1);
    }
    auto change = waitChange(owner, 2, lobby::kMemberDisconnected);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->lobbyId, id);
    // The directory closed the silent member's connection.
    EXPECT_TRUE(Player::waitUntil([&] { return !member.client->connected(); }));
}

TEST_P(LobbyDirectory, KilledClientProcessIsReportedDisconnected) {
    serve();  // the child reaches the directory over 127.0.0.1 in every set-up
    Player& owner = join(1);
    const std::uint64_t id = hostRoom(owner);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const std::uint16_t port = server->port();
    // Only the calling thread lives on in the child, and a lock held by another thread at this
    // moment would stay locked there. That is why the child keeps away from LobbyClient.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child starts no thread: it speaks the records itself, then waits to be killed.
        ::close(ready[0]);
        // One byte tells the parent how it went: 1 for inside, 0 for refused.
        const char byte = joinRaw(port, 9, id) ? 1 : 0;
        [[maybe_unused]] auto n = ::write(ready[1], &byte, 1);
        // Never returns, so the child does not run on into the rest of the test. Its open socket
        // keeps it in the lobby.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own writing end, so a child that died gives an end of file here
    // and not an endless wait.
    const bool readyRead = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // Only remembered here and asserted after the child was killed and waited for, so a failure
    // leaves no process behind.
    const bool entered = readyRead && byte == 1 && waitChange(owner, 9, lobby::kMemberEntered);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(entered);
    // The system closes a killed process's socket. No leave was sent, so the member counts as
    // disconnected and not as left.
    auto gone = waitChange(owner, 9, lobby::kMemberDisconnected);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->lobbyId, id);
    EXPECT_EQ(owner.client->getNumLobbyMembers(id), 1);
}

TEST_P(LobbyDirectory, KilledDirectoryEndsEveryPendingCallWithAnIoFailure) {
    Player& p = join(1);
    Player& other = join(2);
    const std::uint64_t id = hostRoom(other);
    // Holding starts after the room is made, since hostRoom waits for answers.
    holdEverywhere(true);
    const lobby::CallId create = p.client->createLobby(LobbyType::Public, 4);
    const lobby::CallId enterCall = p.client->joinLobby(id);
    const lobby::CallId search = p.client->requestLobbyList();
    const lobby::CallId find = p.client->findLeaderboard("AMBRELLE_RANKED_VERSUS");
    // A data request has no call number. Its failure is reported as an update of this lobby
    // without success, checked below.
    ASSERT_TRUE(p.client->requestLobbyData(id));
    // Nothing may have been answered yet, or the failures below would prove nothing.
    EXPECT_EQ(p.countDelivered<lobby::LobbyCreated>(), 0);
    killDirectory();
    auto created = p.waitForCall<lobby::LobbyCreated>(create);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->ioFailure);
    auto entered = p.waitForCall<lobby::LobbyEnter>(enterCall);
    ASSERT_TRUE(entered);
    EXPECT_TRUE(entered->ioFailure);
    auto listed = p.waitForCall<lobby::LobbyMatchList>(search);
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->ioFailure);
    auto found = p.waitForCall<steam::LeaderboardFindResult>(find);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->ioFailure);
    EXPECT_TRUE(
        p.waitFor<lobby::LobbyDataUpdate>([&](auto& u) { return u.lobbyId == id && !u.success; }));
    // 0 is no call at all, so no result is to be expected for it either.
    EXPECT_EQ(p.client->createLobby(LobbyType::Public, 4), 0u);  // nothing starts once broken
}

TEST_P(LobbyDirectory, UnansweredCallEndsAfterItsLimitOnTheClientClock) {
    Player& p = join(1);
    holdEverywhere(true);
    const lobby::CallId create = p.client->createLobby(LobbyType::Public, 4);
    // One millisecond short of the limit. The client looks at its clock when pumped, so each step
    // of time is followed by a pump.
    p.clockMs += lobby::kCallLimitMs - 1;
    p.client->pump();
    EXPECT_EQ(p.countDelivered<lobby::LobbyCreated>(), 0);
    p.clockMs += 1;
    p.client->pump();
    // The failure is made by the client alone, as the directory is still held.
    auto created = p.waitForCall<lobby::LobbyCreated>(create);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->ioFailure);
    EXPECT_EQ(created->result, lobby::kResultNoConnection);
    holdEverywhere(false);
    // The answer to this request follows the late one, so by now that one has arrived. The count
    // stays at 1: a call is never answered twice.
    sync(p);  // the late answer finds no call and changes nothing
    EXPECT_EQ(p.countDelivered<lobby::LobbyCreated>(), 1);
}

TEST_P(LobbyDirectory, LobbyInviteReachesOnlineFriendsAs333) {
    // The host counts only user 2 as a friend, user 2 counts everyone, and the stranger counts no
    // one.
    Player& host = join(1, false, {2});
    Player& friendOne = join(2);
    Player& stranger = join(3, false, {});
    const std::uint64_t id = hostRoom(host);
    host.client->activateGameOverlay("LobbyInvite");
    auto invite = friendOne.waitFor<steam::GameLobbyJoinRequested>([](auto&) { return true; });
    ASSERT_TRUE(invite);
    const auto& got = std::get<steam::GameLobbyJoinRequested>(invite->event);
    EXPECT_EQ(got.lobbyId, id);
    EXPECT_EQ(got.friendId, 1u);
    // An invite sent to the stranger by mistake would have been delivered before this answer, so a
    // count of 0 means that none was sent.
    sync(stranger);
    EXPECT_EQ(stranger.countDelivered<steam::GameLobbyJoinRequested>(), 0);
    // Presence: the host's friend list names only its friend; the friend sees the host's lobby.
    sync(host);
    EXPECT_TRUE(Player::waitUntil([&] { return host.client->getFriendCount() == 1; }));
    EXPECT_EQ(host.client->getFriendByIndex(0), 2u);
    auto game = friendOne.client->getFriendGamePlayed(1);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->lobbyId, id);
    EXPECT_EQ(game->appId, 1130520u);
    EXPECT_EQ(friendOne.client->getFriendPersonaName(1), "Player-1");
    // A user who is not known gives an empty name.
    EXPECT_EQ(friendOne.client->getFriendPersonaName(77), "");
}

TEST_P(LobbyDirectory, HostedLeaderboardRanksTiesRangesAndForceUpdate) {
    Player& me = join(1, false, {3});
    std::vector<Player*> others = {&join(2), &join(3), &join(4)};
    auto find = [&](Player& p, std::string_view name) {
        auto got = p.waitForCall<steam::LeaderboardFindResult>(p.client->findLeaderboard(name));
        // Keeps a missing answer apart from 0, which means that there is no such board.
        return got ? got->board : ~0ull;
    };
    const std::uint64_t board = find(me, "AMBRELLE_RANKED_VERSUS");
    ASSERT_NE(board, 0u);
    EXPECT_EQ(find(me, "NOT_CONFIGURED"), 0u);
    auto upload = [&](Player& p, int score, steam::UploadMethod method) {
        // The detail is derived from the score, so every downloaded row can be checked to carry
        // the detail of its own score.
        const std::int32_t detail[] = {score / 10};
        return p.waitForCall<steam::LeaderboardScoreUploaded>(
            p.client->uploadScore(board, method, score, detail));
    };
    auto download = [&](Player& p, steam::EntriesRequest request, int start, int end) {
        auto got = p.waitForCall<steam::LeaderboardScoresDownloaded>(
            p.client->downloadEntries(board, request, start, end));
        std::vector<std::pair<std::uint64_t, int>> rows;
        for (int row = 0; got && row < got->entryCount; ++row) {
            steam::LeaderboardEntry entry{};
            std::int32_t details[4] = {};
            EXPECT_TRUE(p.client->getDownloadedEntry(got->entries, row, entry, details));
            EXPECT_EQ(details[0], entry.score / 10);
            rows.emplace_back(entry.userId, entry.globalRank);
        }
        return rows;
    };
    using Rows = std::vector<std::pair<std::uint64_t, int>>;
    // Rows around a user need that user's own row, and this one has no score yet.
    EXPECT_EQ(download(me, steam::EntriesRequest::AroundUser, -1, 1), Rows{});
    EXPECT_EQ(me.client->entryCount(board), 0);
    ASSERT_TRUE(upload(*others[0], 300, steam::UploadMethod::ForceUpdate));
    ASSERT_TRUE(
        upload(*others[1], 300, steam::UploadMethod::ForceUpdate));  // tie: later ranks lower
    ASSERT_TRUE(upload(*others[2], 100, steam::UploadMethod::ForceUpdate));
    auto mine = upload(me, 200, steam::UploadMethod::ForceUpdate);
    ASSERT_TRUE(mine);
    EXPECT_TRUE(mine->success);
    // 200 points go below the two scores of 300 and above the 100. A previous rank of 0 means that
    // the user was not on the board.
    EXPECT_EQ(mine->globalRankNew, 3);
    EXPECT_EQ(mine->globalRankPrevious, 0);
    EXPECT_EQ(me.client->entryCount(board), 0) << "counted by a download only";
    EXPECT_EQ(download(me, steam::EntriesRequest::Global, 1, 10),
              (Rows{{2, 1}, {3, 2}, {1, 3}, {4, 4}}));
    EXPECT_EQ(me.client->entryCount(board), 4);
    // Downloads of fewer rows than the board holds still tell the whole board's count.
    EXPECT_EQ(download(*others[2], steam::EntriesRequest::AroundUser, 0, 0), (Rows{{4, 4}}));
    EXPECT_EQ(others[2]->client->entryCount(board), 4);
    EXPECT_EQ(others[0]->client->entryCount(board), 0) << "it downloaded nothing";
    // Counted from the user's own row: -1 is the row above and 0 the row itself, so ranks 2 and 3
    // come back.
    EXPECT_EQ(download(me, steam::EntriesRequest::AroundUser, -1, 0), (Rows{{3, 2}, {1, 3}}));
    // Gives the user and its friend with their ranks on the whole board; the range of 0 to 0 does
    // not limit it.
    EXPECT_EQ(download(me, steam::EntriesRequest::Friends, 0, 0), (Rows{{3, 2}, {1, 3}}));
    EXPECT_EQ(me.client->entryCount(board), 4);
    // A forced upload also replaces a better score: 50 in place of 200 falls below the 100, from
    // rank 3 to 4.
    auto lower = upload(me, 50, steam::UploadMethod::ForceUpdate);
    ASSERT_TRUE(lower);
    EXPECT_TRUE(lower->changed);
    EXPECT_EQ(lower->globalRankNew, 4);
    EXPECT_EQ(lower->globalRankPrevious, 3);
    // 40 does not beat the stored 50, so nothing changes and the user stays fourth.
    auto kept = upload(me, 40, steam::UploadMethod::KeepBest);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->changed);
    EXPECT_EQ(download(me, steam::EntriesRequest::Global, 4, 4), (Rows{{1, 4}}));
}

TEST_P(LobbyDirectory, RoomMadeThroughOneFrontEndIsFoundAndJoinedThroughTheOther) {
    Player& owner = join(1);
    Player& guest = join(2);
    // Makes sure that the two players really are split; otherwise the test would pass without the
    // shared store.
    if (GetParam() == Setup::RedisTwo) ASSERT_NE(&frontEndOf(1), &frontEndOf(2));
    const std::uint64_t id = hostRoom(owner);
    ASSERT_EQ(list(guest, {{"GameMode", "7", 0}, {"Attribute0", "10", 0}}),
              (std::vector<std::uint64_t>{id}));
    ASSERT_EQ(enter(guest, id), EnterResponse::Success);
    ASSERT_TRUE(waitChange(owner, 2, lobby::kMemberEntered));
    EXPECT_EQ(guest.client->getNumLobbyMembers(id), 2);
    EXPECT_EQ(guest.client->getLobbyOwner(id), 1u);
}

// Two joiners, each on its own thread (and front-end, with two), race for the one free place.
TEST_P(LobbyDirectory, TwoJoinersRacingForTheLastPlaceOneGetsInTheOtherFindsItFull) {
    Player& owner = join(1);
    Player& first = join(3);
    Player& second = join(4);
    // The owner takes one of the two places, which leaves one to race for.
    const std::uint64_t id = hostRoom(owner, 2);
    for (int round = 0; round < 200; ++round) {
        std::atomic<int> ready{0};
        EnterResponse answers[2] = {EnterResponse::Error, EnterResponse::Error};
        // Each thread waits until the other has started as well, so the two joins are sent as
        // close together as possible.
        auto race = [&](Player& p, EnterResponse& answer) {
            ++ready;
            while (ready.load() < 2) std::this_thread::yield();
            answer = enter(p, id);
        };
        std::thread a([&] { race(first, answers[0]); });
        std::thread b([&] { race(second, answers[1]); });
        a.join();
        b.join();
        const int in =
            (answers[0] == EnterResponse::Success) + (answers[1] == EnterResponse::Success);
        const int full = (answers[0] == EnterResponse::Full) + (answers[1] == EnterResponse::Full);
        // Exactly one of each. Two successes would overfill the lobby, and any third answer leaves
        // one of the sums at 0.
        ASSERT_TRUE(in == 1 && full == 1)
            << "round " << round << ": " << static_cast<int>(answers[0]) << " and "
            << static_cast<int>(answers[1]);
        Player& winner = answers[0] == EnterResponse::Success ? first : second;
        winner.client->leaveLobby(id);
        // The place has to be free again before the next round, or both joiners would be told that
        // it is full.
        ASSERT_TRUE(waitChange(owner, winner.client->userId(), lobby::kMemberLeft));
    }
}

// A client that signs off and at once signs on again as the same user is let in every time.
TEST_P(LobbyDirectory, UserSigningOnAgainRightAfterSigningOffIsLetIn) {
    Player& owner = join(1);
    const std::uint64_t id = hostRoom(owner);
    for (int round = 0; round < 20; ++round) {
        // Every round signs on a new client under the same user id, with only the sign-off of the
        // last one in between.
        Player& again = join(2);
        ASSERT_TRUE(again.client) << "refused in round " << round;
        // Its last record before leaving reaches the directory together with its sign-off.
        again.client->joinLobby(id);
        // Destroying the player signs it off. `again` refers to it and must not be used after
        // this.
        players.pop_back();
    }
}

// Each value adds a run of every test above, named by setupName.
INSTANTIATE_TEST_SUITE_P(Setups, LobbyDirectory,
                         ::testing::Values(Setup::InProcess, Setup::EmbeddedTcp, Setup::RedisOne,
                                           Setup::RedisTwo),
                         setupName);
}  // namespace
