// The names on the ranking screen's rows with the directory's boards: every row names its player,
// the other players too, and a player who signed off keeps the name it uploaded with. Two players
// upload to a lobby directory served on 127.0.0.1 (its boards in memory, or on a redis-server of
// the test's own): the game's player through the leaderboard client over the Steam stand-in, the
// other through a directory client of its own, as another program's would.
#include "game/online/lobby/steam_leaderboards.h"

#include "platform/lobby_redis_store.h"
#include "platform/steam_callbacks.h"

#include "support/lobby_directory_fixture.h"
#include "support/redis_server.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace ranking_names_test {
using lobby_test::Player;
using lobby_test::RedisServer;
namespace lobby = platform::lobby;
namespace lb = steam_leaderboard;

constexpr std::uint64_t kRinId = 0x1100101;    // the game's player
constexpr std::uint64_t kKaitoId = 0x1100102;  // the other program's
constexpr std::uint64_t kMioId = 0x1100103;    // signs on after Kaito left

class RankingNames : public SteamStandInTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        lobby::Directory::Options options;
        if (GetParam()) {
            redis_ = RedisServer::start();
            ASSERT_TRUE(redis_);
            options.store = lobby::RedisLobbyStore::connect({redis_->endpoint()});
            ASSERT_TRUE(options.store);
        }
        directory_ = std::make_unique<lobby::Directory>(options);
        server_ = lobby::DirectoryServer::start(*directory_, {lobby::kLoopback, 0});
        ASSERT_TRUE(server_);
        ::setenv("AMBRELLE_LOBBY", ("127.0.0.1:" + std::to_string(server_->port())).c_str(), 1);
        SteamStandInTest::SetUp();
        platform::steam::setUserForTesting(kRinId, "Rin");
    }
    void TearDown() override {
        lb::stopLeaderboards();
        SteamStandInTest::TearDown();
        ::unsetenv("AMBRELLE_LOBBY");
        if (server_) server_->stop();
    }

    // Runs the stand-in's callbacks until `done`.
    template <class Done>
    static bool settle(const Done& done) {
        return Player::waitUntil([&] {
            platform::steam::runCallbacks();
            return done();
        });
    }

    // The game's player's rows of the world top, as the ranking screen reads them.
    std::vector<std::u16string> gameRowNames() {
        std::vector<std::u16string> names;
        EXPECT_TRUE(lb::downloadEntries(0, 1, 11));
        EXPECT_TRUE(settle([] { return lb::isDownloadDone(); }));
        for (int row = 0; row < lb::getDownloadedCount(); ++row)
            names.push_back(lb::getEntryName(row));
        return names;
    }

    // A directory client of its own signs on, uploads (when score is given) and reads the board.
    static std::unique_ptr<Player> otherPlayer(std::uint64_t id, const char* persona,
                                               std::uint16_t port) {
        auto p = std::make_unique<Player>();
        lobby::LobbyClient::Options o = p->options(id);
        o.persona = persona;
        p->client = lobby::LobbyClient::overTcp("127.0.0.1", port, o);
        return p;
    }
    static std::uint64_t findBoard(Player& p) {
        auto found = p.waitForCall<platform::steam::LeaderboardFindResult>(
            p.client->findLeaderboard(lb::kLeaderboardNameTable[0]));
        return found ? found->board : 0;
    }
    // The names the player's client gives the rows of its own download of the world top.
    static std::vector<std::string> clientRowNames(Player& p, std::uint64_t board) {
        std::vector<std::string> names;
        auto got = p.waitForCall<platform::steam::LeaderboardScoresDownloaded>(
            p.client->downloadEntries(board, platform::steam::EntriesRequest::Global, 1, 11));
        if (!got || got->ioFailure) return names;
        for (std::int32_t row = 0; row < got->entryCount; ++row) {
            platform::steam::LeaderboardEntry entry{};
            if (p.client->getDownloadedEntry(got->entries, row, entry, {}))
                names.push_back(p.client->getUserPersonaName(entry.userId));
        }
        return names;
    }

    std::unique_ptr<RedisServer> redis_;
    std::unique_ptr<lobby::Directory> directory_;
    std::unique_ptr<lobby::DirectoryServer> server_;
};

TEST_P(RankingNames, EveryRowNamesItsPlayerAndOneSignedOffKeepsItsName) {
    auto kaito = otherPlayer(kKaitoId, "Kaito", server_->port());
    ASSERT_TRUE(kaito->client);
    const std::uint64_t board = findBoard(*kaito);
    ASSERT_NE(board, 0u);
    const std::int32_t kaitoDetail[] = {3};
    auto up =
        kaito->waitForCall<platform::steam::LeaderboardScoreUploaded>(kaito->client->uploadScore(
            board, platform::steam::UploadMethod::ForceUpdate, 300, kaitoDetail));
    ASSERT_TRUE(up && up->success);

    ASSERT_TRUE(lb::startLeaderboards(lb::kLeaderboardNameTable[0]));
    ASSERT_TRUE(settle([] { return lb::getLeaderboardState() == 1; }));
    const std::int32_t rinDetail = 2;
    ASSERT_TRUE(lb::uploadScore(200, &rinDetail));
    ASSERT_TRUE(settle([] { return lb::isUploadDone(); }));

    // Each reads both names: Kaito ranks first with 300, Rin second with 200.
    const std::vector<std::u16string> both = {u"Kaito", u"Rin"};
    EXPECT_EQ(gameRowNames(), both) << "the game's player";
    EXPECT_EQ(clientRowNames(*kaito, board), (std::vector<std::string>{"Kaito", "Rin"}))
        << "the other player";

    // Kaito signs off; the game's player, and a player who never saw Kaito signed on, still
    // read its name beside its score.
    kaito->client->signOff();
    kaito.reset();
    ASSERT_TRUE(Player::waitUntil([&] { return directory_->sessionCount() == 1; }));
    EXPECT_EQ(gameRowNames(), both) << "the game's player, Kaito signed off";
    auto mio = otherPlayer(kMioId, "Mio", server_->port());
    ASSERT_TRUE(mio->client);
    EXPECT_EQ(mio->client->getFriendPersonaName(kKaitoId), "");
    EXPECT_EQ(clientRowNames(*mio, findBoard(*mio)), (std::vector<std::string>{"Kaito", "Rin"}))
        << "a player signed on after Kaito left";
}

INSTANTIATE_TEST_SUITE_P(Stores, RankingNames, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Redis" : "Memory";
                         });
}  // namespace ranking_names_test
