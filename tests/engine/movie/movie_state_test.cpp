#include "engine/movie/movie_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/app/frame_services.h"
#include "engine/core/files/file_system.h"
#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/memory/heap.h"
#include "engine/movie/movie_clock.h"
#include "engine/sound/sound_test_support.h"
#include "movie_fixtures.h"
#include "support/held_keys_input.h"

using namespace movies;

namespace {
std::uint32_t g_ms = 0;

}  // namespace

// A data root in a temporary folder holding a movie without sound (30 frames at 30 per
// second), the input manager with a pad on port 0 and the movie clock in the test's hand.
class MovieStateTest : public SoundSystemTest {
protected:
    void SetUp() override {
        SoundSystemTest::SetUp();
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path()) /
                  (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fsroot/movie");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        writeMovie("a.ivf", writeIvf(MovieVideoCodec::Vp8, kWidth, kHeight, kFps,
                                     video(MovieVideoCodec::Vp8)));
        writeMovie("b.webm", writeWebm(webmSpec(MovieVideoCodec::Vp8, true)));
        ASSERT_TRUE(fs_.start());
        input_.setStarted(true);
        input_.setPortInput(0, &pad_);
        g_ms = 1000;
        setMovieClockForTesting([] { return g_ms; });
    }
    void TearDown() override {
        stopMovie();
        setMovieClockForTesting(nullptr);
        input_.setPortInput(0, nullptr);
        fs_.stop();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
        SoundSystemTest::TearDown();
    }
    void writeMovie(const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder_ / "fsroot/movie" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // playMovie and the glue's start of playback.
    bool play(std::u16string_view path, std::uint32_t flags, KeyBits skip) {
        if (!playMovie(path, flags, HEAP_MAIN)) return false;
        MovieState* movie = movieState();
        movie->player.startMoviePlayback(1.0f);
        movie->skipButtons = skip;
        movie->playing = true;
        movie->drawnFrames = 0;
        return true;
    }
    // One fixed step with the pad holding keys.
    void step(KeyBits keys) {
        pad_.keys = keys;
        pad_.pollDevice();
        pad_.updateState();
        frameMovie()->updateMovie();
    }
    void drawnFrame() {
        g_ms += 16;
        if (RFrameMovie* hooks = frameMovie()) hooks->advanceMovie();
    }

    std::filesystem::path folder_, previous_;
    RFileSystem fs_;
    RInputManager input_;
    HeldKeysInput pad_;
};

TEST_F(MovieStateTest, PlayMovieSetsUpOnlyWhatOpens) {
    EXPECT_FALSE(playMovie(u"/movie/missing.webm", 0, HEAP_MAIN));
    EXPECT_EQ(movieState(), nullptr);
    EXPECT_EQ(frameMovie(), nullptr);
    ASSERT_TRUE(playMovie(u"/movie/a.ivf", 0, HEAP_MAIN));
    ASSERT_NE(movieState(), nullptr);
    EXPECT_EQ(movieState()->width, kWidth);
    EXPECT_FALSE(movieState()->playing);
    EXPECT_FALSE(movieState()->confirmSkip);
    EXPECT_NE(getMovieTexture(), nullptr);
    EXPECT_NE(movieState()->path.find(u"fsroot/movie/a.ivf"), std::u16string::npos);
    EXPECT_EQ(frameMovie() != nullptr, true);
    writeMovie("broken.webm", {0x1A, 0x45, 0xDF, 0xA3, 0x81});
    EXPECT_FALSE(playMovie(u"/movie/broken.webm", kMovieConfirmSkip, HEAP_MAIN));
    EXPECT_EQ(movieState(), nullptr);
}

// The drawn frame that finds the end and the three after it keep the last picture; the fourth
// frees the movie.
TEST_F(MovieStateTest, LastPictureStaysThreeDrawnFramesAfterTheEnd) {
    ASSERT_TRUE(play(u"/movie/a.ivf", 0, 0));
    int frames = 0;
    while (!movieState()->ending) {
        drawnFrame();
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(frames, 63);  // 1000 ms / 16 ms: the frame at 1008 ms finds the end
    EXPECT_FALSE(movieState()->playing);
    for (int i = 0; i < kMovieEndFrames; ++i) {
        ASSERT_NE(getMovieTexture(), nullptr) << i;
        drawnFrame();
    }
    ASSERT_NE(getMovieTexture(), nullptr);
    drawnFrame();
    EXPECT_EQ(getMovieTexture(), nullptr);
    EXPECT_EQ(movieState(), nullptr);
    EXPECT_EQ(frameMovie(), nullptr);
}

// With the confirmation on, a first press opens a 30-step window and a second press inside it
// skips; a press after the window opens it again. Presses before the first drawn picture do
// nothing.
TEST_F(MovieStateTest, SkipNeedsASecondPressInsideTheWindow) {
    ASSERT_TRUE(play(u"/movie/a.ivf", kMovieConfirmSkip, KEY_START));
    step(KEY_START);
    EXPECT_EQ(movieState()->confirmWindow, 0) << "nothing is drawn yet";
    drawnFrame();
    step(0);
    step(KEY_A);
    EXPECT_EQ(movieState()->confirmWindow, 0) << "not a skip button";
    step(KEY_START);
    EXPECT_EQ(movieState()->confirmWindow, kMovieConfirmSteps);
    for (int i = 0; i < kMovieConfirmSteps; ++i) step(0);
    EXPECT_EQ(movieState()->confirmWindow, 0);
    step(KEY_START);
    EXPECT_EQ(movieState()->confirmWindow, kMovieConfirmSteps) << "the window opens again";
    step(0);
    step(KEY_START);
    EXPECT_FALSE(movieState()->playing);
    EXPECT_TRUE(movieState()->stopping);
    drawnFrame();
    EXPECT_TRUE(movieState()->ending);
}

TEST_F(MovieStateTest, SkipWithoutConfirmationAndUnskippableMovies) {
    ASSERT_TRUE(play(u"/movie/b.webm", 0, KEY_START | KEY_A));
    const int channel = movieState()->player.soundChannel();
    ASSERT_GE(channel, 0);
    drawnFrame();
    step(KEY_A);
    EXPECT_TRUE(movieState()->stopping);
    EXPECT_TRUE(voice(channel).isStopping()) << "the sound fades out";

    ASSERT_TRUE(play(u"/movie/a.ivf", 0, 0));
    drawnFrame();
    step(KEY_START);
    EXPECT_TRUE(movieState()->playing);
}

// A new movie while one plays stops the old one at once, its sound fading out.
TEST_F(MovieStateTest, PlayMovieReplacesThePlayingMovie) {
    ASSERT_TRUE(play(u"/movie/b.webm", 0, 0));
    const int channel = movieState()->player.soundChannel();
    drawnFrame();
    ASSERT_TRUE(play(u"/movie/a.ivf", 0, 0));
    EXPECT_TRUE(voice(channel).isStopping());
    EXPECT_EQ(movieState()->player.container(), MovieContainer::Ivf);
    stopMovie();
    EXPECT_EQ(movieState(), nullptr);
    stopMovie();
}
