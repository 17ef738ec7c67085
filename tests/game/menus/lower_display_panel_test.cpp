// The character panel on the lower display as the program's own wiring answers it: the menus'
// modes over the stage wiring and the program's netplay helpers, whose hosts install the
// application's heads-up display host; the stage mode installs its own over it. Outside a stage the
// character select, the equipment, the shop and the option's character reset preview the chosen
// character from the save data (versus play shows none); in a stage the experience bar and the
// party's names come from the save data and online play.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/app/stage_play.h"
#include "game/hud/hud_chara_param.h"
#include "game/hud/hud_panel_texts.h"
#include "game/online/lobby/net_room_entry.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/play/app_netplay.h"
#include "game/play/stage_wiring.h"
#include "game/save/progress.h"
#include "game/stage/stage_play_service.h"
#include "game/stage/stage_tables.h"
#include "support/netplay_machine.h"
#include "tests/game/menus/app_menus_fixture.h"
#include "tests/game/menus/menu_test_charas.h"
#include "tests/game/menus/stage_play_wiring.h"

namespace {

constexpr float kExpBarLength = 174.0f;
constexpr int kPanelStage = 0x0010;
constexpr int kLocalMarkFrame = 10;

// The program's modes, the stage play service and the stage wiring over the program's netplay
// helpers, as program_entry.cpp puts them together.
class ProgramPanel : public app_menus_test::AppMenus {
protected:
    void SetUp() override {
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play_.wire(*app_, menus_, *initial_);
    }
    void TearDown() override {
        if (app_) app_->stop();
        if (play_.netplay) play_.netplay->helpers().detach();
        machine_.reset();
        play_.wiring.reset();
        AppMenus::TearDown();
    }

    // The fighter's save record at the level, a quarter of the way to the next.
    void saveFighter(int level) {
        SaveCharaRecord& r = *getSaveCharaRecord(save_.data.record, kFighter);
        r.level = std::uint16_t(level);
        const std::uint32_t start = levelStartExperience(level);
        r.experience = std::int32_t(start + (levelStartExperience(level + 1) - start) / 4);
    }
    void choose(int chara, bool random, int playType) {
        PlayState& play = save_.data.play;
        play.chosenChara = chara;
        play.charaValid = 1;
        play.randomChara = random ? 1 : 0;
        play.playType = playType;
    }
    // The character panel the stage play service made for the running mode.
    const LBgTask_charaParam* panel() const {
        return dynamic_cast<const LBgTask_charaParam*>(app_->hudTask(LHudTask::CharaParam));
    }
    static std::u16string textOf(const RRef<LAnimeTextLayer>& t) { return t ? t->text() : u"?"; }
    static std::u16string decimal(int value) {
        const std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    }
    // The first quest stage whose row shows the character panel.
    static int panelStage() {
        for (int n = 1; n < kSaveStageCount; ++n)
            if (const LStageRow* row = stageRow(n); row && (row->flags & kPanelStage) != 0)
                return n;
        return -1;
    }

    app_menus_test::StagePlayWiring play_;
    // An online game's session record and the quest table it is checked against.
    std::unique_ptr<netplay_test::Machine> machine_;
    std::vector<LQuestRow> quests_;
};

class LowerDisplayPanel : public ProgramPanel {};
class StagePanelAnswers : public ProgramPanel {};

}  // namespace

// Each screen that shows the own panel outside a stage, and versus play that shows none: the panel
// is the chosen character's from its save record (name, level, the experience bar a quarter long),
// or cleared at level 1 for the random choice.
TEST_F(LowerDisplayPanel, TheChosenCharacterOnEachScreenThatShowsIt) {
    struct Case {
        int mode, playType;
        bool random, panel;
    };
    const Case cases[] = {
        {10, kPlayBonusQuests, false, true}, {13, kPlayBonusQuests, false, true},
        {14, kPlayCampaign, false, true},    {16, kPlayCampaign, false, true},
        {10, kPlayVersusFree, false, false}, {16, kPlayVersusRanked, false, false},
        {13, kPlayBonusQuests, true, true},
    };
    saveFighter(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " play " << c.playType << (c.random ? " random" : ""));
        choose(kFighter, c.random, c.playType);
        app_->requestGameMode(c.mode, 0);
        enterMode(c.mode);
        idle(3);
        ASSERT_EQ(app_->currentModeId(), c.mode);
        ASSERT_NE(panel(), nullptr);
        const LBgTask_charaParam& shown = *panel();
        if (!c.panel) {
            EXPECT_EQ(shown.form(), LPanelForm::None);
            continue;
        }
        ASSERT_EQ(shown.form(), LPanelForm::OwnOutside);
        EXPECT_TRUE(shown.isVisible());
        const LBgTask_charaParam::Panel& p = shown.panel(0);
        // The screen's own choice stands (the character select's cursor writes it).
        const PlayState& play = save_.data.play;
        const bool previewed = play.charaValid && !play.randomChara && play.chosenChara >= 1;
        EXPECT_EQ(previewed, !c.random);
        if (!previewed) {
            EXPECT_EQ(p.nameText.shown(), u"");
            EXPECT_EQ(textOf(p.levelText), u"1");
            EXPECT_EQ(textOf(p.hpText), u"   0/");
            continue;
        }
        const SaveCharaRecord& record = *getSaveCharaRecord(save_.data.record, play.chosenChara);
        EXPECT_EQ(p.nameText.shown(), charaDisplayName(play.chosenChara, 0));
        EXPECT_FALSE(p.nameText.shown().empty());
        EXPECT_EQ(textOf(p.levelText), decimal(record.level));
        ASSERT_TRUE(p.expBar);
        EXPECT_NEAR(p.expBar->scaleX(),
                    levelExpProgress(record.level, record.experience) * kExpBarLength, 1e-3);
        if (play.chosenChara == kFighter) EXPECT_NEAR(p.expBar->scaleX(), kExpBarLength / 4, 0.5);
    }
}

