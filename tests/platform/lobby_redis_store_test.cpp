// The Redis lobby store against a redis-server of the test's own: what lives how long, what a
// search leaves behind, what it makes of damaged entries, and the order of its leaderboards.
#include "platform/lobby_redis_store.h"

#include "support/redis_server.h"

#include <gtest/gtest.h>

#include <hiredis/hiredis.h>

namespace {
using namespace lobby_test;
namespace lobby = platform::lobby;
namespace redis = platform::lobby::redis;

// Drives the Redis store through its public calls and looks behind it with a second connection,
// raw, that reads, shortens, deletes or damages the stored keys directly. That way expiry and
// corruption are produced at once instead of waited for. Each test starts its own redis-server, so
// numbering begins afresh and nothing carries over. room() is the common first step for the lobby
// tests: it leaves the full lobby id in the field id for store calls and returns the shorter
// number that the key names use.
constexpr std::uint64_t kOwner = 11;

class LobbyDirectoryRedisStore : public ::testing::Test {
protected:
    void SetUp() override {
        server = RedisServer::start();
        ASSERT_TRUE(server);
        store = connect();
        ASSERT_TRUE(store);
        raw = std::make_unique<redis::Connection>(server->endpoint());
    }

    // Each call gives a separate store on the same server, which is how a test gets a second
    // front-end.
    std::unique_ptr<lobby::RedisLobbyStore> connect() {
        lobby::RedisLobbyStore::Options options;
        options.at = server->endpoint();
        // The lifetime that the PTTL checks use as their upper limit.
        options.liveMs = 60'000;
        return lobby::RedisLobbyStore::connect(options);
    }

    // A public room of kOwner with a game mode and one attribute; its number in the store.
    std::uint64_t room(const std::string& mode, const std::string& attribute) {
        auto made = store->create(kOwner, lobby::LobbyType::Public, 4, 99);
        EXPECT_TRUE(made);
        // EXPECT_TRUE does not end the function, so an empty result must be left here before it is
        // dereferenced.
        if (!made) return 0;
        EXPECT_TRUE(store->setData(made->id, kOwner, "GameMode", mode));
        EXPECT_TRUE(store->setData(made->id, kOwner, "Attribute0", attribute));
        // Holds only the latest room; a test with two rooms must copy it in between.
        id = made->id;
        // Keeps the low bits of the id: 0x0186000000000123 would give 0x123, which is 291, and so
        // the key ambrelle:L:291.
        return made->id & 0xffffffffffull;
    }

    // Gives -1 when the reply holds no integer. PTTL itself answers -1 for a key without expiry
    // and -2 for a missing one, so a check for more than 0 catches these as well.
    std::int64_t number(const redis::Command& command) {
        auto reply = raw->run(command);
        return redis::integerOf(reply.get()).value_or(-1);
    }

