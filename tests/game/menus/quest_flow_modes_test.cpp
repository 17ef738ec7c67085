// The quest flow's modes played by key presses in a running application: the character select
// and the equipment leading to the stage, equipping and the sort dialog, the quest result's pages
// and credit leading to the level-up or to the save, and the level-up's distribution and save.
#include <string>

#include "game/menus/equip_mode.h"
#include "game/menus/level_up_mode.h"
#include "game/menus/quest_result_mode.h"
#include "game/menus/select_chara_mode.h"
#include "game/objects/item_table.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/save/progress.h"
#include "game/ui/vosk_dialog.h"
#include "support/app_stand_ins.h"
#include "tests/game/menus/app_menus_fixture.h"
#include "tests/game/menus/menu_test_charas.h"
#include "tools/content/rani_writer.h"

using app_menus_test::AppMenus;
using app_menus_test::liveLayerBehaviours;
using app_menus_test::liveLayers;

class QuestFlowModes : public AppMenus {
protected:
    void SetUp() override {
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The character select of an online play type leads into the matching menu.
        onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, nullptr);
        LGameData& data = save_.data;
        data.play.playType = kPlayBonusQuests;
        data.play.chosenChara = kFighter;
        data.play.chosenStage = 1;
        unlockCharacter(data, kFighter, true, false);
    }
    template <class Mode>
    Mode* current() {
        return dynamic_cast<Mode*>(app_->modeMachine().currentMode());
    }
    // Asks for the mode and steps until it runs.
    void goTo(int id) {
        app_->requestGameMode(id, 0);
        enterMode(id);
    }
    // Steps until the mode runs (at most `steps`); false when it did not.
    bool reach(int id, int steps) {
        for (int i = 0; i < steps && app_->currentModeId() != id; ++i) frame(1.0);
        return app_->currentModeId() == id;
    }
    // Steps until the state function holds (at most 120 steps).
    template <class Pred>
    bool until(Pred pred) {
        for (int i = 0; i < 120; ++i) {
            if (pred()) return true;
            frame(1.0);
        }
        return pred();
    }
    // Steps until no dialog is stacked; the mode's own layers stay.
    void closeDialogs() {
        ASSERT_TRUE(until([&] { return app_->subModeCount() == 0; }));
    }
    LGameData& data() { return save_.data; }
    SaveCharaRecord& fighter() { return *getSaveCharaRecord(data().record, kFighter); }
};

// The character select lists fighters 1-8 for the bonus quests; a locked one is refused, the
// colour cycles with R, and A leads to the equipment, whose exit row adds the party entry with
// the equipment and asks for the stage.
TEST_F(QuestFlowModes, CharacterSelectThenEquipmentThenTheStage) {
    goTo(10);
    auto* select = current<LGameMode_selectChara>();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(until([&] { return select->state() == 100; }));
    EXPECT_EQ(select->rowCount(), 8);
    EXPECT_EQ(select->cursor(), 0);
    EXPECT_EQ(select->rowName(0), u"Vosk");
    EXPECT_EQ(select->rowName(1), u"???");
    press(KEY_DOWN);
    EXPECT_EQ(select->cursor(), 1);
    EXPECT_EQ(data().play.charaValid, 0);
    press(KEY_A);
    EXPECT_EQ(select->state(), 100) << "a locked character is refused";
    press(KEY_UP);
    EXPECT_EQ(data().play.chosenChara, kFighter);
    press(KEY_R);
    press(KEY_R);
    EXPECT_EQ(select->colour(), 2);
    press(KEY_A);
    ASSERT_TRUE(reach(13, 40));
    EXPECT_EQ(data().play.chosenColour, 2);

    fighter().equipment[0] = 14;
    auto* equip = current<LGameMode_equip>();
    ASSERT_NE(equip, nullptr);
    ASSERT_TRUE(until([&] { return equip->state() == 100; }));
    EXPECT_EQ(equip->cursor(), LGameMode_equip::kExitRow);
    press(KEY_A);
    ASSERT_TRUE(reach(GAMEMODE_STAGE, 40));
    ASSERT_EQ(data().play.partyCount, 1);
    const PartyEntry& entry = data().play.party[0];
    EXPECT_EQ(entry.charaId, kFighter);
    EXPECT_EQ(entry.colour, 2);
    EXPECT_EQ(entry.equipment[0], 14);
}

