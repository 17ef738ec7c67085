// Menu screens over the sample root's own pictures: a suite draws the sheets it names once, and
// every test hands them to the screens in both languages, with the block font (solid glyphs of
// the text's colour) and the sample character preview, over a new save.
//
//   class MyScreens : public SampleSheetScreenTest {
//   protected:
//       static void SetUpTestSuite() { drawSuiteSheets({{223, drawUiSheet()}}); }
//   };
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/menus/title_mode.h"
#include "game/save/progress.h"
#include "game/stage/stage_tables.h"
#include "platform/input_backend.h"
#include "tests/game/menus/menu_screen_fixture.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

class SampleSheetScreenTest : public MenuScreenTest {
protected:
    // How far a sheet's Japanese twin's id lies from its English one's.
    static constexpr std::uint32_t kJapaneseSheet = 15;
    // The suite's sheets by their English ids (the Japanese ids show the same pictures, unless the
    // suite hands a Japanese twin of its own), and the sample root's character preview.
    static void drawSuiteSheets(std::map<std::uint32_t, RgbaImage> sheets) {
        images_ = std::make_unique<std::map<std::uint32_t, RgbaImage>>(std::move(sheets));
        SampleRoot root;
        produceCharaPreview(root);
        preview_ = std::make_unique<std::vector<std::uint8_t>>(
            *root.find("/spec_win/ui/chara_preview.rani"));
    }
    // The sample message font, for the suite's cases that read texts as players see them.
    static void loadMessageFont() {
        SampleRoot root;
        produceFonts(root);
        messageFont_ = std::make_unique<std::vector<std::uint8_t>>(
            *root.find("/spec_win/font/message.font.memfs"));
    }
    static void TearDownTestSuite() {
        images_.reset();
        preview_.reset();
        messageFont_.reset();
    }
    void SetUp() override {
        LGameMode_title::forgetRememberedMenu();
        MenuScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [id, image] : *images_) {
            sheets_.byId[id] = textureOf(image);
            if (!images_->count(id + kJapaneseSheet))
                sheets_.byId[id + kJapaneseSheet] = textureOf(image);
        }
        font_ = makeBlockFont();
        ASSERT_TRUE(font_);
        writeData("/spec_win/ui/chara_preview.rani", *preview_);
    }
    void TearDown() override {
        font_ = nullptr;
        MenuScreenTest::TearDown();
    }

    // A new save with the heroine unlocked, listed and chosen, every listed quest of the stage
    // table in the quest records, the play type, and no key held.
    void freshSave(int playType) {
        for (int n = 0; n < kStageRowCount; ++n)
            if (const LStageRow* row = stageRow(n))
                quests_[std::size_t(n)] = {row->questKind, 0, (row->flags & kStageListed) != 0};
        save_.data.quests = quests_;
        save_.resetGameData(true);
        LGameData& d = save_.data;
        d.play.playType = playType;
        d.play.chosenChara = 1;
        d.play.charaList[0] = 1;
        d.play.charaListCount = 1;
        unlockCharacter(d, 1, true, false);
        pad_.keys = 0;
    }

    // Runs the mode until its screen has faded in.
    void runMode(int id) {
        app_->requestGameMode(id, 0);
        enterMode(id);
        idle(40);
    }

    static const RgbaImage& sheet(std::uint32_t id) { return images_->at(id); }

    // The sample message font (loadMessageFont) in place of the block font.
    void useMessageFont() {
        font_ = nullptr;
        RRef<RMemBlock> image = RMemBlock_heap::create(messageFont_->size());
        std::copy(messageFont_->begin(), messageFont_->end(), image->data());
        font_ = makeRef<RFont>();
        const auto drawingThread = mainThreadId();
        setMainThreadId(currentThreadId());
        ASSERT_TRUE(font_->initFromMemfs(image));
        setMainThreadId(drawingThread);
        font_->setDisplayScale(3.0f, 3.0f);
    }

    static inline std::unique_ptr<std::map<std::uint32_t, RgbaImage>> images_;
    static inline std::unique_ptr<std::vector<std::uint8_t>> preview_;
    static inline std::unique_ptr<std::vector<std::uint8_t>> messageFont_;
    RRef<RFont> font_;
    std::array<LQuestRow, kStageRowCount> quests_{};  // the save data's view of the quests
};
