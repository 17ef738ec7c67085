#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include "game/anime/anime_sets.h"
#include "game/hud/hud_chara_param.h"
#include "game/hud/hud_gauges.h"
#include "game/hud/hud_quest_info.h"
#include "game/hud/hud_tasks.h"
#include "game/stage/stage_groups.h"
#include "game/ui/layer.h"
#include "hud_world_test.h"

namespace {

class HudTaskTest : public HudWorldTest {
protected:
    ObjectHandle player(int lower, int hp, int maxHp, int mp = 0, int maxMp = 0) {
        LHudChara v;
        v.level = 7, v.lowerHp = lower, v.hp = hp, v.maxHp = maxHp, v.mp = mp, v.maxMp = maxMp;
        host.slots[0] = makeHudChara(v);
        return host.slots[0];
    }
};

float frameOf(const LAnimeSprite* sprite) {
    return sprite->position;
}

}  // namespace

// The own gauge's bars are 91 long at full hit points; a removed character keeps its maxima
// and shows 0.
TEST_F(HudTaskTest, OwnGaugeBarsFollowHitPointsAndSkillGauge) {
    LBgTask_gaugeSelf gauge;
    const ObjectHandle h = player(90, 60, 120, 25, 100);
    gauge.update();
    EXPECT_FLOAT_EQ(gauge.hpBar()->scaleX(), 91.0f * 60 / 120);
    EXPECT_FLOAT_EQ(gauge.lowerBar()->scaleX(), 91.0f * 90 / 120);
    EXPECT_FLOAT_EQ(gauge.mpBar()->scaleX(), 91.0f * 25 / 100);
    EXPECT_EQ(gauge.hpText().text(), u"   60");
    EXPECT_EQ(gauge.mpText().text(), u"   25");

    LHudChara v;
    v.lowerHp = -5, v.hp = -5, v.maxHp = 120;
    setHudCharaValues(h, v);
    gauge.update();
    EXPECT_EQ(gauge.hpText().text(), u"    0");  // negative counts as 0
    EXPECT_FLOAT_EQ(gauge.hpBar()->scaleX(), 0.0f);

    host.slots[0] = 0;  // the character is gone: 0 over the last maxima
    gauge.update();
    EXPECT_EQ(gauge.hpText().text(), u"    0");
    EXPECT_FLOAT_EQ(gauge.mpBar()->scaleX(), 0.0f);
}

// Width 156 below 1000 hit points, 348 below 5000, else 400; the bars are 34 shorter.
TEST_F(HudTaskTest, TargetGaugeWidthFollowsMaximum) {
    struct Case {
        int maxHp, width;
    };
    for (const Case& c : {Case{999, 156}, Case{1000, 348}, Case{4999, 348}, Case{5000, 400}}) {
        SCOPED_TRACE(c.maxHp);
        clearHudWorld();
        LHudChara boss;
        boss.hp = boss.lowerHp = c.maxHp / 2, boss.maxHp = c.maxHp, boss.stageKinds = 0x08;
        const ObjectHandle b = makeHudChara(boss);
        stageGroups().add(LStageGroup::BossA, b);
        player(10, 10, 10);
        LBgTask_gaugeTarget gauge;
        gauge.update();
        ASSERT_TRUE(gauge.isVisible());
        EXPECT_FLOAT_EQ(gauge.frame().width, float(c.width));
        EXPECT_FLOAT_EQ(gauge.hpBar()->scaleX(),
                        float(c.width - 34) * float(c.maxHp / 2) / float(c.maxHp));
        EXPECT_FLOAT_EQ(frameOf(gauge.icon()), 5.0f);  // boss found through the list
    }
}

// Locking on to a boss A shows icon frame 6; a normal enemy 3; losing the target hides it.
TEST_F(HudTaskTest, TargetGaugeFollowsLockOn) {
    LHudChara e;
    e.hp = e.lowerHp = 50, e.maxHp = 100;
    const ObjectHandle enemy = makeHudChara(e);
    e.stageKinds = 0x08;
    const ObjectHandle boss = makeHudChara(e);
    LHudChara me;
    me.hp = me.maxHp = 10, me.lockOnTarget = boss;
    host.slots[0] = makeHudChara(me);
    LBgTask_gaugeTarget gauge;
    gauge.update();
    EXPECT_EQ(gauge.target(), boss);
    EXPECT_FLOAT_EQ(frameOf(gauge.icon()), 6.0f);
    EXPECT_FLOAT_EQ(gauge.frame().height, 38.0f);

    me.lockOnTarget = enemy;
    setHudCharaValues(host.slots[0], me);
    gauge.update();
    EXPECT_FLOAT_EQ(frameOf(gauge.icon()), 3.0f);
    EXPECT_FLOAT_EQ(gauge.frame().height, 22.0f);

    me.lockOnTarget = 0;
    setHudCharaValues(host.slots[0], me);
    gauge.update();
    EXPECT_FALSE(gauge.isVisible());
}

