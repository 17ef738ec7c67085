#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/memory/mem_block.h"
#include "engine/graphics/font.h"
#include "engine/scene/node.h"
#include "game/app/dialog_listeners.h"
#include "game/ui/anime_layer.h"
#include "game/ui/dialog_launchers.h"
#include "game/ui/frame_layer.h"
#include "game/ui/layer.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/message_dialog.h"
#include "game/ui/text_layer.h"
#include "game/ui/vosk_dialog.h"
#include "support/menu_sounds_stand_in.h"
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
        setOverrideStepMask(0);
        setDefaultStepMask(0xFFFFFFFFu);
    }
    RecordingListener listener;
    MenuSoundsStandIn menuSounds;  // the dialogs' cursor sounds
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

    LSubMode_dialog list(nullptr, nullptr, 0, u"pick", 0, -1, 0, choices);
    list.step({});
    EXPECT_FLOAT_EQ(list.barLayer()->height, 20.0f);  // the bar is one line high
}

// A line far wider than the screen puts the text's origin beyond the 16-bit range of the fixed
// texts: it is held at the range's end, left of the screen (no undefined conversion).
TEST_F(DialogSubModes, VoskLinesWiderThanTheOriginRangeStartLeftOfTheScreen) {
    const RRef<RFont> font = makeMessageFont();
    ASSERT_TRUE(font);
    const std::u16string wide(7000, u'a');  // 84,000 px
    LSubMode_vosk_dialog message(nullptr, true, wide, 0, -1, 0, {});
    EXPECT_EQ(message.messageText().glyphCount(), 1024u);
    EXPECT_FLOAT_EQ(message.messageText().penX(), -32768.0f + 1024 * 12);  // advance 12
    LSubMode_vosk_dialog choices(nullptr, true, u"pick", 0, -1, 0, {wide, u"b"});
    EXPECT_LT(choices.choiceText(1).penX(), 0.0f);
}

// The message window's text is a text layer: no glyph cap, every line inside the frame, and
// lines 2 px closer than the font's line height; the text's height counts each line (20) with
// the gap after it (-2), the last one's too, and the frame is that height + 16.
TEST_F(DialogSubModes, MessageDialogTextFitsItsFrame) {
    const RRef<RFont> font = makeMessageFont();
    ASSERT_TRUE(font);
    struct Case {
        const char* name;
        std::u16string text;
        float width, lines;
    };
    std::u16string tall;
    for (int i = 0; i < 40; ++i) tall += u"ab\n";
    const Case cases[] = {
        {"one line", u"abc", 36, 1},
        {"three lines", u"a\nbb\nc", 24, 3},
        {"1,500 glyphs", std::u16string(1500, u'z'), 18000, 1},
        {"40 lines", tall, 24, 40},
    };
    for (const Case& c : cases) {
        LSubMode_dialog dialog(nullptr, nullptr, 0, c.text, 0, 0, 0, {});
        LTextLayer& text = *dialog.messageText();
        const LFrameLayer& frame = *dialog.messageFrame();
        EXPECT_FLOAT_EQ(text.measuredWidth(), c.width) << c.name;
        EXPECT_FLOAT_EQ(text.measuredHeight(), c.lines * 18) << c.name;
        EXPECT_FLOAT_EQ(frame.width, c.width + 32) << c.name;
        EXPECT_FLOAT_EQ(frame.height, c.lines * 18 + 16) << c.name;
        EXPECT_FLOAT_EQ(text.position().y, frame.position().y - frame.height / 2 + 8) << c.name;
        EXPECT_FLOAT_EQ(text.position().x, (400 - c.width) / 2) << c.name;
        text.layOutIfDirty();
        std::size_t glyphs = 0;
        for (char16_t ch : c.text) glyphs += ch > 32;
        EXPECT_EQ(text.glyphs().size(), glyphs) << c.name;
    }
}

// Layers and scene nodes stepped only under the paused bit stand still while the message is up:
// both obey the one step mask, and the dialog narrows the mask in force, an override included.
TEST_F(DialogSubModes, MessageDialogNarrowsTheOneStepMask) {
    struct CountingNode final : RNode {
        int updates = 0;
        void update() override { ++updates; }
    };
    RRef<CountingNode> paused = makeRef<CountingNode>();
    paused->stepMask = 0x80000;
    setDefaultStepMask(0x80001);
    {
        LSubMode_dialog dialog(nullptr, nullptr, 0, u"Saved.", 0, 0, 0, {});
        dialog.start();
        EXPECT_EQ(currentStepMask(), 1u);
        paused->updateTree();
        EXPECT_EQ(paused->updates, 0);
        dialog.finish();
        EXPECT_EQ(currentStepMask(), 0x80001u);
        paused->updateTree();
        EXPECT_EQ(paused->updates, 1);
        dialog.finish();  // nothing saved any more
        EXPECT_EQ(currentStepMask(), 0x80001u);
    }
    setOverrideStepMask(0x80002);
    {
        LSubMode_dialog dialog(nullptr, nullptr, 0, u"Saved.", 0, 0, 0, {});
        dialog.start();
        setOverrideStepMask(0);
        EXPECT_EQ(currentStepMask(), 2u) << "the override mask without the paused bit";
        dialog.finish();
        EXPECT_EQ(currentStepMask(), 0x80001u);
    }
}

TEST_F(DialogSubModes, MessageDialogListShowsOnlyRowsInsideTheWindow) {
    std::vector<std::u16string> rows;
    for (int i = 0; i < 16; ++i) rows.push_back(u"row " + std::u16string(1, u'a' + i));
    LSubMode_dialog dialog(nullptr, &listener, 1, u"Pick one", 3, -1, 0, rows);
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
