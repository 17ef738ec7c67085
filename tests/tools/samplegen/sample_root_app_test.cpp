// The application's set-up over a generated data root finds everything it loads: no step falls
// back to its stand-in for a missing file, and the boot logo loads.
#include <gtest/gtest.h>

#include "engine/core/files/file_system.h"
#include "engine/core/threads/thread_id.h"
#include "engine/graphics/texture_loader.h"
#include "game/app/game_app_fixture.h"
#include "tools/samplegen/sample_root.h"

namespace {

// The message font's pages are made through the main thread's task queue, as at program start.
class SampleRootAppTest : public game_app_test::GameAppTest {
protected:
    void SetUp() override {
        setMainThreadId(currentThreadId());
        GameAppTest::SetUp();
    }
    void TearDown() override {
        GameAppTest::TearDown();
        setMainThreadId(0);
    }
};

TEST_F(SampleRootAppTest, SetUpFindsFontsAnimeListAndBackgrounds) {
    ASSERT_TRUE(writeSampleRoot(generateSampleRoot(), std::filesystem::current_path() / "fsroot"));
    start();
    EXPECT_EQ(app_->appVersion(), u"0.1.0-sample");
    ASSERT_TRUE(app_->bitmapFont());
    ASSERT_TRUE(app_->messageFont());
    EXPECT_NE(app_->bitmapFont()->findGlyph(u'A'), -1);
    EXPECT_NE(app_->messageFont()->findGlyph(u'漢'), -1);
    const RRef<LAnimeData> anime = app_->getAnimeData(0);
    ASSERT_TRUE(anime && anime->isDocument());
    EXPECT_EQ(anime->frameCount(0), 18) << "both window skins' pieces as frames of anime 0";
    LAnimeFrame parchmentCorner;
    ASSERT_TRUE(anime->getFrame(0, 9, parchmentCorner));
    EXPECT_EQ(parchmentCorner.x, 48);
    ASSERT_TRUE(anime->texture(0));
    EXPECT_TRUE(anime->texture(0)->hasPixels());
    const float widths[] = {427.0f, 200.0f};
    for (int i = 0; i < 2; ++i) {
        const RRef<RTexture> background = app_->backgroundTexture(i);
        ASSERT_TRUE(background && background->hasPixels()) << i;
        EXPECT_NE(background->format(), 10) << "the black stand-in is 16-bit";
        EXPECT_FLOAT_EQ(background->displayWidth(), widths[i]);
    }
    EXPECT_TRUE(initial_->sound.bgmArchive());
    // The boot logo: both screens' pictures at three times their size.
    constexpr std::uint32_t kRead = fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ);
    const RRef<RTexture> logo = loadTexture(u"/spec_win/ui/boot_rogo.rtex",
                                            TEXTURE_FORMAT_FROM_FILE, 1, kRead, nullptr, nullptr);
    ASSERT_TRUE(logo && logo->hasPixels());
    EXPECT_FLOAT_EQ(logo->displayWidth(), 1200.0f);
    app_->stop();
}

}  // namespace