TEST(QuestInfoText, TimerRoundsUpBegunSeconds) {
    LStageWorld world;
    EXPECT_EQ(questTimerText(true, 1), u" 0:01");
    EXPECT_EQ(questTimerText(true, 0), u" 0:00");
    EXPECT_EQ(questTimerText(true, 60), u" 0:01");
    EXPECT_EQ(questTimerText(true, 61), u" 0:02");
    EXPECT_EQ(questTimerText(true, 18000), u" 5:00");
    EXPECT_EQ(questTimerText(false, 18000), u"--:--");
}

TEST(QuestInfoText, LineByAreaKindAndPlay) {
    LStageWorld world;
    LHudQuestState s;
    s.areaKind = 1;
    LQuestInfoLine line = questInfoLine(s, 0, 4);
    EXPECT_EQ(line.pictureFrame, 1);
    EXPECT_EQ(line.enemyCount, 4);
    EXPECT_EQ(line.defeatsLeft, -1);
    s.defeatTarget = 10, s.defeatedCount = 12;
    line = questInfoLine(s, 0, 4);
    EXPECT_EQ(line.pictureFrame, 2);
    EXPECT_EQ(line.defeatsLeft, 0);
    s.areaKind = 6;
    EXPECT_EQ(questInfoLine(s, 0, 4).pictureFrame, 8);
    s.areaKind = 7;
    EXPECT_EQ(questInfoLine(s, 0, 4).pictureFrame, 7);
    EXPECT_EQ(questInfoLine(s, 0, 4).enemyCount, -1);
    s.areaKind = 11;
    EXPECT_EQ(questInfoLine(s, 0, 4).pictureFrame, 0);
    EXPECT_EQ(questInfoLine(s, 13, 4).pictureFrame, 1);  // versus
}

// An armed alert waits for play, then plays its sound and flashes the frame for 40 steps.
TEST_F(HudTaskTest, QuestAlertFlashesOnceWhenPlayStarts) {
    host.stage = true;
    host.quest.areaKind = 1, host.quest.timerShown = true, host.quest.timeLeft = 125;
    LBgTask_questInfo info;
    info.setVisible(true);
    info.update();
    EXPECT_EQ(info.timerText().text(), u" 0:03");
    EXPECT_TRUE(info.alertArmed());  // the picture changed: armed, but play has not begun
    EXPECT_TRUE(host.sounds.empty());

    host.quest.stageState = 2;
    info.update();
    EXPECT_EQ(host.sounds, std::vector<int>{LBgTask_questInfo::kAlertSound});
    EXPECT_EQ(info.flashStep(), 1);
    EXPECT_EQ(info.frame().blendMode(), 2u);
    EXPECT_FLOAT_EQ(info.frame().vertexColor()[3], 1.0f - 0.9f / 40.0f);
    for (int i = 0; i < 39; ++i) info.update();
    EXPECT_EQ(info.flashLength(), 0);
    EXPECT_EQ(info.frame().blendMode(), 1u);
    EXPECT_FLOAT_EQ(info.frame().vertexColor()[3], 1.0f);
    EXPECT_EQ(host.sounds.size(), 1u);  // one shot

    armQuestTargetAlert(&info);
    host.mainDisplayBusyValue = true;
    info.update();
    EXPECT_TRUE(info.alertArmed());  // not while display 0 fades
}