// B goes back where the play type came from; pending online gold is credited once, at the cap.
TEST_F(QuestFlowModes, CharacterSelectCancelsAndCreditsPendingGold) {
    data().record.gold = kGoldCap - 10;
    data().play.onlineGoldEarned = 500;
    goTo(10);
    EXPECT_EQ(data().record.gold, kGoldCap);
    EXPECT_EQ(data().play.onlineGoldEarned, 0);
    EXPECT_EQ(data().play.unsavedChanges, 1);
    auto* select = current<LGameMode_selectChara>();
    ASSERT_TRUE(until([&] { return select->state() == 100; }));
    press(KEY_B);
    EXPECT_TRUE(reach(GAMEMODE_SELECT_QUEST, 10));
}

// Ranked versus lists a Random row first: it shows "???" in the list and "Random" as the
// selected name; confirming takes the character hidden in it with a random colour, and the next
// visit puts the cursor back on it.
TEST_F(QuestFlowModes, RankedVersusRandomRowTakesItsHiddenCharacter) {
    data().play.playType = kPlayVersusRanked;
    goTo(10);
    auto* select = current<LGameMode_selectChara>();
    ASSERT_TRUE(until([&] { return select->state() == 100; }));
    ASSERT_EQ(select->rowCount(), 2) << "the Random row and the one unlocked fighter";
    EXPECT_EQ(select->cursor(), 1);
    EXPECT_EQ(select->rowName(0), u"???");
    press(KEY_UP);
    EXPECT_EQ(select->selectedName(), u"Random");
    EXPECT_EQ(data().play.randomChara, 1);
    press(KEY_A);
    ASSERT_TRUE(reach(18, 40)) << "the matching menu";
    EXPECT_EQ(data().play.chosenChara, kFighter);
    EXPECT_GE(data().play.chosenColour, 0);
    EXPECT_LE(data().play.chosenColour, 3);
    EXPECT_EQ(data().play.partyCount, 1);

    goTo(10);
    select = current<LGameMode_selectChara>();
    ASSERT_TRUE(until([&] { return select->state() == 100; }));
    EXPECT_EQ(select->cursor(), 0);
}

// The ranked versus column: wins over games, each at most 9999, and nothing before the first
// ranked game (counters near the 32-bit limit do not wrap their sum).
TEST_F(QuestFlowModes, RankedWinsColumnCapsItsCounts) {
    struct Case {
        std::uint32_t wins, losses;
        std::u16string_view text;
    };
    for (const Case& c :
         {Case{3, 2, u"Wins: 3/5"}, Case{0, 0, u""}, Case{12000, 5, u"Wins: 9999/9999"},
          Case{0xFFFFFFFFu, 1, u"Wins: 9999/9999"}, Case{0, 4, u"Wins: 0/4"}}) {
        SaveCharaRecord record;
        record.versusCounters[kVersusRankedWins] = c.wins;
        record.versusCounters[kVersusRankedLosses] = c.losses;
        EXPECT_EQ(LGameMode_selectChara::rankedWinsText(record), c.text) << c.wins;
    }
}

