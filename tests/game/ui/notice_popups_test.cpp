#include "game/ui/notice_popups.h"

#include <gtest/gtest.h>

#include "game/app/invitation_listener.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/ui_layers_service.h"
#include "tools/content/anime_list_writer.h"

namespace {

// The window skin's layout: anime 0 with 18 frames of 16 x 16 (two windows of nine pieces).
RRef<LAnimeData> windowSkin() {
    AnimeListSpec spec;
    spec.textures = {u"skin.png"};
    spec.animes.emplace_back();
    for (int i = 0; i < 18; ++i)
        spec.animes[0].push_back(
            {0, std::int16_t(16 * (i % 6)), std::int16_t(16 * (i / 6)), 16, 16, 0});
    const std::string text = writeAnimeListText(spec);
    RRef<RMemBlock> block = RMemBlock_heap::create(text.size());
    std::copy(text.begin(), text.end(), block->data());
    RRef<LAnimeData> data = makeRef<LAnimeData>();
    return data->load(u"/ui/skin.json", block) ? data : nullptr;
}

// No font of id 1 exists here: every text measures 0 x 0, so each popup frame is 140 x 32.
class NoticePopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        baseLayers_ = layerCount();
        ui_.setWindowSkin(windowSkin());
        ui_.createNoticeLayers();
    }
    void TearDown() override {
        ui_.releaseNoticeLayers();
        deleteAllLayerBehaviors();
        EXPECT_EQ(layerCount(), baseLayers_) << "notice layers left behind";
    }
    // Fixed steps as the application runs them: the popups, then the behaviours.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            ui_.updateNoticePopups();
            stepLayerBehaviors();
        }
    }
    int shownCount() const {
        int n = 0;
        for (std::size_t i = 0; i < ui_.popups().size(); ++i) n += ui_.popups().entry(i).shown;
        return n;
    }
    float frameY(std::size_t i) const { return ui_.popups().entry(i).frame->position().y; }

    std::size_t baseLayers_ = 0;
    LUiLayersService ui_;
};

}  // namespace

// Six popups in one step: each starts to appear when the previous one's 30 appearing steps are
// over, and the sixth waits until one of the first five has been removed.
TEST_F(NoticePopupsTest, SlideInOneAtATimeAtMostFiveShown) {
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(ui_.addNoticePopup(u"x", 200));
    for (int popup = 0; popup < 5; ++popup) {
        steps(1);
        EXPECT_EQ(shownCount(), popup + 1) << "popup " << popup << " starts to appear";
        EXPECT_TRUE(ui_.popups().appearing());
        steps(29);
        EXPECT_EQ(shownCount(), popup + 1) << "no other popup starts while one slides in";
    }
    // Popup 0 appeared at step 1: it shows 30 + 200 + 30 steps and is removed at step 261.
    steps(260 - 150);
    EXPECT_EQ(ui_.popups().size(), 6u);
    EXPECT_FALSE(ui_.popups().entry(5).shown) << "five are on screen already";
    steps(1);
    EXPECT_EQ(ui_.popups().size(), 5u);
    EXPECT_EQ(ui_.popups().visibleCount(), 4);
    steps(1);
    EXPECT_TRUE(ui_.popups().entry(4).shown) << "the sixth appears once the first is gone";
    EXPECT_EQ(ui_.popups().visibleCount(), 5);
}

// A new popup appears at the bottom-right corner and pushes the shown ones up by its height;
// when an older one ends, those before it move back down.
TEST_F(NoticePopupsTest, PopupsStackUpwardsAndCloseTheGap) {
    ASSERT_TRUE(ui_.addNoticePopup(u"first", 100));
    ASSERT_TRUE(ui_.addNoticePopup(u"second", 100));
    steps(30);
    const LFrameLayer& frame = *ui_.popups().entry(0).frame;
    EXPECT_EQ(frame.width, 140.0f);
    EXPECT_EQ(frame.height, 32.0f);
    EXPECT_FLOAT_EQ(frame.position().x, 330.0f);
    EXPECT_NEAR(frameY(0), 224.0f, 1e-3) << "slid up into the corner";
    EXPECT_EQ(frame.position().z, -3.0f);
    steps(31);
    EXPECT_NEAR(frameY(0), 192.0f, 1e-3);
    EXPECT_NEAR(frameY(1), 224.0f, 1e-3);
    EXPECT_NEAR(ui_.popups().entry(1).label->tint()[3], 1.0f, 1e-4) << "faded in";
}

// A popup with duration 600 stays 30 + 600 + 30 steps from the step it starts to appear.
TEST_F(NoticePopupsTest, LifetimeAndListLimit) {
    LNoticePopup* popup = ui_.addNoticePopup(u"x", 600);
    ASSERT_TRUE(popup);
    popup->style = 1;
    popup->frameColor = {0, 0, 0, 128};
    for (int i = 1; i < 32; ++i) ASSERT_TRUE(ui_.addNoticePopup(u"y", 600));
    EXPECT_EQ(ui_.addNoticePopup(u"33rd", 600), nullptr);
    steps(1);
    const auto& first = ui_.popups().entry(0);
    EXPECT_EQ(first.frame->corner(LFrameLayer::TopLeft)->position, 9.0f) << "style 1: frames 9-17";
    EXPECT_FLOAT_EQ(first.frame->color()[3], 128.0f / 255.0f);
    steps(659);
    EXPECT_TRUE(ui_.popups().entry(0).shown);
    EXPECT_EQ(ui_.popups().entry(0).state, LNoticePopups::FadingOut);
    steps(1);
    EXPECT_EQ(ui_.popups().size(), 31u);
}

// An invitation reaches the screen as its two popups.
TEST_F(NoticePopupsTest, InvitationShowsTwoPopups) {
    showInvitationNotices(ui_, false, "Alice");
    ASSERT_EQ(ui_.popups().size(), 2u);
    steps(31);
    EXPECT_EQ(shownCount(), 2);
    EXPECT_EQ(ui_.popups().entry(1).text, u"You got a invitation from Alice.");
}

// The notice window: centred, its look by style; hiding clears its text; a new one replaces it.
TEST_F(NoticePopupsTest, NoticeWindow) {
    ui_.showNotice(u"Saving data... ", 3);
    const LNoticeWindow& notice = ui_.notice();
    ASSERT_TRUE(notice.shown());
    EXPECT_EQ(notice.frame()->width, 32.0f);
    EXPECT_EQ(notice.frame()->height, 16.0f);
    EXPECT_EQ(notice.frame()->position(), (LVec3{200, 120, -4}));
    EXPECT_EQ(notice.frame()->color(), (LColor4{160 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_EQ(notice.frame()->corner(LFrameLayer::TopLeft)->position, 9.0f);
    const std::size_t shownLayers = layerCount();
    ui_.showNotice(u"The game is starting...", 1);
    EXPECT_EQ(layerCount(), shownLayers) << "the old notice is released";
    EXPECT_EQ(notice.frame()->corner(LFrameLayer::TopLeft)->position, 0.0f);
    ui_.hideNotice();
    EXPECT_FALSE(notice.shown());
    EXPECT_FALSE(notice.frame()->visible());
    EXPECT_TRUE(notice.text()->text().empty());
}