TEST(PanelForm, ByStageFlagPlayTypeAndMode) {
    LStageWorld world;
    struct Case {
        int flags, play, mode;
        LPanelForm form;
    };
    const Case cases[] = {
        {0x10, 1, 0, LPanelForm::OwnInStage},    {0x10, 6, 0, LPanelForm::PartyInStage},
        {0x10, 14, 0, LPanelForm::PartyInStage}, {0x02, 1, 0, LPanelForm::None},
        {-1, 0, 10, LPanelForm::OwnOutside},     {-1, 0, 16, LPanelForm::OwnOutside},
        {-1, 12, 10, LPanelForm::None},          {-1, 0, 11, LPanelForm::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choosePanelForm(c.flags, c.play, c.mode), c.form)
            << c.flags << " " << c.play << " " << c.mode;
}

// The own panel's hit-point bar is 96 long; KEY_L2 and a press inside the touch box swap in the
// picture, a press that slides into the box does not.
TEST_F(HudTaskTest, OwnPanelBarsAndPictureSwitch) {
    host.stage = true;
    host.stageFlags = 0x10;
    player(80, 40, 160, 30, 60);
    LBgTask_charaParam panel;
    ASSERT_EQ(panel.form(), LPanelForm::OwnInStage);
    panel.update();
    EXPECT_FLOAT_EQ(panel.panel(0).hpBar->scaleX(), 96.0f * 40 / 160);
    EXPECT_FLOAT_EQ(panel.panel(0).mpBar->scaleX(), 96.0f * 30 / 60);
    EXPECT_EQ(panel.panel(0).hpText->text(), u"  40/");
    EXPECT_EQ(panel.panel(0).levelText->text(), u"7");

    host.pressed = KEY_L2;
    panel.update();
    host.pressed = 0;
    EXPECT_TRUE(panel.pictureShown());
    EXPECT_FLOAT_EQ(panel.tab().position, 3.0f);

    host.touch = {true, 10, 100, 1.0f};  // pressed outside the box
    panel.update();
    host.touch = {true, 100, 220, 1.0f};  // slides in
    panel.update();
    EXPECT_TRUE(panel.pictureShown());
    host.touch.down = false;
    panel.update();
    host.touch.down = true;  // a new press inside
    panel.update();
    panel.update();  // held: toggles once
    EXPECT_FALSE(panel.pictureShown());
    EXPECT_EQ(host.sounds, (std::vector<int>{2, 2}));
}

// The panel's backdrop is its centre piece alone, stretched over each form's size and place: the
// own panel over the whole lower display, the party panels' band over its 80 foot rows, the
// picture's backdrop once KEY_L2 switches to it; the other eight pieces show nothing.
TEST_F(HudTaskTest, TheBackdropIsItsCentrePieceAlone) {
    struct Case {
        const char* name;
        int play;
        bool picture;
        std::uint16_t anime, frame;
        float top, height;
    };
    const Case cases[] = {
        {"own panel", 2, false, 54, 1, 0, 240},
        {"own panel's picture", 2, true, 27, 2, 0, 240},
        {"party panels", 7, false, 26, 0, 160, 80},
        {"party panels' picture", 7, true, 27, 2, 0, 240},
    };
    host.stage = true;
    host.stageFlags = 0x10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.play = c.play;
        LBgTask_charaParam panel;
        host.pressed = c.picture ? KEY_L2 : 0;
        panel.update();
        host.pressed = 0;
        stepAllLayers();
        const LFrameLayer& backdrop = panel.backdrop();
        using C = LFrameLayer::Corner;
        using E = LFrameLayer::Edge;
        for (const LAnimeSprite* piece :
             {backdrop.corner(C::TopLeft), backdrop.corner(C::TopRight),
              backdrop.corner(C::BottomLeft), backdrop.corner(C::BottomRight),
              backdrop.edge(E::Left), backdrop.edge(E::Right), backdrop.edge(E::Top),
              backdrop.edge(E::Bottom)})
            EXPECT_EQ(piece->animeId, kNoAnime);
        const LAnimeSprite& centre = *backdrop.centre();
        EXPECT_EQ(centre.animeId, c.anime);
        EXPECT_FLOAT_EQ(centre.position, c.frame);
        const AnimeSetFrame* f = lookupAnimeFrame(c.anime, c.frame);
        ASSERT_TRUE(f && f->width && f->height);
        EXPECT_FLOAT_EQ(centre.x(), 0.0f);
        EXPECT_FLOAT_EQ(centre.y(), c.top);
        EXPECT_FLOAT_EQ(centre.scaleX() * f->width, 320.0f);
        EXPECT_FLOAT_EQ(centre.scaleY() * f->height, c.height);
    }
}

// A stage row without the panel flag leaves form 0: neither KEY_L2 nor the pointer toggles.
TEST_F(HudTaskTest, NoPanelStageIgnoresSwitch) {
    host.stage = true;
    host.stageFlags = 0;
    LBgTask_charaParam panel;
    host.pressed = KEY_L2;
    host.touch = {true, 100, 220, 1.0f};
    panel.update();
    EXPECT_EQ(panel.form(), LPanelForm::None);
    EXPECT_FALSE(panel.pictureShown());
    EXPECT_TRUE(host.sounds.empty());
}

TEST_F(HudTaskTest, FactoryMakesEveryTask) {
    for (int i = 0; i < kHudTaskCount; ++i)
        EXPECT_NE(createStageHudTask(static_cast<LHudTask>(i)), nullptr);
}
