// Profiles: which one a process claims, and two copies of the program started together, each
// saving into the folder of the profile it holds and never into the other's.
#include "platform/profile.h"

#include "platform/steam_api.h"
#include "platform/steam_remote_storage.h"
#include "support/test_child.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace profile_test {
namespace fs = std::filesystem;

constexpr int kReportFd = 3;   // the child's index goes out here
constexpr int kReleaseFd = 4;  // the child holds its profile until this closes

fs::path testHome(const char* name) {
    const char* base = std::getenv("AMBRELLE_TEST_TMP");
    fs::path home = (base && *base ? fs::path(base) : fs::temp_directory_path()) / "profile" / name;
    fs::remove_all(home);
    fs::create_directories(home);
    return home;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Another process's hold on a profile: flock locks belong to one open file, so a second open of
// the lock file in this process conflicts as another process would.
class ForeignHold {
public:
    explicit ForeignHold(const fs::path& folder) {
        fs::create_directories(folder);
        fd_ = ::open((folder / "profile.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~ForeignHold() { ::close(fd_); }

private:
    int fd_ = -1;
};

class Profiles : public ::testing::Test {
protected:
    void TearDown() override { ::unsetenv("AMBRELLE_PROFILE"); }
};
}  // namespace profile_test

using namespace profile_test;

TEST_F(Profiles, ClaimTakesTheNamedOrTheFirstFreeProfile) {
    struct Case {
        const char* name;
        const char* named;  // AMBRELLE_PROFILE, or null
        int heldElsewhere;  // a profile another process holds, or -1
        int expected;       // the index claimed, or -1 for none
    };
    const Case cases[] = {
        {"first free", nullptr, -1, 0},
        {"first held elsewhere", nullptr, 0, 1},
        {"named", "3", -1, 3},
        {"named and held elsewhere", "2", 2, -1},
        {"named beyond the last", "16", -1, -1},
        {"named by no number", "two", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path home = testHome(c.name);
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        if (c.named) {
            ::setenv("AMBRELLE_PROFILE", c.named, 1);
        } else {
            ::unsetenv("AMBRELLE_PROFILE");
        }
        fs::path data = home / "ambrelle";
        std::optional<ForeignHold> other;
        if (c.heldElsewhere >= 0) {
            other.emplace(
                c.heldElsewhere == 0 ? data : data / ("profile" + std::to_string(c.heldElsewhere)));
        }
        std::optional<platform::Profile> claimed = platform::claimProfile();
        if (c.expected < 0) {
            EXPECT_FALSE(claimed);
            continue;
        }
        ASSERT_TRUE(claimed);
        EXPECT_EQ(claimed->index, c.expected);
        EXPECT_EQ(claimed->folder,
                  c.expected == 0 ? data : data / ("profile" + std::to_string(c.expected)));
        EXPECT_EQ(platform::currentProfile()->folder, claimed->folder);
        EXPECT_EQ(platform::claimProfile()->index, c.expected) << "claimed again: the same";
    }
}

// One copy of the program's start: claim a profile, start the Steam services over it, save, say
// which profile it took, and hold it until released.
TEST(ProfileChild, DISABLED_SavesAndHolds) {
    std::optional<platform::Profile> profile = platform::claimProfile();
    ASSERT_TRUE(profile);
    ASSERT_TRUE(platform::steam::init());
    std::string mine = std::to_string(::getpid());
    ASSERT_TRUE(platform::steam::remoteStorage()->fileWrite("vosk00/data.sav", mine.data(),
                                                            std::int32_t(mine.size())));
    int index = profile->index;
    ASSERT_EQ(::write(kReportFd, &index, sizeof index), ssize_t(sizeof index));
    char byte;
    while (::read(kReleaseFd, &byte, 1) > 0) {
    }
    platform::steam::shutdown();
}

TEST_F(Profiles, TwoCopiesStartedTogetherTakeTwoProfiles) {
    fs::path home = testHome("two copies");
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    ::unsetenv("AMBRELLE_PROFILE");
    struct Copy : HeldChild {
        int index = -1;
    };
    Copy copies[2];
    for (Copy& copy : copies) {
        static_cast<HeldChild&>(copy) =
            spawnHeldChild("ProfileChild.DISABLED_SavesAndHolds", {}, kReportFd, kReleaseFd);
        ASSERT_GT(copy.pid, 0);
    }
    std::set<int> indexes;
    for (Copy& copy : copies) {
        EXPECT_EQ(::read(copy.report, &copy.index, sizeof copy.index), ssize_t(sizeof copy.index));
        indexes.insert(copy.index);
    }
    // Both hold their profiles now: each saved into its own folder only.
    EXPECT_EQ(indexes, (std::set<int>{0, 1}));
    fs::path data = home / "ambrelle";
    for (const Copy& copy : copies) {
        fs::path folder = copy.index == 0 ? data : data / "profile1";
        EXPECT_EQ(fileText(folder / "cloud/vosk00/data.sav"), std::to_string(copy.pid));
    }
    for (Copy& copy : copies) {
        const int status = releaseHeldChild(copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}
