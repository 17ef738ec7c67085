// Two copies of the game started at once on one machine, each a process of its own over one
// user data folder: each claims a profile, starts the Steam stand-in over it and reaches the
// lobby directory the way the game does (nothing named: 127.0.0.1, else an embedded one).
#include "platform/profile.h"
#include "platform/steam_api.h"
#include "platform/steam_identity.h"
#include "platform/steam_matchmaking.h"
#include "support/lobby_directory_fixture.h"
#include "support/test_child.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {
namespace steam = platform::steam;
constexpr int kCopyReportFd = 3;   // the child's profile, user id and whether it serves go out here
constexpr int kCopyReleaseFd = 4;  // the child stays signed on until this closes

// A fresh folder of this name below the tests' temporary folder.
std::filesystem::path freshFolder(const char* name) {
    // An empty variable counts as unset. What an earlier run left is removed, so old profiles or
    // identities cannot count as new ones.
    const char* base = std::getenv("AMBRELLE_TEST_TMP");
    const std::filesystem::path folder =
        (base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Goes through a pipe as raw bytes, so it must stay free of strings and pointers. The start value
// of -1 keeps a copy that never reported from passing for profile 0.
struct Report {
    std::int32_t profile = -1;
    std::uint64_t userId = 0;
    std::uint8_t signedOn = 0;
    std::uint8_t serves = 0;
};

// One copy of the game's start.
TEST(LobbyDirectoryCopies, DISABLED_CopyOfTheGame) {
    // GoogleTest skips a test named DISABLED_ in a plain run. This body is for the children
    // spawned by the next test, where the port variable and both descriptors are set up.
    auto profile = platform::claimProfile();
    ASSERT_TRUE(profile);
    ASSERT_TRUE(steam::init());
    // Must come before matchmaking() is first asked, so that the copies meet on the test's own
    // port.
    steam::setMatchmakingDefaultPortForTesting(
        static_cast<std::uint16_t>(std::atoi(std::getenv("AMBRELLE_TEST_LOBBY_PORT"))));
    Report report;
    report.profile = profile->index;
    report.userId = steam::user()->steamId();
    const auto client = steam::matchmaking();
    // A client alone is not enough: it has to be signed on under the identity of this copy's
    // profile.
    report.signedOn = client && client->userId() == report.userId;
    report.serves = steam::servesEmbeddedDirectory();
    ASSERT_EQ(::write(kCopyReportFd, &report, sizeof report), ssize_t(sizeof report));
    char byte;
    // Blocks until the parent closes its end and read returns 0. Until then a copy that serves
    // keeps its directory up for the other.
    while (::read(kCopyReleaseFd, &byte, 1) > 0) {
    }
    steam::shutdown();
}

TEST(LobbyDirectoryCopies, TwoCopiesStartedAtOnceAreTwoUsersOfOneEmbeddedDirectory) {
    const std::filesystem::path home = freshFolder("lobby_copies");
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    ::unsetenv("AMBRELLE_PROFILE");
    ::unsetenv("AMBRELLE_LOBBY");
    // One port for both children, so that they compete to serve it.
    const std::vector<std::string> environment = {"AMBRELLE_TEST_LOBBY_PORT=" +
                                                  std::to_string(lobby_test::freePort())};
    struct Copy : HeldChild {
        Report got;
    };
    Copy copies[2];
    // Both are spawned before either report is read; waiting in between would start them one after
    // the other.
    for (Copy& copy : copies) {
        // Assigns only the HeldChild part and leaves `got` alone.
        static_cast<HeldChild&>(copy) =
            spawnHeldChild("LobbyDirectoryCopies.DISABLED_CopyOfTheGame", environment,
                           kCopyReportFd, kCopyReleaseFd);
        ASSERT_GT(copy.pid, 0);
    }
    std::set<int> profiles;
    std::set<std::uint64_t> users;
    int serving = 0;
    for (Copy& copy : copies) {
        // Waits until the copy has reported. One that ended early gives a short read, which fails
        // here.
        EXPECT_EQ(::read(copy.report, &copy.got, sizeof copy.got), ssize_t(sizeof copy.got));
        profiles.insert(copy.got.profile);
        users.insert(copy.got.userId);
        serving += copy.got.serves;
        EXPECT_TRUE(copy.got.signedOn);
        EXPECT_NE(copy.got.userId, 0u);
    }
    // A profile claimed twice would leave a single element in the set.
    EXPECT_EQ(profiles, (std::set<int>{0, 1}));
    EXPECT_EQ(users.size(), 2u);
    EXPECT_EQ(serving, 1);
    // Neither copy is released before both have reported, since the one that serves has to outlast
    // the other's sign-on.
    for (Copy& copy : copies) {
        const int status = releaseHeldChild(copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}
TEST(LobbyDirectoryCopies, IdentityStaysWithItsProfileAndADamagedOneIsSetAside) {
    namespace detail = platform::steam::detail;
    const std::filesystem::path root = freshFolder("lobby_identity");
    // The folder is empty, so this load makes the identity, and the next one has to read the same
    // back.
    const detail::Identity first = detail::loadIdentity(root);
    EXPECT_NE(first.userId, 0u);
    char digits[8];
    // The name ends in the low 16 bits of the id as four hex digits: an id ending in 0x00af gives
    // "Player-00AF".
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(first.userId & 0xffff));
    EXPECT_EQ(first.persona, std::string("Player-") + digits);
    const detail::Identity again = detail::loadIdentity(root);
    EXPECT_EQ(again.userId, first.userId);
    EXPECT_EQ(again.persona, first.persona);
    std::string bytes = detail::encodeIdentity(first);
    // One byte short, one byte too long, eight bytes from offset 8 set to zero, and the first few
    // characters alone. The third has the right length, so checking the size is not enough.
    const std::string damaged[] = {bytes.substr(0, bytes.size() - 1), bytes + "x",
                                   bytes.substr(0, 8) + std::string(8, '\0') + bytes.substr(16),
                                   "AMID"};
    for (const std::string& d : damaged) EXPECT_FALSE(detail::decodeIdentity(d));
    {
        std::ofstream out(root / "identity", std::ios::binary | std::ios::trunc);
        out << damaged[0];
    }
    const detail::Identity fresh = detail::loadIdentity(root);
    EXPECT_NE(fresh.userId, 0u);
    EXPECT_TRUE(std::filesystem::exists(root / "identity.damaged"));
    // The replacement was saved as well, so a further load does not make yet another user.
    EXPECT_EQ(detail::loadIdentity(root).userId, fresh.userId);
}
}  // namespace
