/*
 * Plays a short generated movie as a sub-mode of the running application and checks what happens
 * to the music, the screen cover and the sub-mode stack. Each movieFrame() moves a hand-driven
 * clock and then draws one frame, so playback doesn't depend on real time. The sound and screen
 * services record the calls they get while the sound still does its normal work. The cases cover a
 * movie played to its end, a row without a file, and a dialog pushed on top.
 */
#include <gtest/gtest.h>

#include "engine/movie/movie_clock.h"
#include "engine/movie/movie_state.h"
#include "game/app/game_sound_service.h"
#include "game/app/movie_glue.h"
#include "game/app/sub_mode_play_movie.h"
#include "game_app_fixture.h"
#include "tools/content/movie_writer.h"

namespace game_app_test {
namespace {

// Kept outside the fixture because the clock hook is a lambda without captures, which can't reach
// a member.
std::uint32_t g_movieMs = 0;

// The game's sound, recording the music calls it is given.
class MusicSound : public LGameSoundService {
public:
    void playBgm(int id) override {
        LGameSoundService::playBgm(id);
        // Counts only calls made through the service. The tests start their own music with the
        // qualified base call, which skips this override, so a count of 1 means the movie code
        // restarted the music.
        ++starts;
    }
    void stopBgm(int fadeMs) override {
        LGameSoundService::stopBgm(fadeMs);
        stopFadeMs = fadeMs;
    }
    int starts = 0;
    // Stays at -1 until stopBgm is called, which tells "never stopped" from "stopped with a fade
    // of 0".
    int stopFadeMs = -1;
};

class CoverScreens : public QuietScreens {
public:
    void fadeOut(int display, const std::array<float, 4>& colour, int frames) override {
        covered.push_back({display, frames});
        black = colour == std::array<float, 4>{0, 0, 0, 1};
    }
    std::vector<std::pair<int, int>> covered;
    bool black = false;
};

// Finishes when told to.
class Dialog : public LSubMode {
public:
    int update() override { return done ? 1 : 0; }
    bool done = false;
};

// The opening movie's row holds a one-second movie without sound; the movie clock moves 17 ms
// a drawn frame.
class MovieSubModeTest : public GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        if (IsSkipped()) return;
        WebmMovieSpec spec;
        spec.width = 48;
        spec.height = 32;
        spec.frameRate = 30;
        // Thirty frames at 30 a second give the one-second movie; at 17 ms a drawn frame it lasts
        // about 59 frames.
        spec.frames = encodeTestVideo(MovieVideoCodec::Vp8, 48, 32, 30, 30);
        writeData("/spec_win/movie/vosk_op.webm", writeWebm(spec));
        LAppServices services;
        services.sound = &sound_;
        services.screens = &screens_;
        app_->setServices(services);
        g_movieMs = 0;
        setMovieClockForTesting([] { return g_movieMs; });
    }
    void TearDown() override {
        // The hook is global, so it is cleared here lest later tests run on a clock that stands
        // still.
        setMovieClockForTesting(nullptr);
        GameAppTest::TearDown();
    }
    void movieFrame() {
        g_movieMs += 17;
        frame(1.0);
    }

    MusicSound sound_;
    CoverScreens screens_;
};

TEST_F(MovieSubModeTest, PlaysFullScreenThenRestoresTheMusicUnderBlack) {
    start();
    sound_.LGameSoundService::playBgm(5);
    ASSERT_TRUE(app_->openMovieSubMode(1, 0, true));
    movieFrame();
    EXPECT_EQ(sound_.stopFadeMs, 0) << "the music stops without a fade";
    EXPECT_EQ(sound_.currentBgmId(), 0);
    ASSERT_NE(movieState(), nullptr);
    EXPECT_TRUE(sound_.isMoviePlaying());
    EXPECT_TRUE(sound_.isFullScreenMovie());
    int frames = 0;
    while (movieState()) {
        movieFrame();
        ASSERT_EQ(app_->subModeCount(), 1);
        // Stops a movie that never ends from hanging the test: 200 frames are 3.4 seconds of movie
        // time, well over its length.
        ASSERT_LT(++frames, 200);
    }
    EXPECT_FALSE(sound_.isFullScreenMovie());
    // The movie's state goes first; the sub-mode needs one more step to close and bring the music
    // back.
    movieFrame();
    EXPECT_EQ(app_->subModeCount(), 0);
    EXPECT_EQ(sound_.currentBgmId(), 5);
    EXPECT_EQ(sound_.starts, 1);
    ASSERT_EQ(screens_.covered.size(), 1u);
    EXPECT_EQ(screens_.covered[0], std::make_pair(4, 0));
    EXPECT_TRUE(screens_.black);
}

TEST_F(MovieSubModeTest, RowWithoutAFileClosesAtOnceLeavingTheMusic) {
    start();
    sound_.LGameSoundService::playBgm(5);
    ASSERT_TRUE(app_->openMovieSubMode(13, 0, true));
    movieFrame();
    EXPECT_EQ(app_->subModeCount(), 0);
    EXPECT_EQ(sound_.stopFadeMs, -1);
    EXPECT_EQ(sound_.starts, 0);
    EXPECT_EQ(movieState(), nullptr);
}

// A dialog pushed over the movie ends it; once the dialog closes the movie's sub-mode ends at
// its next step.
TEST_F(MovieSubModeTest, ADialogOverTheMovieEndsIt) {
    start();
    ASSERT_TRUE(app_->openMovieSubMode(1, 0, false));
    movieFrame();
    movieFrame();
    ASSERT_TRUE(sound_.isMoviePlaying());
    auto dialog = std::make_unique<Dialog>();
    Dialog* open = dialog.get();
    ASSERT_TRUE(app_->pushSubMode(std::move(dialog)));
    EXPECT_FALSE(sound_.isMoviePlaying());
    // Ten frames in all make 170 ms, far short of the movie's second, so it is the dialog that
    // ended it and not its own length.
    for (int i = 0; i < 8; ++i) movieFrame();
    EXPECT_EQ(movieState(), nullptr);
    EXPECT_EQ(app_->subModeCount(), 2);
    open->done = true;
    movieFrame();
    EXPECT_EQ(app_->subModeCount(), 1);
    movieFrame();
    EXPECT_EQ(app_->subModeCount(), 0);
    EXPECT_EQ(sound_.starts, 0);
}

}  // namespace
}  // namespace game_app_test