// The character preview over a preview file whose animations 10 (the fighter's preview base),
// 1010 (colour 1) and 11 (the confirm animation, six steps, not looping) exist: the cursor row's
// character shows in its colour, a locked one shows nothing, and in ranked versus a confirmation
// waits for the confirm animation before the next mode.
TEST_F(QuestFlowModes, PreviewFollowsTheCursorAndColourAndConfirmWaitsForItsAnimation) {
    RaniSpec spec;
    spec.width = spec.height = 8;
    spec.partSlots = 1;
    spec.images.push_back({120, 8, 8, std::vector<std::uint8_t>(64, 1)});
    spec.frames.push_back({0, 1, 1, {0}});
    spec.parts = {{0, 0, 0, 0, 8, 8}};
    spec.animations.assign(1011, {1, {0}, -1});
    spec.animations[11] = {0, {0, 0, 0, 0, 0, 0}, -1};
    writeData("/spec_win/ui/chara_preview.rani", writeRani(spec));

    goTo(10);
    auto* select = current<LGameMode_selectChara>();
    ASSERT_TRUE(until([&] { return select->state() == 100; }));
    ASSERT_TRUE(select->preview() && select->preview()->rani()) << "the preview file is read";
    EXPECT_EQ(select->preview()->animation, 10);
    press(KEY_R);
    EXPECT_EQ(select->preview()->animation, 1010);
    press(KEY_DOWN);
    EXPECT_EQ(select->preview()->animation, 0) << "a locked character shows nothing";
    press(KEY_B);
    ASSERT_TRUE(reach(GAMEMODE_SELECT_QUEST, 40));

    data().play.playType = kPlayVersusRanked;
    data().play.chosenColour = 0;
    goTo(10);
    select = current<LGameMode_selectChara>();
    ASSERT_TRUE(until([&] { return select->state() == 100; }));
    ASSERT_EQ(select->cursor(), 1);
    press(KEY_A);
    EXPECT_EQ(select->preview()->animation, 11) << "the confirm animation";
    EXPECT_EQ(select->state(), 1000) << "it plays before the next mode";
    ASSERT_TRUE(until([&] { return select->state() != 1000; }));
    EXPECT_TRUE(reach(18, 40));
}

// The test stage lists unlocked characters only: with none the list is empty, nothing is chosen
// or read, and B still leads back.
TEST_F(QuestFlowModes, EmptyCharacterListOffersNothing) {
    data().play.playType = kPlayTestStage;
    data().record.charasUnlocked = {};
    goTo(10);
    auto* select = current<LGameMode_selectChara>();
    ASSERT_TRUE(until([&] { return select->state() == 100; }));
    EXPECT_EQ(select->rowCount(), 0);
    EXPECT_EQ(select->cursor(), -1);
    for (KeyBits key : {KEY_DOWN, KEY_RIGHT, KEY_L, KEY_A}) press(key);
    EXPECT_EQ(select->state(), 100);
    EXPECT_EQ(select->cursor(), -1);
    press(KEY_B);
    EXPECT_TRUE(reach(GAMEMODE_SELECT_QUEST, 10));
    // The quest select has a screen of its own: the layers are counted past it.
    goTo(41);
    frame(1.0);
    EXPECT_EQ(liveLayers(), baseLayers_) << "the screen's layers go with the mode";
    EXPECT_EQ(liveLayerBehaviours(), baseBehaviors_);
}

// An item list opens from a category; an unobtained item is refused, an obtained one is
// equipped and stays in the list; the sort dialog's Attack puts the stronger item first; the
// chosen order is stored when the screen ends.
TEST_F(QuestFlowModes, EquipmentEquipsAndSortsThenStoresTheOrder) {
    data().play.charaList[0] = kFighter;
    data().play.charaListCount = 1;
    obtainItem(data(), 14);  // a mace, Attack 3
    obtainItem(data(), 20);  // a mace of the third tier, Attack 5
    goTo(13);
    auto* equip = current<LGameMode_equip>();
    ASSERT_TRUE(until([&] { return equip->state() == 100; }));
    press(KEY_DOWN);  // from the exit row a fresh press wraps to the first category
    EXPECT_EQ(equip->cursor(), 0);
    press(KEY_A);
    ASSERT_EQ(equip->listMode(), LGameMode_equip::kItems);
    EXPECT_EQ(equip->rowCount(), 38);
    press(KEY_DOWN);
    press(KEY_A);  // item 13 is not obtained
    EXPECT_EQ(getEquippedItem(data(), kFighter, 0), 0);
    press(KEY_DOWN);
    EXPECT_EQ(equip->statTexts()[2], u"  3^^↑") << "Attack against an empty slot";
    press(KEY_A);
    idle(1);
    EXPECT_EQ(getEquippedItem(data(), kFighter, 0), 14);
    EXPECT_EQ(data().play.unsavedChanges, 1);
    EXPECT_EQ(equip->listMode(), LGameMode_equip::kItems);
    EXPECT_EQ(equip->statTexts()[2], u"---") << "the equipped item changes nothing";

    press(KEY_X);
    ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr) << "the sort dialog";
    for (int i = 0; i < 4; ++i) press(KEY_DOWN);
    press(KEY_A);
    closeDialogs();
    EXPECT_EQ(equip->sortOrder(), kSortAttack);
    EXPECT_EQ(equip->cursor(), 0);
    ASSERT_GE(equip->list().items.size(), 3u);
    EXPECT_EQ(equip->list().items[1], 20);
    EXPECT_EQ(equip->list().items[2], 14);

    press(KEY_B);
    EXPECT_EQ(equip->listMode(), LGameMode_equip::kCategories);
    EXPECT_EQ(equip->cursor(), 0);
    press(KEY_B);
    ASSERT_TRUE(reach(10, 10));
    EXPECT_EQ(data().record.itemSortOrder, kSortAttack);
}

