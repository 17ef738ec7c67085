// The application's movie on a layer: the layer shows the front end's picture while the movie
// plays, and the behaviour that ends with the movie lets the 3D world be drawn again.
#include "game/ui/app_movie_frames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/app/frame_services.h"
#include "engine/core/files/file_system.h"
#include "engine/movie/movie_state.h"
#include "game/app/movie_glue.h"
#include "game/ui/image_layer.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/ui_layers_service.h"
#include "tools/content/movie_writer.h"

namespace {

class AppMovieFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of each test's own: CTest runs the cases of this suite at the same time.
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path()) /
                  (std::string("AppMovieFramesTest.") + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fsroot" / "movie");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        WebmMovieSpec spec;
        spec.width = 48;
        spec.height = 32;
        spec.frameRate = 30;
        spec.frames = encodeTestVideo(MovieVideoCodec::Vp8, 48, 32, 30, 30);
        const std::vector<std::uint8_t> bytes = writeWebm(spec);
        std::ofstream(folder_ / "fsroot" / "movie" / "m.webm", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ASSERT_TRUE(fs_.start());
        setMovieFrameSource(&frames_);
    }
    void TearDown() override {
        stopMovie();
        setFullScreenMovie(false);
        deleteAllLayerBehaviors();
        setMovieFrameSource(nullptr);
        fs_.stop();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_, previous_;
    RFileSystem fs_;
    LAppMovieFrames frames_;
    LUiLayersService ui_;
};

}  // namespace

// A full-screen movie: its layer takes the decoded picture, and skipping ends the behaviour,
// which clears the full-screen flag while the movie's last picture is still held.
TEST_F(AppMovieFramesTest, LayerShowsTheMovieUntilItEnds) {
    ASSERT_TRUE(startMovieFile(u"/movie/m.webm", 0, false, 1.0f));
    setFullScreenMovie(true);
    const RRef<RTexture> placeholder = makeRef<RTexture>();
    const RRef<RRefCounted> layer = ui_.createImageLayer(0, 1, placeholder, 1.0f, 1.0f);
    ui_.addMovieTextureBehaviour(layer);
    const RRef<LImageLayer> image(static_cast<LImageLayer*>(layer.get()));
    ASSERT_NE(frameMovie(), nullptr);
    frameMovie()->advanceMovie();
    ui_.layerBehaviourStep();
    ASSERT_TRUE(movieFrameTexture());
    EXPECT_EQ(image->sprite()->texture(), movieFrameTexture());
    EXPECT_EQ(layerBehaviorCount(), 1u);
    EXPECT_TRUE(isFullScreenMovie());

    skipMovie();
    ui_.layerBehaviourStep();
    EXPECT_EQ(layerBehaviorCount(), 0u);
    EXPECT_NE(movieState(), nullptr) << "the end countdown still holds the movie";
    EXPECT_FALSE(isFullScreenMovie());
}

// Only image layers can show a movie; anything else is refused without a behaviour.
TEST_F(AppMovieFramesTest, OnlyImageLayersTakeTheMovie) {
    ui_.addMovieTextureBehaviour(makeRef<RTexture>());
    ui_.addMovieTextureBehaviour(nullptr);
    EXPECT_EQ(layerBehaviorCount(), 0u);
}