// The room list, made by the program's online modes over its netplay helpers in internet co-op
// play: the lower display names the host character of the room under the cursor with its level,
// and the room's four conditions from its wishes.
TEST_F(LowerDisplayPanel, TheRoomListNamesTheHostCharacterAndTheConditions) {
    machine_ = std::make_unique<netplay_test::Machine>();
    play_.netplay->helpers().attach(&machine_->session, &machine_->mailbox, &machine_->view);
    onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, &play_.netplay->helpers());
    save_.data.play.connectMode = kConnectInternet;
    save_.data.play.playType = kPlayCoop;
    NetRoomEntry room;
    room.kind = kRoomKind;
    room.stageId = 1;
    room.open = 1;
    room.gameMode = 34;
    room.memberLimit = 2;
    room.lobbyId = 100;
    room.characterId = kFighter;
    room.level = 20;
    room.wishes01 = 0x21;  // skill 1, character level 2
    room.wishes23 = 0x13;  // preferred characters 3, play style 1
    machine_->mailbox.postRooms(std::vector<NetRoomEntry>{room});
    machine_->setStatus(net_status::kRoomList);

    app_->requestGameMode(21, 0);
    enterMode(21);
    idle(5);
    ASSERT_EQ(app_->currentModeId(), 21) << "the list stays while its results are ready";
    ASSERT_NE(panel(), nullptr);
    const LBgTask_charaParam& shown = *panel();
    EXPECT_TRUE(shown.isRoomInfoShown());
    EXPECT_EQ(shown.hostLine().shown(),
              u"Host Character: " + charaDisplayName(kFighter, 0) + u" Lv.20");
    EXPECT_EQ(save_.data.play.roomWish, (std::array<std::int32_t, 4>{1, 2, 3, 1}));
    EXPECT_EQ(shown.conditionLabel(0).shown(), u"Skill Level");
    EXPECT_EQ(shown.conditionLabel(3).shown(), u"Play Style");
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(shown.conditionValue(row).shown().empty()) << "row " << row;
}

// A quest played with the fighter a quarter of the way to its next level: the stage's panel draws
// the experience bar a quarter long (before the character stands on the field, the chosen
// character's record is the panel's).
TEST_F(StagePanelAnswers, TheExperienceBarShowsTheWayToTheNextLevel) {
    const int stage = panelStage();
    ASSERT_GT(stage, 0);
    saveFighter(12);
    choose(kFighter, false, kPlayBonusQuests);
    // The party is made again from the record, as the equipment screen leaves it.
    clearPartyList(save_.data.play);
    addLocalPartyEntry(save_.data, 0, kFighter, 0, 1.0f);
    app_->requestStageMode(stage);
    enterMode(GAMEMODE_STAGE);
    idle(2);
    ASSERT_NE(panel(), nullptr);
    const LBgTask_charaParam& shown = *panel();
    ASSERT_EQ(shown.form(), LPanelForm::OwnInStage);
    const LBgTask_charaParam::Panel& p = shown.panel(0);
    EXPECT_EQ(p.nameText.shown(), charaDisplayName(kFighter, 0));
    EXPECT_EQ(textOf(p.levelText), u"12");
    ASSERT_TRUE(p.expBar);
    EXPECT_NEAR(p.expBar->scaleX(), kExpBarLength / 4, 0.5);
}

// An online co-op stage at the guest, its session record in a room of two (the host "Aki" in slot
// 0, this machine's "Ben" in slot 1) built into the party by the program's netplay helpers: the
// party panels name both players by their nicknames, with the local mark on the own row only.
TEST_F(StagePanelAnswers, OnlineCoopShowsBothNicknamesAndTheLocalMark) {
    using namespace netplay_test;
    const int stage = panelStage();
    ASSERT_GT(stage, 0);
    machine_ = std::make_unique<Machine>();
    Machine& machine = *machine_;
    play_.netplay->helpers().attach(&machine.session, &machine.mailbox, &machine.view);
    NetRoomMember host = memberRecord(3, 20), guest = memberRecord(kFighter, 12);
    setMemberName(host, u"Aki");
    setMemberName(guest, u"Ben");
    enterCoopRoomAsGuest(machine, save_.data, quests_, stage, host, guest);
    ASSERT_EQ(play_.netplay->helpers().buildPartyFromRoom(), net_result::kDone);

    app_->requestStageMode(stage);
    enterMode(GAMEMODE_STAGE);
    ASSERT_NE(panel(), nullptr);
    const LBgTask_charaParam& shown = *panel();
    ASSERT_EQ(shown.form(), LPanelForm::PartyInStage);
    EXPECT_EQ(shown.panel(0).subText.shown(), u"Aki");
    EXPECT_EQ(shown.panel(1).subText.shown(), u"Ben");
    ASSERT_TRUE(shown.panel(0).localMark && shown.panel(1).localMark);
    EXPECT_FLOAT_EQ(shown.panel(0).localMark->position, 0.0f);
    EXPECT_FLOAT_EQ(shown.panel(1).localMark->position, float(kLocalMarkFrame));
    EXPECT_EQ(shown.panel(2).subText.shown(), u"") << "no third player";
}
