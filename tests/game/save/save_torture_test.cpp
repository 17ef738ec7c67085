// A saving game killed again and again, each start finding what the last one left: every start
// must load a record at least as new as the last save that reported success, and never find
// nothing to load. Each session is a child process forked from the test (which runs no thread of
// its own then): it starts the Steam stand-in, loads, re-saves what it loaded (the same bytes),
// then saves new records, each twice (the same bytes again), reporting each step on a pipe. The
// parent kills it with SIGKILL: after a seeded number of cloud writes (the stand-in fails every
// later write and the child waits to be killed), at a seeded instant after its start, or a seeded
// instant after a seeded number of reported saves. The number of sessions is fixed; each ends in
// one kill.
#include "game/save/save_store.h"

#include "engine/core/cloud/cloud_save.h"
#include "platform/steam_api.h"
#include "platform/steam_remote_storage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace save_torture {
namespace steam = platform::steam;

constexpr int kSessions = 1000;  // one kill each
constexpr std::uint32_t kSeed = 75031;

// What the child reports, 12 bytes each (atomic on a pipe).
enum Report : std::uint32_t { kLoaded = 1, kSaved = 2, kCutOff = 3 };
struct Message {
    std::uint32_t kind = 0;
    std::uint32_t a = 0;  // loaded: the result code; saved: the version
    std::uint32_t b = 0;  // loaded: the version, or ~0 for a record that is not whole
};

// Many fields follow the version, so a record mixed from two saves is seen.
SaveRecord versionedRecord(std::uint32_t version) {
    SaveRecord record;
    record.gold = std::int32_t(version);
    record.playTime = std::uint64_t(version) * 7;
    for (std::size_t i = 0; i < record.bestTime.size(); ++i) record.bestTime[i] = version ^ i;
    record.volumes = {0.3f, 0.4f, 1.0f, 1.0f};
    return record;
}

void report(int fd, const Message& message) {
    ssize_t written = ::write(fd, &message, sizeof message);
    if (written != ssize_t(sizeof message)) _exit(3);
}

// How a session ends.
struct Plan {
    std::uint32_t firstVersion = 0;
    int writesBeforeCutOff = -1;  // -1: no cut-off, the kill comes at an instant
    int savesBeforeKill = -1;     // -1: the kill does not wait for the load
    int delayMicroseconds = 0;
};

Plan planSession(int session, std::mt19937& random) {
    Plan plan;
    plan.firstVersion = std::uint32_t(session + 1) * 1000u;
    int kind = int(random() % 100);
    // Every 25th session and the one after are cut off inside their first saves: two
    // interrupted sessions in a row.
    bool firstSaveOnly = session % 25 == 10 || session % 25 == 11;
    if (firstSaveOnly || kind < 60) {
        plan.writesBeforeCutOff = int(random() % (firstSaveOnly ? 3 : 20));
    } else if (kind < 75) {
        plan.delayMicroseconds = int(random() % 30000);
    } else {
        plan.savesBeforeKill = int(random() % 4);
        plan.delayMicroseconds = int(random() % 4000);
    }
    return plan;
}

// The child's whole life: never returns.
[[noreturn]] void runChildSession(const Plan& plan, int fd) {
    if (!steam::init()) _exit(4);
    savedata_steam::setCloudSaveSettings({});
    LSaveStore store;
    SaveRecord loaded;
    LLoadOutcome outcome = store.read(loaded);
    bool whole = loaded == versionedRecord(std::uint32_t(loaded.gold));
    report(fd, {kLoaded, std::uint32_t(outcome.code), whole ? std::uint32_t(loaded.gold) : ~0u});
    if (plan.writesBeforeCutOff >= 0) steam::failWritesAfterForTesting(plan.writesBeforeCutOff);
    auto save = [&store, fd](std::uint32_t v) {
        if (store.write(versionedRecord(v)) != 0) {
            report(fd, {kCutOff, 0, 0});
            for (;;) ::pause();  // as if the process had died at the failed write
        }
        report(fd, {kSaved, v, 0});
    };
    if (outcome.code == 0) save(std::uint32_t(loaded.gold));  // the same bytes again
    for (std::uint32_t i = 0;; ++i) save(plan.firstVersion + i / 2);
}

