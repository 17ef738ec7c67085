/*
 * Checks how a program start ends: which exit code comes back and which message boxes were shown,
 * with what caption, text and icon. The fixture swaps the message box for a recorder and, where a
 * test asks for it, the host description, the required library or the Steam result for a chosen
 * one. A test sets its conditions first, then calls programEntry, which blocks until the run is
 * over, and then reads the recorded boxes. TearDown takes the replacements out again and checks
 * that the platform was shut down.
 */
#include "app/program_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "engine/core/app/platform_info.h"
#include "platform/host_info.h"
#include "platform/message_box.h"
#include "platform/steam_api.h"
#include "platform/utf8.h"
#include "window_manager_probe.h"

namespace {
using platform::MessageBoxIcon;
using platform::MessageBoxRequest;

// Runs the program entry with a faked platform and records its message boxes.
class ProgramEntry : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LANG", "en_US.UTF-8", 1);
        // LC_ALL and LC_MESSAGES outrank LANG in the POSIX locale lookup, so a value inherited
        // from the shell could override the language a test picks.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        host_ = platform::hostInfo();
        // The recorder captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        platform::setMessageBoxRecorderForTesting([this](const MessageBoxRequest& request) {
            boxes_.push_back(request);
            return 1;
        });
    }
    void TearDown() override {
        platform::setMessageBoxRecorderForTesting(nullptr);
        platform::setHostInfoForTesting(nullptr);
        platform::steam::setInitFailsForTesting(false);
        setRequiredLibraryForTesting(nullptr);
        unsetenv("MESA_GL_VERSION_OVERRIDE");
        EXPECT_FALSE(isPlatformStarted()) << "every road out shuts the platform down";
    }
    // Change host_ before calling this; it starts as a copy of the real host, so a test sets just
    // the fields it cares about.
    void fakeHost() { platform::setHostInfoForTesting(&host_); }
    static bool hasDisplay() { return std::getenv("DISPLAY") != nullptr; }

    platform::HostInfo host_;
    std::vector<MessageBoxRequest> boxes_;
};

TEST_F(ProgramEntry, MissingLibraryEndsWithMinusOne) {
    setRequiredLibraryForTesting("libambrelle-missing.so.9");
    EXPECT_EQ(programEntry(), kExitPlatformFailed);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, u"エラー : Ambrelle");
    EXPECT_EQ(
        boxes_[0].text,
        u"NQLIBの初期化に失敗しました。\n必要なDLLファイルが見つかりません。\n\nDLLファイル名："
        u"libambrelle-missing.so.9\n\n※このダイアログの内容はCtrl+Cでコピーできます。\n\n");
    EXPECT_EQ(boxes_[0].icon, MessageBoxIcon::Error);
}

TEST_F(ProgramEntry, HostOlderThanXpEndsWithMinusOne) {
    // Windows XP is version 5.1, so 5.0 falls just below the limit. The bitness is fixed too
    // because the expected text ends in "32bit".
    host_.version = {5, 0, 0};
    host_.bitness = platform::HostBitness::Bits32;
    fakeHost();
    EXPECT_EQ(programEntry(), kExitPlatformFailed);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, u"エラー : Ambrelle");
    EXPECT_EQ(
        boxes_[0].text,
        u"初期化に失敗しました。\nWindows XP以降で実行してください。\n\nこのWindowsのバージョン: "
        u"Windows Unknown ver. 32bit\n");
}

TEST_F(ProgramEntry, SteamFailureShowsItsTextInTheUsersLanguage) {
    const struct {
        const char* lang;
        std::u16string caption;
        std::u16string text;
    } cases[] = {
        {"en_US.UTF-8", u"Initialization Error\n",
         u"It is not able to initialize the SteamAPI.\nThe game can not be continued."},
        {"ja_JP.UTF-8", u"初期化エラー\n",
         u"SteamAPIが初期化できませんでした。\nゲームが起動できません。"},
    };
    // Both passes run in one process, so the second also shows that the entry can start again
    // after a failed start and picks its language anew. Clearing boxes_ keeps the expected count
    // at one per pass.
    for (const auto& c : cases) {
        boxes_.clear();
        setenv("LANG", c.lang, 1);
        platform::steam::setInitFailsForTesting(true);
        EXPECT_EQ(programEntry(), kExitStartupFailed) << c.lang;
        ASSERT_EQ(boxes_.size(), 1u) << c.lang;
        EXPECT_EQ(boxes_[0].caption, c.caption);
        EXPECT_EQ(boxes_[0].text, c.text);
        EXPECT_EQ(boxes_[0].buttons, std::vector<std::u16string>{u"OK"});
    }
}

TEST_F(ProgramEntry, MissingSse2OnlyWarns) {
    host_.cpu.sse2 = false;
    fakeHost();
    platform::steam::setInitFailsForTesting(true);  // ends the run right after the checks
    EXPECT_EQ(programEntry(), kExitStartupFailed);
    // The second box, from Steam, proves that the run went on past the warning.
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].caption, u"警告: Ambrelle");
    EXPECT_EQ(
        boxes_[0].text,
        u"このPCは、SSE2命令に対応していません。\n一部の機能が使用できない場合があります。\n");
    EXPECT_EQ(boxes_[0].icon, MessageBoxIcon::Information);
    EXPECT_EQ(boxes_[1].caption, u"Initialization Error\n");
}

// The GL driver keeps its version override for the life of the process: run in a fresh one.
TEST_F(ProgramEntry, OldOpenGlAndNoAudioDevice) {
    if (!hasDisplay()) GTEST_SKIP() << "needs a display";
    // The threadsafe style starts the test binary again for the child instead of only forking, so
    // SetUp runs there too and no earlier test has touched its GL driver.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "ambrelle-none", 1);
            setenv("MESA_GL_VERSION_OVERRIDE", "1.4", 1);
            const int status = programEntry();
            for (const MessageBoxRequest& box : boxes_) {
                // The child's boxes_ never reaches the parent, so each box goes to stderr as one
                // line for the pattern below. The order counts: the audio warning lets the run
                // continue, the graphics error ends it.
                std::fprintf(stderr, "%s: %s (%s)\n", box.icon == MessageBoxIcon::Error ? "E" : "W",
                             platform::toUtf8(box.text).c_str(),
                             platform::toUtf8(box.caption).c_str());
            }
            std::exit(status);
        },
        ::testing::ExitedWithCode(kExitStartupFailed),
        "W: \\[Audio Warning\\]: The initialization is failed <Requred: an audio output device> "
        "\\(Ambrelle\\)\n"
        "E: \\[Graphic Error\\]: The version of the OpenGL is 1.4 <Requred: 1.5 upper> "
        "\\(Ambrelle\\)\n");
}

TEST_F(ProgramEntry, WindowOpensAt1280x720AndClosingEndsWithZero) {
    if (!hasDisplay()) GTEST_SKIP() << "needs a display";
    // This must run on its own thread and start first, since programEntry returns only once the
    // window is closed. A deferred launch would wait for get() and never close it.
    auto windowManager = std::async(std::launch::async, closeLikeAWindowManager, "Ambrelle");
    const int status = programEntry();
    const WindowSeen seen = windowManager.get();
    ASSERT_TRUE(seen.found) << "no window titled Ambrelle";
    EXPECT_EQ(seen.width, 1280);
    EXPECT_EQ(seen.height, 720);
    EXPECT_EQ(status, kExitOk);
    EXPECT_TRUE(boxes_.empty());
}
}  // namespace
