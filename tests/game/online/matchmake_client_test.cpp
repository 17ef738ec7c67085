// The matchmaking client's jobs over a lobby directory in the test process: job ids and the
// one-job rule, the worker's one posted job and the call context's states.
#include "game/online/lobby/call_context.h"
#include "support/matchmake_players.h"

#include <condition_variable>

namespace matchmake_client_test {
using namespace matchmake_test;

// Drives the matchmaking client through one cycle: a start call returns true with an id, the test
// waits for that job, and jobResult then gives 0 or a failure code. Log-out, connect and the like
// hand out no id, so the tests poll isBusy for them. Time comes from each player's own clock
// fields, which lets a test fix the ids and pass the call limit without waiting it out. The last
// two tests leave the fixture aside and take the worker thread and the call context alone.
class MatchmakeClientJobs : public MatchmakePlayers {};

// An id is the clock's reading, or the last id plus one when the clock has not moved on. With the
// clock held at 7,000,000 the second job gets 7,000,001; once it reads 9,000,000 the third gets
// exactly that.
TEST_F(MatchmakeClientJobs, IdsAreTheMicrosecondClockAndNeverRepeat) {
    LobbyPlayer& p = player(100);
    p.clockUs = 7'000'000;
    std::uint64_t first = 0;
    ASSERT_TRUE(p.client->createLobby(kGameMode, 4, u"A", {}, {}, false, first));
    EXPECT_EQ(first, 7'000'000u);
    ASSERT_TRUE(p.waitJob(first));
    std::uint64_t second = 0;
    // No lobby has this id, yet the start succeeds: a missing lobby shows only in the job's
    // result.
    ASSERT_TRUE(p.client->joinLobby(0x7777, second));
    EXPECT_EQ(second, first + 1);  // the same microsecond
    ASSERT_TRUE(p.waitJob(second));
    p.clockUs = 9'000'000;
    std::uint64_t third = 0;
    ASSERT_TRUE(p.client->joinLobby(0x7777, third));
    EXPECT_EQ(third, 9'000'000u);
    ASSERT_TRUE(p.waitJob(third));
}

TEST_F(MatchmakeClientJobs, SecondJobWhilePendingIsRefusedAndOldIdsAnswer) {
    LobbyPlayer& p = player(100);
    std::uint64_t pending = 0;
    ASSERT_TRUE(p.client->createLobby(kGameMode, 4, u"A", {}, {}, false, pending));
    const LobbyAttributes none{};
    using Start = std::function<bool(std::uint64_t&)>;
    const Start starts[] = {
        [&](std::uint64_t& id) {
            return p.client->createLobby(kGameMode, 4, u"B", none, {}, false, id);
        },
        [&](std::uint64_t& id) {
            return p.client->searchLobbies(kGameMode, none, none, false, false, id);
        },
        [&](std::uint64_t& id) { return p.client->joinLobby(0x7777, id); },
    };
    for (const Start& start : starts) {
        // A nonzero start value makes it visible that a refused start writes 0 over the caller's
        // id.
        std::uint64_t id = 99;
        EXPECT_FALSE(start(id));
        EXPECT_EQ(id, 0u);
    }
    EXPECT_FALSE(p.client->isJobDone(pending));
    EXPECT_FALSE(p.client->isJobDone(0));
    // While the job runs its result reads 1, so a caller must not take the value for success or
    // failure before isJobDone says so.
    EXPECT_EQ(p.client->jobResult(pending), 1);
    ASSERT_TRUE(p.waitJob(pending));
    EXPECT_TRUE(p.client->isJobDone(pending));
    EXPECT_EQ(p.client->jobResult(pending), 0);
    // An id that is not the latest job's counts as done, so polling a stale one comes to an end,
    // and its -1 cannot be mistaken for success.
    EXPECT_TRUE(p.client->isJobDone(pending - 5));  // another old id
    EXPECT_EQ(p.client->jobResult(pending - 5), -1);
}

TEST_F(MatchmakeClientJobs, JobsNeedALogIn) {
    LobbyPlayer& p = player(100);
    ASSERT_TRUE(p.client->logout());
    ASSERT_TRUE(pollUntil([&] { return !p.client->isBusy(); }));
    std::uint64_t id = 5;
    EXPECT_FALSE(p.client->createLobby(kGameMode, 4, u"A", {}, {}, false, id));
    EXPECT_EQ(id, 0u);
    EXPECT_FALSE(p.client->leaveLobbyAsOwner());
    ASSERT_TRUE(p.client->disconnect());
    ASSERT_TRUE(pollUntil([&] { return !p.client->isBusy(); }));
    EXPECT_FALSE(p.client->isConnected());
    EXPECT_FALSE(p.client->isServiceActive());
    // True here means only that the request was taken. Whether it worked is known from isLoggedIn
    // once the client is no longer busy.
    ASSERT_TRUE(p.client->login());
    ASSERT_TRUE(pollUntil([&] { return !p.client->isBusy(); }));
    EXPECT_FALSE(p.client->isLoggedIn());  // not connected
}

TEST_F(MatchmakeClientJobs, SearchReportsItsOwnSuccessAfterAFailedJoin) {
    LobbyPlayer& p = player(100);
    ASSERT_NE(player(101).host({}), 0u);
    // Failure codes have the top bit set and are negative as signed results; the cast lets them be
    // compared in hex.
    EXPECT_EQ(static_cast<std::uint32_t>(p.join(0x7777)), 0xF1000200u);  // no such lobby
    EXPECT_EQ(p.search(), 0);
    EXPECT_EQ(p.client->searchResults().size(), 1u);
    // A log-out forgets what was found.
    ASSERT_TRUE(p.client->logout());
    ASSERT_TRUE(pollUntil([&] { return !p.client->isBusy(); }));
    EXPECT_TRUE(p.client->searchResults().empty());
}

// Every call to a directory that stops answering ends after the call limit with the
// I/O-failure flag; each job then ends with its failure, a search with its own and no lobbies.
TEST_F(MatchmakeClientJobs, UnansweredJobsEndWithTheirFailures) {
    LobbyPlayer& p = player(100);
    const LobbyAttributes any{};
    using Start = std::function<bool(std::uint64_t&)>;
    // The top byte differs by kind of job: 0xF0 for create, 0xF1 for join, 0xF2 for search.
    const struct {
        Start start;
        std::uint32_t result;
    } cases[] = {
        {[&](std::uint64_t& id) {
             return p.client->createLobby(kGameMode, 4, u"A", any, {}, false, id);
         },
         0xF0000025u},
        {[&](std::uint64_t& id) {
             return p.client->searchLobbies(kGameMode, any, any, false, false, id);
         },
         0xF2000025u},
        {[&](std::uint64_t& id) { return p.client->joinLobby(0x7777, id); }, 0xF1000525u},
    };
    directory.setHeldForTesting(true);
    for (const auto& c : cases) {
        std::uint64_t job = 0;
        ASSERT_TRUE(c.start(job));
        // Running callbacks before the limit must leave the job pending, which ties its end to the
        // clock step below.
        p.runCallbacks();
        EXPECT_FALSE(p.client->isJobDone(job));
        p.clockMs += lobby::kCallLimitMs + 1;
        ASSERT_TRUE(p.waitJob(job));
        EXPECT_EQ(static_cast<std::uint32_t>(p.client->jobResult(job)), c.result);
    }
    EXPECT_TRUE(p.client->searchResults().empty());
    directory.setHeldForTesting(false);
}

TEST_F(MatchmakeClientJobs, ConnectingReachesTheDirectoryOnTheWorker) {
    LobbyPlayer& p = player(100);
    std::mutex lock;
    std::vector<std::thread::id> callers;
    MatchmakeServices services = p.services();
    // Wraps the lookup to record which thread makes it. The worker writes the list and the test
    // reads it, hence the lock.
    services.lobbies = [&] {
        std::lock_guard guard(lock);
        callers.push_back(std::this_thread::get_id());
        return p.lobbies;
    };
    MatchmakeClient client(services);
    ASSERT_TRUE(client.start());
    ASSERT_TRUE(client.connect());
    ASSERT_TRUE(pollUntil([&] { return !client.isBusy(); }));
    EXPECT_TRUE(client.isConnected());
    EXPECT_TRUE(client.isServiceActive());
    std::lock_guard guard(lock);
    ASSERT_EQ(callers.size(), 1u);
    EXPECT_NE(callers[0], std::this_thread::get_id());
}

TEST(MatchmakeClientWorker, APostWhileAJobIsPostedIsRefused) {
    std::mutex lock;
    std::condition_variable changed;
    bool running = false;
    bool release = false;
    std::vector<int> ran;
    // The job blocks until released, keeping the worker occupied while the test tries to post. The
    // wait gives up the lock, so the test can take it to set the flag; release then stays true and
    // job 4 runs straight through.
    RNet::NgsThread worker([&](int job) {
        std::unique_lock guard(lock);
        ran.push_back(job);
        running = true;
        changed.notify_all();
        changed.wait(guard, [&] { return release; });
    });
    ASSERT_TRUE(worker.start());
    EXPECT_FALSE(worker.post(0));
    ASSERT_TRUE(worker.post(3));
    {
        std::unique_lock guard(lock);
        // Waiting for the job to start makes sure the refusal below is for a job being run, not
        // just one waiting to be picked up.
        changed.wait(guard, [&] { return running; });
    }
    EXPECT_TRUE(worker.holdsJob());
    EXPECT_FALSE(worker.post(4));
    {
        std::lock_guard guard(lock);
        release = true;
        changed.notify_all();
    }
    worker.waitIdle();
    EXPECT_FALSE(worker.holdsJob());
    EXPECT_TRUE(worker.post(4));
    worker.waitIdle();
    worker.stop();
    EXPECT_FALSE(worker.post(1));
    // The refused 4 was dropped, not queued, or it would appear twice.
    EXPECT_EQ(ran, (std::vector<int>{3, 4}));
}

// A cancel outlasts the finish after it: finish(true) still leaves kCancelled. Each round begins
// from the end state of the one before, with no reset between.
TEST(MatchmakeClientCallContext, StartsDoneAndMovesThroughItsStates) {
    CallContext context;
    EXPECT_EQ(context.state(), CallContext::kDone);
    EXPECT_EQ(context.timeoutMs(), -1);
    const struct {
        bool cancel;
        bool succeeded;
        CallContext::State state;
    } cases[] = {{false, true, CallContext::kDone},
                 {false, false, CallContext::kFailed},
                 {true, true, CallContext::kCancelled}};
    for (const auto& c : cases) {
        context.begin(5000);
        EXPECT_EQ(context.state(), CallContext::kRunning);
        if (c.cancel) context.cancel();
        context.finish(c.succeeded);
        EXPECT_EQ(context.state(), c.state);
    }
    context.reset();
    EXPECT_EQ(context.state(), CallContext::kIdle);
}
}  // namespace matchmake_client_test