pid_t startSession(const Plan& plan, const int pipeFds[2]) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        runChildSession(plan, pipeFds[1]);
    }
    return pid;
}

// Reads one message; false at the end of the pipe.
bool readMessage(int fd, Message& message) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&message);
    while (got < sizeof message) {
        ssize_t n = ::read(fd, bytes + got, sizeof message - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += std::size_t(n);
    }
    return true;
}

// What the parent knows across sessions.
struct Ledger {
    std::uint32_t confirmed = 0;  // the newest version a save reported, 0 none yet
    bool anyLoad = false;
    int sessionsWithoutSave = 0;
    int interruptedPairs = 0;
};

void check(const Message& m, Ledger& ledger, bool& savedThisSession) {
    if (m.kind == kLoaded) {
        if (ledger.confirmed == 0 && !ledger.anyLoad) {
            EXPECT_TRUE(m.a == 0 || m.a == 2) << "first start: " << m.a;
        } else {
            EXPECT_EQ(m.a, 0u) << "a start found nothing to load and would make new data";
            EXPECT_NE(m.b, ~0u) << "a loaded record is not whole";
            EXPECT_GE(m.b, ledger.confirmed) << "a start loaded a record older than a save";
        }
        ledger.anyLoad = ledger.anyLoad || m.a == 0;
    } else if (m.kind == kSaved) {
        ledger.confirmed = std::max(ledger.confirmed, m.a);
        savedThisSession = true;
    }
}

// Runs one session to its kill; the messages it sent go through check().
void runSession(const Plan& plan, Ledger& ledger) {
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    pid_t child = startSession(plan, pipeFds);
    ::close(pipeFds[1]);
    ASSERT_GT(child, 0);
    bool saved = false;
    bool open = true;
    Message m;
    if (plan.writesBeforeCutOff >= 0) {
        // Until the child says its writes stopped (or it ended, which the wait below reports).
        while (open && (open = readMessage(pipeFds[0], m)) && m.kind != kCutOff) {
            check(m, ledger, saved);
        }
    } else if (plan.savesBeforeKill >= 0) {
        int saves = -1;  // the load counts as the start
        while (saves < plan.savesBeforeKill && (open = readMessage(pipeFds[0], m))) {
            check(m, ledger, saved);
            if (m.kind == kLoaded || m.kind == kSaved) ++saves;
        }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(plan.delayMicroseconds));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    while (open && (open = readMessage(pipeFds[0], m))) check(m, ledger, saved);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
    if (!saved) {
        if (++ledger.sessionsWithoutSave >= 2) ++ledger.interruptedPairs;
    } else {
        ledger.sessionsWithoutSave = 0;
    }
}

// The kills stop the process, not the machine, so what they test does not need the disk: the
// folder lives in a memory file system where the system has one (/dev/shm), where a flush costs
// nothing and the thousand sessions take about a minute.
class SaveTorture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::path memory = "/dev/shm";
        std::error_code error;
        if (std::filesystem::is_directory(memory, error)) {
            home_ = memory / ("ambrelle-save-torture-" + std::to_string(::getpid()));
        } else {
            const char* base = std::getenv("AMBRELLE_TEST_TMP");
            home_ = base && *base ? std::filesystem::path(base)
                                  : std::filesystem::temp_directory_path();
            home_ = home_ / "steam" / "SaveTorture";
        }
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    std::filesystem::path home_;
};
}  // namespace save_torture

using namespace save_torture;

TEST_F(SaveTorture, KilledSessionsNeverLoseASavedRecord) {
    std::mt19937 random(kSeed);
    Ledger ledger;
    for (int session = 0; session < kSessions; ++session) {
        SCOPED_TRACE(session);
        runSession(planSession(session, random), ledger);
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
    EXPECT_GT(ledger.confirmed, 0u);
    EXPECT_GE(ledger.interruptedPairs, 20) << "two interrupted sessions in a row";
}
