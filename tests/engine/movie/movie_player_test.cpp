#include "engine/movie/movie_player.h"

#include <gtest/gtest.h>

#include "engine/core/memory/heap.h"
#include "engine/graphics/gl_limits.h"
#include "engine/movie/movie_clock.h"
#include "engine/sound/sound_test_support.h"
#include "movie_fixtures.h"

using namespace movies;

namespace {
std::uint32_t g_movieMs = 0;
}

// A sound system on the null engine; the sound clock (voices) and the movie clock (movies
// without sound) move together.
class MoviePlayerTest : public SoundSystemTest {
protected:
    void SetUp() override {
        SoundSystemTest::SetUp();
        g_movieMs = g_testClockMs;
        setMovieClockForTesting([] { return g_movieMs; });
    }
    void TearDown() override {
        player_.resetPlayer();
        setMovieClockForTesting(nullptr);
        SoundSystemTest::TearDown();
    }
    // Moves both clocks to ms after the start of playback.
    void at(std::uint32_t ms) {
        g_testClockMs = start_ + ms;
        g_movieMs = start_ + ms;
    }
    void start() {
        start_ = g_testClockMs;
        player_.startMoviePlayback(1.0f);
    }
    // Whether the texture holds a picture (not the cleared buffer) in every pixel's alpha and
    // something other than black somewhere.
    bool textureShowsPicture() {
        std::uint8_t* pixels = player_.texture()->lockPixels();
        bool opaque = true, lit = false;
        for (int y = 0; y < player_.texture()->usedHeight(); ++y)
            for (int x = 0; x < player_.texture()->usedWidth(); ++x) {
                const std::uint8_t* p = pixels + y * player_.texture()->rowPitch() + x * 4;
                opaque = opaque && p[3] == 255;
                lit = lit || p[0] || p[1] || p[2];
            }
        player_.texture()->unlockPixels(pixels);
        return opaque && lit;
    }
    // Plays the sound out on the null engine and lets the voices notice.
    void playOutSound() {
        render(48000 * 2);
        system_.update();
    }

    std::uint32_t start_ = 0;
    MoviePlayer player_;
};

