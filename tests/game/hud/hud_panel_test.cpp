// The character panel's contents: names, stats, bars and item rows of the own panel, the
// preview of the chosen character, the party lines, and the online room line.
#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include "game/hud/hud_chara_param.h"
#include "game/hud/hud_panel_texts.h"
#include "game/objects/character_stats.h"
#include "game/objects/item_table.h"
#include "hud_world_test.h"
#include "tests/game/ui/still_rani.h"

namespace {

// Rows 0-13: the consumables, then one piece of equipment (id 13) with an effect text and +20
// Vitality.
std::array<LItemRow, 14> itemRows() {
    std::array<LItemRow, 14> rows{};
    for (std::size_t id = 0; id < rows.size(); ++id) rows[id] = itemTable()[std::min(id, 12ul)];
    rows[13] = {u"ゆびわ", u"Ring", 0, 32, 0, {}, u"たいりょく", u"Vitality up"};
    return rows;
}

class HudPanelTest : public HudWorldTest {
protected:
    void SetUp() override {
        HudWorldTest::SetUp();
        setItemTable(items_);
        itemStats_[13].changes[kStatVitality] = 20;
        setItemStatsTable(itemStats_);
    }
    void TearDown() override {
        setItemStatsTable({});
        setItemTable({});
        HudWorldTest::TearDown();
    }
    void inStage(int playType) {
        host.stage = true;
        host.stageFlags = 0x10;
        host.play = playType;
    }
    static std::u16string textOf(const RRef<LAnimeTextLayer>& t) { return t->text(); }

    std::array<LItemRow, 14> items_ = itemRows();
    std::array<LItemStats, 14> itemStats_{};
};

}  // namespace

