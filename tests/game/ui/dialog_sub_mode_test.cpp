#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/memory/mem_block.h"
#include "engine/graphics/font.h"
#include "game/app/dialog_listeners.h"
#include "game/ui/anime_layer.h"
#include "game/ui/dialog_launchers.h"
#include "game/ui/frame_layer.h"
#include "game/ui/layer.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/message_dialog.h"
#include "game/ui/vosk_dialog.h"
#include "tools/content/rfnt2_writer.h"

namespace {

class RecordingListener : public LVoskDialogListener {
public:
    std::vector<int> results;
    void onResult(std::int32_t choice) override { results.push_back(choice); }
};

class DialogSubModes : public ::testing::Test {
protected:
    void TearDown() override {
        deleteAllLayerBehaviors();
        setLayerStepMask(0xFFFFFFFFu);
    }
    RecordingListener listener;
};

TEST_F(DialogSubModes, VoskCursorAndBarShowFromTheFirstStepAndHideWhenSuspended) {
    LSubMode_vosk_dialog dialog(&listener, true, u"Save?", 0, 60, 0, {u"Yes", u"No", u"Later"});
    ASSERT_NE(dialog.cursorLayer(), nullptr);
    EXPECT_FALSE(dialog.cursorLayer()->visible());
    EXPECT_EQ(dialog.step({}), 0);
    EXPECT_TRUE(dialog.cursorLayer()->visible());
    EXPECT_TRUE(dialog.barLayer()->visible());
    dialog.suspend();
    EXPECT_FALSE(dialog.cursorLayer()->visible());
    EXPECT_FALSE(dialog.messageFrame()->visible());
    dialog.resume();
    EXPECT_TRUE(dialog.cursorLayer()->visible());
    EXPECT_TRUE(dialog.messageFrame()->visible());
    EXPECT_EQ(dialog.step({KEY_UP, KEY_UP, KEY_UP}), 0);
    EXPECT_EQ(dialog.flow().cursor(), 2);
    EXPECT_EQ(dialog.step({KEY_A, KEY_A, KEY_A}), 0);
    EXPECT_EQ(dialog.step({}), 1);
    EXPECT_EQ(listener.results, std::vector<int>{2});
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(DialogSubModes, VoskKeepsEightChoices) {
    std::vector<std::u16string> choices(11, u"x");
    LSubMode_vosk_dialog dialog(nullptr, false, u"", 0, -1, 0, choices);
    EXPECT_EQ(dialog.flow().choiceCount(), kVoskDialogMaxChoices);
    EXPECT_EQ(dialog.messageFrame(), nullptr);  // no message, no message window
}

// Font 1 with lines 20 pixels high and no pages: enough to measure and lay out.
RRef<RFont> makeMessageFont() {
    Rfnt2Spec spec;
    spec.charWidth = 10;
    spec.charHeight = 16;
    spec.paddingBottom = 4;
    for (char16_t c = u'a'; c <= u'z'; ++c) spec.glyphs.push_back({c, 0, 0, 0, 10, 16, 12, 0, 0});
    const std::vector<std::uint8_t> bytes = writeRfnt2(spec);
    RRef<RMemBlock> image = RMemBlock_heap::create(bytes.size());
    std::copy(bytes.begin(), bytes.end(), image->data());
    RRef<RFont> font = makeRef<RFont>();
    return font->initFromMemfs(image) ? font : nullptr;
}

// A choice of two lines does not push the rows below it further apart.
TEST_F(DialogSubModes, RowsAreOneLineApart) {
    const RRef<RFont> font = makeMessageFont();
    ASSERT_TRUE(font);
    const std::vector<std::u16string> choices = {u"two\nlines", u"one", u"more"};
    LSubMode_vosk_dialog first(nullptr, true, u"", 0, -1, 0, choices);
    LSubMode_vosk_dialog third(nullptr, true, u"", 2, -1, 0, choices);
    first.step({});
    third.step({});
    EXPECT_FLOAT_EQ(third.cursorLayer()->position().y - first.cursorLayer()->position().y, 40.0f);

    LSubMode_dialog list(nullptr, 0, u"pick", 0, -1, 0, choices);
    list.step({});
    EXPECT_FLOAT_EQ(list.barLayer()->height, 20.0f);  // the bar is one line high
}

// Layers stepped only under the paused bit stand still while the message is up.
TEST_F(DialogSubModes, MessageDialogSavesAndRestoresTheLayerStepMask) {
    setLayerStepMask(0x80001);
    {
        LSubMode_dialog dialog(nullptr, 0, u"Saved.", 0, 0, 0, {});
        dialog.start();
        EXPECT_EQ(layerStepMask(), 1u);
        dialog.finish();
        EXPECT_EQ(layerStepMask(), 0x80001u);
        dialog.finish();  // nothing saved any more
        EXPECT_EQ(layerStepMask(), 0x80001u);
    }
}

TEST_F(DialogSubModes, MessageDialogListShowsOnlyRowsInsideTheWindow) {
    std::vector<std::u16string> rows;
    for (int i = 0; i < 16; ++i) rows.push_back(u"row " + std::u16string(1, u'a' + i));
    LSubMode_dialog dialog(&listener, 1, u"Pick one", 3, -1, 0, rows);
    dialog.start();
    dialog.step({});
    const int page = dialog.flow().pageRows();
    ASSERT_GT(page, 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dialog.rowShown(i), i < page) << i;
    // The whole dialog stands at depth -6, in front of what it covers.
    EXPECT_FLOAT_EQ(dialog.messageFrame()->position().z, -6.0f);
    EXPECT_FLOAT_EQ(dialog.barLayer()->position().z, -6.0f);
    for (int n = 0; n < 10; ++n) dialog.step({});
    dialog.step({KEY_B, KEY_B, KEY_B});  // B does not cancel the list
    dialog.step({KEY_A, KEY_A, KEY_A});
    EXPECT_EQ(dialog.step({}), 1);
    EXPECT_EQ(listener.results, std::vector<int>{3});
    dialog.finish();
}

TEST_F(DialogSubModes, LaunchersWithoutAnApplicationOrMakerOpenNothing) {
    EXPECT_EQ(formatDialogMessage(std::u16string(3000, u'x')).size(), kDialogFormatBuffer - 1);
    EXPECT_FALSE(openMovieSubMode(3, 0, true));
    EXPECT_FALSE(openPasswordDialog(nullptr, u"Password", 0));
}

}  // namespace
