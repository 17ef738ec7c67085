/*
 * Takes the platform queries through start-up and shutdown in one test, since their answers depend
 * on that state, and then checks how a library folder is chosen. The order of calls in the first
 * test is its subject: the same thread question gets a different answer before, between and after
 * the two calls.
 */
#include "engine/core/app/platform_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/message_box.h"

namespace {
// The join comes before the return, so the new thread has finished writing the captured local by
// then.
bool isMainThreadElsewhere() {
    bool result = false;
    std::thread([&] { result = isMainThread(); }).join();
    return result;
}

TEST(PlatformInfo, AnswersAsAWindows10Host) {
    // The recorder stays set until the closing call with nullptr takes it out.
    platform::setMessageBoxRecorderForTesting([](const platform::MessageBoxRequest&) { return 1; });
    EXPECT_TRUE(isMainThreadElsewhere()) << "any thread is the main one before start-up";
    ASSERT_TRUE(platformStartup());
    EXPECT_FALSE(hasWindowsVersion(kWindows10OrGreaterUnknown)) << "10.0 has no service pack 1";
    EXPECT_TRUE(hasWindowsVersion(kWindows10));
    EXPECT_TRUE(hasWindowsVersion(kWindowsVista));
    EXPECT_TRUE(hasWindowsVersion(kWindowsXp));
    EXPECT_EQ(windowsVersionText(), sizeof(void*) == 8 ? u"Windows 10 64bit" : u"Windows 10 32bit");
    EXPECT_TRUE(isMainThread());
    EXPECT_FALSE(isMainThreadElsewhere());
    platformShutdown();
    EXPECT_TRUE(isMainThreadElsewhere()) << "and again after shutdown";
    EXPECT_FALSE(hasWindowsVersion(kWindowsXp));
    platform::setMessageBoxRecorderForTesting(nullptr);
}

TEST(PlatformInfo, LibraryFolderPrefersTheEnvironmentsFolder) {
    const char* root = std::getenv("AMBRELLE_TEST_TMP");
    const auto base =
        std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) /
        "nqlib";
    // The folder has to exist on disk for the prefix to win; "/nowhere/" and a null prefix both
    // fall back to the first argument's dll/x86.
    std::filesystem::create_directories(base / "extras/_bin/win32");
    const std::string prefix = base.string() + "/";
    EXPECT_EQ(libraryFolderFor("/opt/ambrelle", prefix.c_str()), prefix + "extras/_bin/win32");
    EXPECT_EQ(libraryFolderFor("/opt/ambrelle", "/nowhere/"), "/opt/ambrelle/dll/x86");
    EXPECT_EQ(libraryFolderFor("/opt/ambrelle", nullptr), "/opt/ambrelle/dll/x86");
}
}  // namespace