// 130 experience from level 1: the rewards page counts up, A counts the rest with both
// level-ups, and the four points lead to the level-up screen; spending them and leaving saves
// and goes on to the quest select.
TEST_F(QuestFlowModes, ResultWithLevelUpsLeadsToTheLevelUpWhichSaves) {
    data().questOutcome = {130, 50, {14, 14}, {51}};
    data().play.clearTime = 3725;
    const std::int32_t halfMace = itemRow(14)->price / 2;
    goTo(11);
    auto* result = current<LGameMode_questResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->timeLines(), u"Clear Time:   1m 02.080s New Record!");
    ASSERT_EQ(result->tally().foundEntries().size(), 2u);
    EXPECT_EQ(result->tally().foundEntries()[1].gold, halfMace) << "found twice: gold";
    ASSERT_TRUE(until([&] { return result->state() == 101; }));
    press(KEY_A);
    ASSERT_TRUE(until([&] { return result->state() == 201; }));
    idle(10);
    EXPECT_TRUE(result->tally().counting());
    EXPECT_GT(result->tally().experience(), 0u);
    EXPECT_LT(result->tally().experience(), 50u);
    press(KEY_A);
    EXPECT_FALSE(result->tally().counting());
    EXPECT_EQ(result->tally().level(), 3);
    EXPECT_EQ(result->tally().statusPoints(), 4);
    EXPECT_TRUE(result->levelUpSignShown());
    press(KEY_A);
    ASSERT_TRUE(reach(12, 60));
    EXPECT_EQ(save_.saves, 0) << "the level-up screen saves";
    EXPECT_EQ(fighter().level, 3);
    EXPECT_EQ(fighter().experience, 130);
    EXPECT_EQ(fighter().statPoints, 4);
    EXPECT_EQ(data().record.gold, 50 + halfMace);

    auto* levelUp = current<LGameMode_levelUp>();
    ASSERT_NE(levelUp, nullptr);
    ASSERT_TRUE(until([&] { return levelUp->state() == 100; }));
    const std::int16_t vitality = fighter().stats[kStatVitality];
    press(KEY_RIGHT);
    press(KEY_RIGHT);
    press(KEY_A);
    ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr) << "points are left";
    press(KEY_DOWN);
    press(KEY_A);  // Back
    closeDialogs();
    EXPECT_EQ(levelUp->state(), 100);
    press(KEY_DOWN);
    press(KEY_RIGHT);
    press(KEY_RIGHT);
    EXPECT_EQ(levelUp->board().points(), 0);
    press(KEY_A);
    ASSERT_TRUE(reach(GAMEMODE_SELECT_QUEST, 200));
    EXPECT_EQ(save_.saves, 1);
    EXPECT_EQ(fighter().statPoints, 0);
    EXPECT_EQ(fighter().stats[kStatVitality], vitality + 2);
    EXPECT_EQ(fighter().stats[kStatPiety], 2);
}

namespace {
// The music as the sound service reports it: the track played last, and whether it still plays.
class JingleMusic : public LSilentSoundStandIn {
public:
    int currentBgmId() const override { return id; }
    bool isBgmPlaying() const override { return id != 0 && playing; }
    void playBgm(int track) override { id = track, playing = true; }
    void stopBgm(int) override { id = 0; }
    int id = 0;
    bool playing = true;
};
}  // namespace