TEST(PanelTexts, NamesLinesRanksAndCountdowns) {
    LStageWorld world;
    struct Case {
        std::u16string got, want;
    };
    const Case cases[] = {
        {charaDisplayName(1, 0), u"Vosk"},
        {charaDisplayName(1, 1), u"ヴォスク"},
        // Type ids from save data or peers that name no character show nothing.
        {charaDisplayName(0, 0), u""},
        {charaDisplayName(79, 0), u""},
        {charaDisplayName(-1, 1), u""},
        {partyNameLine(1, 12, 7, 0), u"Vosk Lv.12"},
        {partyNameLine(1, 12, 13, 0), u"Vosk"},  // standard versus: no level
        {partyNameLine(200, 3, 7, 0), u" Lv.3"},
        {leaderboardRankText(0, 0), u"---"},
        {leaderboardRankText(0, 1), u"---△"},
        {leaderboardRankText(25, 0), u"25"},
        {leaderboardRankText(25, 1), u"25△"},
        {reviveCountdownText(0), u"  "},
        {reviveCountdownText(1), u"30"},
        {reviveCountdownText(1799), u" 1"},
        {hostLineText(1, 40, false, 7, 0), u"Host Character: Vosk Lv.40"},
        {hostLineText(1, 40, true, 7, 0), u"Host Character: Random Lv.40"},
        {hostLineText(1, 40, false, 12, 0), u"Host Character: Vosk"},
        {hostLineText(1, 40, true, 13, 1), u"オーナーキャラ：ランダム"},
        {hostLineText(1, 40, false, 9, 1), u"オーナーキャラ：ヴォスク Lv.40"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(panelPictureAnimation(1), 10);
    EXPECT_EQ(panelPictureAnimation(79), 0);
}

// Quests take the four wish values (clamped to each row's options), versus 12 and 14 the first
// and the third; other play types leave the shown rows alone.
TEST(PanelTexts, RoomConditionsFromTheWishes) {
    LStageWorld world;
    const auto quest = roomConditionTexts(8, {2, 9, -4, 1}, 0);
    ASSERT_TRUE(quest);
    ASSERT_EQ(quest->size(), 4u);
    EXPECT_EQ((*quest)[0].label, u"Skill Level");
    EXPECT_EQ((*quest)[0].value, u"Normal");
    EXPECT_EQ((*quest)[1].value, u"Lv 75 to 99");  // 9 clamped to 4
    EXPECT_EQ((*quest)[2].value, u"Anyone");       // -4 clamped to 0
    EXPECT_EQ((*quest)[3].label, u"Play Style");
    EXPECT_EQ((*quest)[3].value, u"Efficient");

    const auto versus = roomConditionTexts(14, {3, 0, 1, 0}, 1);
    ASSERT_TRUE(versus);
    ASSERT_EQ(versus->size(), 2u);
    EXPECT_EQ((*versus)[0].value, u"上級者");
    EXPECT_EQ((*versus)[1].label, u"使用キャラクター");
    EXPECT_EQ((*versus)[1].value, u"王国ヒーローキャラ");
    EXPECT_FALSE(roomConditionTexts(13, {}, 0));
    EXPECT_FALSE(roomConditionTexts(1, {}, 0));
}

// Stats in the order Vitality, Piety, Attack, Defence, Mind, Speed with bars of 76 at 160, the
// experience bar of 174, the item rows; a removed character keeps its name and maxima.
TEST_F(HudPanelTest, OwnPanelShowsTheCharacter) {
    inStage(1);
    LHudChara v;
    v.typeId = 1, v.level = 12, v.lowerHp = 300, v.hp = 200, v.maxHp = 400, v.mp = 50;
    v.maxMp = 100;
    v.stats = {30, 40, 50, 60, 80, 20};  // Attack .. Piety
    v.equipment = {13, 0, 2, 0, 0};
    host.slots[0] = makeHudChara(v);
    host.saved.experience = 4;
    LBgTask_charaParam panel;
    panel.update();
    const LBgTask_charaParam::Panel& p = panel.panel(0);
    EXPECT_EQ(p.nameText.shown(), u"Vosk");
    const int shownStats[6] = {80, 20, 30, 40, 50, 60};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(textOf(p.statTexts[i]), formatWString(u"%3d", shownStats[i])) << i;
        EXPECT_FLOAT_EQ(p.statBars[i]->scaleX(), 76.0f * shownStats[i] / 160) << i;
    }
    EXPECT_FLOAT_EQ(p.expBar->scaleX(), 174.0f * 0.4f);
    EXPECT_FLOAT_EQ(p.lowerBar->scaleX(), 96.0f * 300 / 400);
    EXPECT_EQ(textOf(p.hpMaxText), u" 400");
    EXPECT_EQ(textOf(p.mpMaxText), u" 100");
    EXPECT_EQ(p.itemNameTexts[0].shown(), u"Ring");
    EXPECT_EQ(p.itemEffectTexts[0].shown(), u"Vitality up");
    EXPECT_EQ(p.itemNameTexts[1].shown(), u"");
    EXPECT_EQ(p.itemNameTexts[2].shown(), u"Herb");

    clearHudWorld();  // the character is gone, the slot still names it
    panel.update();
    EXPECT_EQ(p.nameText.shown(), u"Vosk");
    EXPECT_EQ(textOf(p.hpText), u"   0/");
    EXPECT_EQ(textOf(p.hpMaxText), u" 400");
    EXPECT_EQ(textOf(p.levelText), u"12");
    EXPECT_FLOAT_EQ(p.hpBar->scaleX(), 0.0f);
    EXPECT_EQ(textOf(p.statTexts[0]), u" 80");
    EXPECT_EQ(p.itemNameTexts[0].shown(), u"");
}

TEST_F(HudPanelTest, CharacterOfNoTypeShowsNoName) {
    inStage(1);
    LHudChara v;
    v.typeId = 500, v.level = 3, v.hp = v.maxHp = 10;
    host.slots[0] = makeHudChara(v);
    LBgTask_charaParam panel;
    panel.update();
    EXPECT_EQ(panel.panel(0).nameText.shown(), u"");
    EXPECT_EQ(textOf(panel.panel(0).levelText), u"3");
}

// Outside a stage the panel previews the chosen character from its saved record, on every step;
// with no choice (or the random one) the name is empty and the values read 0 at level 1.
TEST_F(HudPanelTest, PreviewOfTheChosenCharacterOutsideAStage) {
    host.mode = 13;
    host.chosen = {true, false, 1};
    host.saved.level = 30, host.saved.experience = 7;
    host.saved.stats = {10, 10, 10, 10, 10, 10};
    host.saved.items = {13, 0, 0, 0, 0};
    LBgTask_charaParam panel;
    ASSERT_EQ(panel.form(), LPanelForm::OwnOutside);
    const LBgTask_charaParam::Panel& p = panel.panel(0);
    for (int step = 0; step < 2; ++step) {
        panel.update();
        EXPECT_EQ(p.nameText.shown(), u"Vosk");
        EXPECT_EQ(textOf(p.levelText), u"30");
        // Vitality: weight 4 + saved 10 + ring 20.
        EXPECT_EQ(textOf(p.statTexts[0]), u" 34");
        const int maxHp = maxFromStat(34);
        EXPECT_EQ(textOf(p.hpText), formatWString(u"%4d/", maxHp)) << "step " << step;
        EXPECT_EQ(textOf(p.hpMaxText), formatWString(u"%4d", maxHp));
        EXPECT_EQ(p.itemNameTexts[0].shown(), u"Ring");
    }

    host.chosen.random = true;
    LBgTask_charaParam random;
    random.update();
    EXPECT_EQ(random.panel(0).nameText.shown(), u"");
    EXPECT_EQ(textOf(random.panel(0).levelText), u"1");
    EXPECT_EQ(textOf(random.panel(0).hpText), u"   0/");
}

// Standard versus: level 10 over the versus weights with the type's items.
TEST(PanelPreviewValues, VersusPreviewUsesLevelTen) {
    LStageWorld world;
    LHudSavedChara saved;
    saved.level = 50;
    const LPanelValues v = panelPreview({true, false, 1}, saved, true);
    EXPECT_EQ(v.level, 10);
    EXPECT_EQ(v.experience, 0);
    StatBlock weights, stats;
    weights.stats = stats.stats = {10, 5, 8, 7, 10, 3};
    addLevelGrowth(stats, nullptr, weights, 10);
    EXPECT_EQ(v.stats[0], stats[kStatVitality]);
    EXPECT_EQ(v.maxHp, maxFromStat(stats[kStatVitality]));
    EXPECT_EQ(v.mp, maxFromStat(stats[kStatPiety]));
}

// Members first (nickname, name and level, the rank box in internet play), then the computer
// players of the party list as CPU1, CPU2, then empty plates; the countdown and revival bar
// follow the revive count and the disconnect mark the slot's connection.
TEST_F(HudPanelTest, PartyLinesMembersComputersAndRevival) {
    inStage(7);
    host.connect = 2;
    host.lang = 1;
    host.members = {{false, 1200, 0, 2, 1, 20, u"Aki"}, {true, 50, 7, 0, 22, 5, u"Me"}};
    host.party = {{1, 20}, {22, 5}, {1, 33}};
    host.disconnected[0] = true;
    LHudChara down;
    down.typeId = 1, down.hp = 0, down.maxHp = 100, down.reviveTimer = 1;
    host.slots[0] = makeHudChara(down);
    LBgTask_charaParam panel;
    ASSERT_EQ(panel.form(), LPanelForm::PartyInStage);
    panel.update();

    const auto& p0 = panel.panel(0);
    EXPECT_EQ(p0.subText.shown(), u"Aki");
    EXPECT_EQ(p0.nameText.shown(), u"ヴォスク Lv.20");
    EXPECT_EQ(textOf(p0.rankText), u"---△");
    EXPECT_EQ(textOf(p0.scoreText), u"1200");
    EXPECT_FLOAT_EQ(p0.rankTitleIcon->position, 3.0f);
    EXPECT_FLOAT_EQ(p0.localMark->position, 0.0f);
    EXPECT_EQ(textOf(p0.countdownText), u"30");
    EXPECT_FLOAT_EQ(p0.reviveBar->scaleX(), 122.0f / 1800);
    EXPECT_TRUE(p0.disconnectMark->isVisible());

    const auto& p1 = panel.panel(1);
    EXPECT_EQ(textOf(p1.rankText), u"7△");
    EXPECT_FLOAT_EQ(p1.localMark->position, 10.0f);
    EXPECT_FLOAT_EQ(p1.rankFrame->position, 9.0f);
    EXPECT_FALSE(p1.disconnectMark->isVisible());
    EXPECT_EQ(textOf(p1.countdownText), u"  ");

    const auto& p2 = panel.panel(2);
    EXPECT_EQ(p2.subText.shown(), u"CPU1");
    EXPECT_EQ(p2.nameText.shown(), u"ヴォスク Lv.33");
    EXPECT_EQ(textOf(p2.rankText), u"");
    EXPECT_FLOAT_EQ(p2.rankFrame->position, 0.0f);
    EXPECT_FLOAT_EQ(panel.plate(2)->position, 6.0f);
    EXPECT_EQ(panel.panel(3).nameText.shown(), u"");
    EXPECT_FLOAT_EQ(panel.plate(3)->position, 7.0f);

    LHudChara later = down;
    later.reviveTimer = 1799;
    setHudCharaValues(host.slots[0], later);
    panel.update();
    EXPECT_EQ(textOf(p0.countdownText), u" 1");
}

// In internet play the room's conditions come from the wishes; type -1 shows only them, and
// hiding clears every room text.
TEST_F(HudPanelTest, RoomInfoShowsHostAndConditions) {
    host.play = 7;
    host.connect = 2;
    host.wishes = {1, 0, 0, 0};
    LBgTask_charaParam panel;
    panel.setRoomInfo(true, -1, -1, false);
    EXPECT_TRUE(panel.isRoomInfoShown());
    EXPECT_EQ(panel.hostLine().shown(), u"");
    EXPECT_EQ(panel.conditionValue(0).shown(), u"Beginner");
    panel.setRoomInfo(true, 1, 40, false);
    EXPECT_EQ(panel.hostLine().shown(), u"Host Character: Vosk Lv.40");
    EXPECT_EQ(panel.conditionLabel(3).shown(), u"Play Style");

    host.connect = 0;  // outside internet play the condition texts stay as they are
    host.wishes = {3, 0, 0, 0};
    panel.setRoomInfo(true, 1, 41, true);
    EXPECT_EQ(panel.conditionValue(0).shown(), u"Beginner");
    EXPECT_EQ(panel.hostLine().shown(), u"Host Character: Random Lv.41");

    panel.setRoomInfo(false, 1, 40, false);
    EXPECT_FALSE(panel.isRoomInfoShown());
    EXPECT_EQ(panel.hostLine().shown(), u"");
    EXPECT_EQ(panel.conditionLabel(0).shown(), u"");
}

// The picture plays the current party entry's type from the English picture animation (row 7);
// a type id that names no character gets animation 0. It shows only while switched in.
TEST_F(HudPanelTest, PictureOfTheCurrentCharacter) {
    inStage(1);
    // Eleven animations: the panel's picture of type 1 is animation 10.
    host.panelRani = makeRef<StillRani>(11);
    struct Case {
        std::optional<LHudPartyEntry> entry;
        int animation;
    };
    for (const Case& c :
         {Case{LHudPartyEntry{1, 5}, 10}, Case{LHudPartyEntry{300, 5}, 0}, Case{std::nullopt, 0}}) {
        host.currentEntry = c.entry;
        LBgTask_charaParam panel;
        ASSERT_NE(panel.picture(), nullptr);
        EXPECT_EQ(panel.picture()->rani(), host.panelRani);
        EXPECT_EQ(panel.picture()->animation, c.animation);
        EXPECT_FLOAT_EQ(panel.picture()->pixelScale(), 3.0f);
        EXPECT_FALSE(panel.picture()->visible());
        host.pressed = KEY_L2;
        panel.update();
        host.pressed = 0;
        EXPECT_TRUE(panel.picture()->visible());
    }
    host.lang = 1;  // the Japanese picture (row 8) was not loaded: the layer stays empty
    LBgTask_charaParam japanese;
    EXPECT_EQ(japanese.picture()->rani(), nullptr);
}