// Each container and codec plays all its frames, on the clock without sound and on its
// sound's play position with it; the due frame follows the time, frames are not skipped over
// in decoding and only the picture is shown once they are.
TEST_F(MoviePlayerTest, PlaysEveryContainerOnItsClock) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        bool sound;
    };
    WebmMovieSpec unstated = webmSpec(MovieVideoCodec::Vp9, false);
    unstated.frameRate = 0;
    unstated.durationSeconds = 0;
    const Case cases[] = {
        {"VP8 WebM", writeWebm(webmSpec(MovieVideoCodec::Vp8, true)), true},
        {"WebM stating no rate or duration", writeWebm(unstated), false},
        {"VP9 WebM", writeWebm(webmSpec(MovieVideoCodec::Vp9, true)), true},
        {"VP8 IVF",
         writeIvf(MovieVideoCodec::Vp8, kWidth, kHeight, kFps, video(MovieVideoCodec::Vp8)), false},
        {"VP9 IVF",
         writeIvf(MovieVideoCodec::Vp9, kWidth, kHeight, kFps, video(MovieVideoCodec::Vp9)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(player_.openBlock(toBlock(c.file), HEAP_MAIN));
        EXPECT_EQ(player_.frameCount(), 30u);
        EXPECT_EQ(player_.frameRate(), 30u);
        EXPECT_EQ(player_.texture()->usedWidth(), kWidth);
        EXPECT_EQ(player_.sound() != nullptr, c.sound);
        EXPECT_FALSE(player_.packsForShader());
        start();
        EXPECT_EQ(player_.soundChannel(), c.sound ? 0 : -1);
        for (std::uint32_t ms : {0u, 20u, 50u, 450u, 460u, 980u}) {
            at(ms);
            ASSERT_TRUE(player_.decodeNextFrame()) << ms;
            EXPECT_EQ(player_.lastFrame(), std::int32_t(ms * 30 / 1000)) << ms;
        }
        EXPECT_TRUE(textureShowsPicture());
        at(1010);
        if (c.sound) {
            // The last picture stays until the sound ends.
            EXPECT_TRUE(player_.decodeNextFrame());
            EXPECT_EQ(player_.lastFrame(), 29);
            playOutSound();
        }
        EXPECT_FALSE(player_.decodeNextFrame());
        player_.stopDecoding();
        EXPECT_EQ(player_.texture(), nullptr);
    }
}

// A stream whose pictures are larger or smaller than its header says, or change size midway,
// is shown in the overlap with the texture the header sized, never past it.
TEST_F(MoviePlayerTest, PicturesOfAnotherSizeStayInsideTheTexture) {
    std::vector<EncodedVideoFrame> changing =
        encodeTestVideo(MovieVideoCodec::Vp9, 64, 40, 4, kFps);
    const auto small = encodeTestVideo(MovieVideoCodec::Vp9, 24, 18, 4, kFps);
    changing.insert(changing.end(), small.begin(), small.end());
    struct Case {
        int headerW, headerH;
        const std::vector<EncodedVideoFrame>* frames;
    };
    for (const Case& c : {Case{24, 16, &video(MovieVideoCodec::Vp8)},
                          Case{96, 64, &video(MovieVideoCodec::Vp8)}, Case{48, 32, &changing}}) {
        ASSERT_TRUE(player_.openBlock(
            toBlock(writeIvf(MovieVideoCodec::Vp9, c.headerW, c.headerH, kFps, *c.frames)),
            HEAP_MAIN));
        EXPECT_EQ(player_.texture()->usedWidth(), c.headerW);
        start();
        for (std::uint32_t ms = 0; ms < 1000 * c.frames->size() / kFps; ms += 10) {
            at(ms);
            ASSERT_TRUE(player_.decodeNextFrame());
        }
        EXPECT_EQ(player_.lastFrame(), std::int32_t(c.frames->size()) - 1);
    }
}

// No video frames: nothing is decoded and the movie lasts as long as its sound.
TEST_F(MoviePlayerTest, MovieWithoutFramesEndsWithItsSound) {
    WebmMovieSpec spec = webmSpec(MovieVideoCodec::Vp8, true);
    spec.frames.clear();
    ASSERT_TRUE(player_.openBlock(toBlock(writeWebm(spec)), HEAP_MAIN));
    EXPECT_EQ(player_.frameCount(), 0u);
    start();
    for (std::uint32_t ms : {0u, 500u, 2000u}) {
        at(ms);
        EXPECT_TRUE(player_.decodeNextFrame());
        EXPECT_EQ(player_.lastFrame(), -1);
    }
    playOutSound();
    EXPECT_FALSE(player_.decodeNextFrame());

    // Without sound it is over at once.
    spec.withAudio = false;
    ASSERT_TRUE(player_.openBlock(toBlock(writeWebm(spec)), HEAP_MAIN));
    start();
    EXPECT_FALSE(player_.decodeNextFrame());
}

// Audio whose header lacing does not add up is ignored: the movie plays silent on the clock.
// A block group without a block among the audio blocks does not cut the audio short.
TEST_F(MoviePlayerTest, AudioTrackIsIgnoredOrReadWhole) {
    WebmMovieSpec spec = webmSpec(MovieVideoCodec::Vp8, true);
    ASSERT_TRUE(player_.openBlock(toBlock(writeWebm(spec)), HEAP_MAIN));
    ASSERT_TRUE(player_.sound());
    const std::uint32_t samples = player_.sound()->info().sampleCount;
    EXPECT_GT(samples, 20000u);

    spec.audioGapGroup = true;
    ASSERT_TRUE(player_.openBlock(toBlock(writeWebm(spec)), HEAP_MAIN));
    ASSERT_TRUE(player_.sound());
    EXPECT_EQ(player_.sound()->info().sampleCount, samples);

    spec.audioPrivate[2] = 255;
    ASSERT_TRUE(player_.openBlock(toBlock(writeWebm(spec)), HEAP_MAIN));
    EXPECT_EQ(player_.sound(), nullptr);
    start();
    at(500);
    EXPECT_TRUE(player_.decodeNextFrame());
    EXPECT_EQ(player_.lastFrame(), 15);
}

TEST_F(MoviePlayerTest, RefusesWhatItCannotPlay) {
    EXPECT_FALSE(player_.openBlock(nullptr, HEAP_MAIN));
    EXPECT_FALSE(player_.openBlock(toBlock({1, 2, 3, 4, 5}), HEAP_MAIN));
    // A size the texture cannot have.
    EXPECT_FALSE(player_.openBlock(
        toBlock(writeIvf(MovieVideoCodec::Vp8, 0, 16, kFps, video(MovieVideoCodec::Vp8))),
        HEAP_MAIN));
    EXPECT_EQ(player_.texture(), nullptr);
    EXPECT_FALSE(player_.openMovie(u"/no/such/movie.webm", HEAP_MAIN));
}

// The header's picture size comes from the file: a side beyond the texture limit or a picture
// beyond the byte cap is refused before a buffer is sized by it, even where the limit is 65535.
TEST_F(MoviePlayerTest, RefusesPicturesBeyondTheLimits) {
    const auto& frames = video(MovieVideoCodec::Vp8);
    auto ivf = [&](int w, int h) {
        return toBlock(writeIvf(MovieVideoCodec::Vp8, w, h, kFps, frames));
    };
    EXPECT_TRUE(player_.openBlock(ivf(1024, 16), HEAP_MAIN));
    EXPECT_FALSE(player_.openBlock(ivf(2048, 16), HEAP_MAIN)) << "beyond the default limit";
    WebmMovieSpec wide = webmSpec(MovieVideoCodec::Vp8, false);
    wide.width = 100000;
    EXPECT_FALSE(player_.openBlock(toBlock(writeWebm(wide)), HEAP_MAIN));

    setGlLimits(0.0f, 65535);
    for (const auto& [w, h] :
         {std::pair{32768, 32768}, std::pair{65535, 65535}, std::pair{8192, 8192}}) {
        EXPECT_FALSE(player_.openBlock(ivf(w, h), HEAP_MAIN)) << w << " x " << h;
        EXPECT_EQ(player_.texture(), nullptr);
    }
    EXPECT_TRUE(player_.openBlock(ivf(4096, 4096), HEAP_MAIN)) << "exactly the byte cap";
    setGlLimits(0.0f, 1024);
}

// A file cut short plays the frames before the cut; the cut frame is decoded from the bytes
// present.
TEST_F(MoviePlayerTest, CutFilesPlayWhatTheyHold) {
    const auto ivf =
        writeIvf(MovieVideoCodec::Vp8, kWidth, kHeight, kFps, video(MovieVideoCodec::Vp8));
    const auto webm = writeWebm(webmSpec(MovieVideoCodec::Vp9, true));
    for (const auto* file : {&ivf, &webm}) {
        for (std::size_t keep : {file->size() / 2, file->size() - 7}) {
            const std::vector<std::uint8_t> cut(file->begin(),
                                                file->begin() + std::ptrdiff_t(keep));
            ASSERT_TRUE(player_.openBlock(toBlock(cut), HEAP_MAIN)) << keep;
            const std::uint32_t frames = player_.frameCount();
            EXPECT_GT(frames, 0u);
            EXPECT_LE(frames, 30u);
            start();
            for (std::uint32_t ms = 0; ms < 1000; ms += 40) {
                at(ms);
                if (!player_.decodeNextFrame()) break;
            }
            EXPECT_TRUE(textureShowsPicture()) << keep;
            playOutSound();
        }
    }
}