    // Declared first and so destroyed last, after both connections to it are gone.
    std::unique_ptr<RedisServer> server;
    std::unique_ptr<lobby::RedisLobbyStore> store;
    std::unique_ptr<redis::Connection> raw;
    std::uint64_t id = 0;
};

TEST_F(LobbyDirectoryRedisStore, LobbiesAndUsersLiveOnlyWhileTheOwnersHeartbeatsRenewThem) {
    ASSERT_TRUE(store->signOn({kOwner, "Owner", 1, 0x7f000001, 27001, 0}));
    ASSERT_TRUE(store->signOn({12, "Member", 1, 0x7f000001, 27002, 0}));
    const std::string key = "ambrelle:L:" + std::to_string(room("1", "5"));
    ASSERT_EQ(store->join(id, 12).response, lobby::EnterResponse::Success);
    // Redis expires each key by itself, so each of the lobby's four keys needs a lifetime of its
    // own; one without would stay behind when the others go.
    for (const std::string& part : {key, key + ":m", key + ":d", key + ":k"}) {
        const std::int64_t left = number({"PTTL", part});
        EXPECT_GT(left, 0) << part;
        EXPECT_LE(left, 60'000) << part;
    }
    // A member's heartbeat renews its own entry only; the owner's renews the lobby too.
    for (const std::string& part :
         {key, std::string("ambrelle:U:12"), std::string("ambrelle:U:11")})
        raw->run({"PEXPIRE", part, "1000"});
    // The lifetimes were just cut to 1000 ms and can only fall by themselves, so a value above
    // 1000 proves a renewal. The member goes first, because after the owner's turn the lobby would
    // be renewed already.
    store->renew(12, id);
    EXPECT_LE(number({"PTTL", key}), 1000);
    EXPECT_GT(number({"PTTL", "ambrelle:U:12"}), 1000);
    store->renew(kOwner, id);
    EXPECT_GT(number({"PTTL", key}), 1000);
    EXPECT_GT(number({"PTTL", "ambrelle:U:11"}), 1000);
}

TEST_F(LobbyDirectoryRedisStore, ExpiredLobbiesLeaveTheIndexWhenASearchReadsThem) {
    const std::uint64_t kept = room("2", "40");
    // Saved now, because the next room() overwrites id.
    const std::uint64_t keptId = id;
    const std::uint64_t lost = room("2", "41");
    const std::string index = "ambrelle:ix:1:2:Attribute0";
    ASSERT_EQ(number({"ZCARD", index}), 2);
    // The lost front-end's lobby expires.
    const std::string key = "ambrelle:L:" + std::to_string(lost);
    // Removes the lobby's own keys as expiry would. The index is a separate key and still names
    // the lost lobby.
    raw->run({"DEL", key, key + ":m", key + ":d", key + ":k"});
    // Both 40 and 41 lie above 30, so the filter gives no reason to drop either room; only the
    // missing lobby does.
    const lobby::Filter filters[] = {{"GameMode", "2", 0}, {"Attribute0", "30", 2}};
    auto found = store->list(filters, 50);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, keptId);
    EXPECT_EQ(number({"ZCARD", index}), 1);
    // The count alone could hide the wrong entry being removed; the kept room must still be there,
    // with its attribute as the score.
    EXPECT_EQ(number({"ZSCORE", index, std::to_string(kept)}), 40);
    EXPECT_TRUE(redis::isNil(raw->run({"ZSCORE", "ambrelle:lobbies", std::to_string(lost)}).get()));
}

TEST_F(LobbyDirectoryRedisStore, DamagedEntriesAreNeverTakenForLobbiesOrUsers) {
    const std::string key = "ambrelle:L:" + std::to_string(room("3", "7"));
    const std::string longKey(lobby::kLobbyKeyMax + 1, 'k');
    const std::string longValue(lobby::kLobbyValueMax + 1, 'v');
    // Each case is a list of commands, since some damage takes two steps: the overlong key goes
    // into both the key list and the data, so its length is all that is wrong.
    // 18446744073709551616 is 2^64, one more than 64 bits hold.
    const std::vector<redis::Command> damages[] = {
        {{"HSET", key, "o", "eleven"}},
        {{"HSET", key, "l", "0"}},
        {{"HSET", key, "l", "65"}},
        {{"HSET", key, "t", "9"}},
        {{"HSET", key, "k", "-1"}},
        {{"HSET", key, "k", "18446744073709551616"}},
        {{"RPUSH", key + ":k", longKey}, {"HSET", key + ":d", longKey, "1"}},
        {{"HSET", key + ":d", "Attribute0", longValue}},
        {{"RPUSH", key + ":m", "x"}},
        {{"DEL", key + ":m"}, {"SET", key + ":m", "not a list"}},
        {{"DEL", key}, {"SET", key, "not a hash"}},
    };
    // Each round starts from an empty database and a sound room, so one damage cannot mask
    // another.
    for (const auto& damage : damages) {
        raw->run({"FLUSHALL"});
        const std::uint64_t n = room("3", "7");
        const std::string at = "ambrelle:L:" + std::to_string(n);
        for (redis::Command command : damage) {
            for (std::string& arg : command) {
                // The commands were written for the first room. This swaps its key for the new one
                // and keeps the suffix, as from ambrelle:L:5:m to ambrelle:L:6:m.
                if (arg.starts_with(key)) arg = at + arg.substr(key.size());
            }
            raw->run(command);
        }
        EXPECT_FALSE(store->lobby(id)) << damage[0][1] << " " << damage[0][2];
        // The room's mode matches this filter, so an empty result can only come from the damage.
        const lobby::Filter filters[] = {{"GameMode", "3", 0}};
        EXPECT_TRUE(store->list(filters, 50).empty()) << damage[0][2];
    }
    raw->run({"FLUSHALL"});
    ASSERT_TRUE(store->signOn({21, "Player", 1, 0x7f000001, 27001, 0}));
    // 65536 is one above the largest port. Each round overwrites the same field, leaving the rest
    // of the entry as signOn() wrote it.
    for (const char* port : {"65536", "-1", "port"}) {
        raw->run({"HSET", "ambrelle:U:21", "p", port});
        const std::uint64_t ids[] = {21};
        EXPECT_TRUE(store->users(ids).empty()) << port;
    }
}

TEST_F(LobbyDirectoryRedisStore, UsersSignOnOnceAcrossFrontEndsAndOnlyTheirOwnSignOffCounts) {
    auto other = connect();
    ASSERT_TRUE(other);
    ASSERT_TRUE(store->signOn({31, "Player", 1, 0x7f000001, 27001, 0}));
    EXPECT_FALSE(other->signOn({31, "Again", 1, 0x7f000001, 27001, 0}));
    other->signOff(31);  // not its sign-on: changes nothing
    const std::uint64_t ids[] = {31};
    // The entry outlived the other store's sign-off and still carries the first persona, so the
    // refused sign-on wrote nothing over it.
    ASSERT_EQ(store->users(ids).size(), 1u);
    EXPECT_EQ(store->users(ids)[0].persona, "Player");
    store->signOff(31);
    EXPECT_TRUE(other->users(ids).empty());
    EXPECT_TRUE(other->signOn({31, "Again", 1, 0x7f000001, 27001, 0}));
}

TEST_F(LobbyDirectoryRedisStore, LeaderboardKeepsPointsAndUploadOrderWhenItsSequenceRunsOut) {
    const std::uint64_t board = store->findBoard("AMBRELLE_RANKED_VERSUS");
    ASSERT_EQ(board, 1u);
    const std::string key = "ambrelle:B:AMBRELLE_RANKED_VERSUS";
    const std::int32_t none[] = {0};
    // Near the end of the sequences: the next uploads renumber the board.
    raw->run({"SET", key + ":s", std::to_string((1 << 21) - 3)});
    struct Upload {
        std::uint64_t user;
        std::int32_t points;
    };
    // Three equal scores of 500 test the upload order, and the extremes of 32 bits test that
    // renumbering keeps the points. The lowest is written as a subtraction because 2147483648 does
    // not fit an int.
    const Upload uploads[] = {
        {1, 500}, {2, -7}, {3, 500}, {4, 2147483647}, {5, 500}, {6, -2147483647 - 1}, {7, 0}};
    for (const Upload& u : uploads) {
        auto out = store->upload(board, u.user, true, u.points, none, "");
        ASSERT_TRUE(out.success && out.changed) << u.user;
    }
    // Highest first: user 4, then the 500s in upload order 1, 3, 5, then 0, -7 and the minimum.
    const std::uint64_t expected[] = {4, 1, 3, 5, 7, 2, 6};
    const lobby::BoardDownload all =
        store->download(board, lobby::BoardRequest::Global, 1, 10, 0, {});
    EXPECT_EQ(all.total, 7);
    std::vector<lobby::BoardRow> rows = all.rows;
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].userId, expected[i]) << i;
        // Equal scores do not share a rank: the three 500s take 2, 3 and 4.
        EXPECT_EQ(rows[i].rank, static_cast<std::int32_t>(i + 1));
    }
    EXPECT_EQ(rows[0].score, 2147483647);
    EXPECT_EQ(rows[6].score, -2147483647 - 1);
    // The sequence began at 2097149, three short of 1 << 21, so seven uploads cannot fit below the
    // limit unless the board was renumbered.
    EXPECT_LT(number({"GET", key + ":s"}), 1 << 21);
    // A damaged score is never shown.
    raw->run({"ZADD", key, "1e300", "9"});
    // The planted score would sort to the top, so asking for rank 1 alone aims straight at it. An
    // empty answer is as good as the next valid row.
    rows = store->download(board, lobby::BoardRequest::Global, 1, 1, 0, {}).rows;
    EXPECT_TRUE(rows.empty() || rows[0].userId != 9);
}
}  // namespace