// The first level-up plays the level-up jingle; once it has ended the menu music comes back.
TEST_F(QuestFlowModes, TheLevelUpJingleGivesWayToTheMenuMusic) {
    JingleMusic music;
    LGameSound* const sound = app_->services().sound;
    app_->setServices(LAppServices{.sound = &music});
    data().questOutcome = {130, 0, {}, {}};
    goTo(11);
    auto* result = current<LGameMode_questResult>();
    ASSERT_TRUE(until([&] { return result->state() == 101; }));
    EXPECT_EQ(music.id, kBgmUi);
    press(KEY_A);
    ASSERT_TRUE(until([&] { return result->tally().level() == 2; }));
    EXPECT_EQ(music.id, kBgmLevelUp);
    idle(5);
    EXPECT_EQ(music.id, kBgmLevelUp) << "the jingle plays on";
    music.playing = false;
    idle(1);
    EXPECT_EQ(music.id, kBgmUi);
    app_->setServices(LAppServices{.sound = sound});
}

// The quest that ends the story goes back to the boot logo after its result.
TEST_F(QuestFlowModes, TheStorysLastResultReturnsToTheBootLogo) {
    data().questOutcome = {0, 0, {}, {}};
    data().play.titleReturn = 1;
    goTo(11);
    auto* result = current<LGameMode_questResult>();
    ASSERT_TRUE(until([&] { return result->state() == 201 || result->state() == 101; }));
    press(KEY_A);
    ASSERT_TRUE(until([&] { return result->state() == 201; }));
    press(KEY_A);
    EXPECT_TRUE(reach(GAMEMODE_BOOT_LOGO, 240));
    EXPECT_EQ(data().play.titleReturn, 0);
}

// Without points the result saves itself; a failed save is said and the game goes on.
TEST_F(QuestFlowModes, ResultWithoutPointsSavesAndGoesOn) {
    for (int code : {0, 5}) {
        save_.saves = 0;
        save_.saveCode = code;
        fighter() = {};
        data().questOutcome = {10, 0, {}, {}};
        goTo(11);
        auto* result = current<LGameMode_questResult>();
        ASSERT_TRUE(until([&] { return result->state() == 101; }));
        press(KEY_A);
        press(KEY_A);
        ASSERT_TRUE(until([&] { return !result->tally().counting(); }));
        press(KEY_A);
        ASSERT_TRUE(until([&] { return save_.saves == 1; })) << code;
        if (code != 0) {
            idle(90);
            ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr) << "the failure stays until closed";
            press(KEY_A);
        }
        EXPECT_TRUE(reach(GAMEMODE_SELECT_QUEST, 120)) << code;
        EXPECT_EQ(fighter().experience, 10);
    }
}

// A character unlocked during the quest is announced once the rewards are taken; its new mark
// goes.
TEST_F(QuestFlowModes, ResultAnnouncesANewCharacter) {
    unlockCharacter(data(), 2, true, true);
    data().questOutcome = {5, 0, {}, {}};
    goTo(11);
    auto* result = current<LGameMode_questResult>();
    ASSERT_TRUE(until([&] { return result->state() == 101; }));
    press(KEY_A);
    ASSERT_TRUE(until([&] { return !result->tally().counting(); }));
    press(KEY_A);
    ASSERT_TRUE(until([&] { return top<LSubMode_vosk_dialog>() != nullptr; }));
    EXPECT_FALSE(data().record.charasNew.test(2));
    EXPECT_EQ(result->state(), 500);
    idle(12);
    press(KEY_A);
    EXPECT_TRUE(reach(GAMEMODE_SELECT_QUEST, 150));
}

// Twelve found items scroll the five-row list to top row 7.
TEST_F(QuestFlowModes, TwelveFoundItemsScrollToTopSeven) {
    for (int id = 13; id < 25; ++id) data().questOutcome.foundItems.push_back(id);
    goTo(11);
    auto* result = current<LGameMode_questResult>();
    ASSERT_TRUE(until([&] { return result->state() == 101; }));
    press(KEY_RIGHT);
    EXPECT_EQ(result->list().top(), 5);
    press(KEY_RIGHT);
    EXPECT_EQ(result->list().top(), 7);
    press(KEY_DOWN);
    EXPECT_EQ(result->list().top(), 7);
}