// Each score keeps its uploader's persona beside it; a score stored before personas were kept
// (no persona beside it) still shows, unnamed, as does one whose stored persona breaks the bound.
TEST_F(LobbyDirectoryRedisStore, ScoresKeepTheirUploadersPersonaAndOlderScoresStillLoad) {
    const std::uint64_t board = store->findBoard("AMBRELLE_RANKED_VERSUS");
    const std::string key = "ambrelle:B:AMBRELLE_RANKED_VERSUS";
    const std::int32_t none[] = {0};
    ASSERT_TRUE(store->upload(board, 1, true, 300, none, "Kaito").success);
    ASSERT_TRUE(store->upload(board, 2, true, 200, none, "Rin").success);
    ASSERT_TRUE(store->upload(board, 3, true, 100, none, "Mio").success);
    // A lower score kept, under a new name: the name follows the user.
    ASSERT_TRUE(store->upload(board, 2, false, 50, none, "Rin2").success);
    raw->run({"HDEL", key + ":p", "1"});  // as stored before personas were kept
    // One character above the bound, written directly because it stands for a stored entry, not an
    // upload.
    raw->run({"HSET", key + ":p", "3", std::string(lobby::kLobbyPersonaMax + 1, 'x')});
    const std::vector<lobby::BoardRow> rows =
        store->download(board, lobby::BoardRequest::Global, 1, 10, 0, {}).rows;
    // The row count comes first: a missing or overlong persona must cost the row its name, not its
    // place.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].userId, 1u);
    EXPECT_EQ(rows[0].persona, "");
    EXPECT_EQ(rows[1].persona, "Rin2");
    // The upload of 50 changed the name but left the better 200 standing.
    EXPECT_EQ(rows[1].score, 200);
    EXPECT_EQ(rows[2].userId, 3u);
    EXPECT_EQ(rows[2].persona, "");
}
