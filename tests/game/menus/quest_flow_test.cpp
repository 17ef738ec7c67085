// The title, the play-mode select and the quest select in a running application, driven by key
// scripts on port 0: the save on the title's entry, the way through Single Play and Bonus Quests
// to the quest list with its closed quests, best times and difficulty, Free Play's open-only
// list, every list's descriptions under its own heading, the idle return to the boot logo, an
// invitation lighting "Join The Invitation", and the whole road through the shipped stage mode, the
// quest result and the level-up.
#include "game/events/event_sample_sequences.h"
#include "game/menus/equip_mode.h"
#include "game/menus/level_up_mode.h"
#include "game/menus/play_mode_select.h"
#include "game/menus/quest_result_mode.h"
#include "game/menus/quest_select.h"
#include "game/menus/select_chara_mode.h"
#include "game/menus/title_mode.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_handle.h"
#include "game/online/lobby/invitation_man.h"
#include "game/play/app_netplay.h"
#include "game/play/stage_wiring.h"
#include "game/save/progress.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_play_service.h"
#include "game/stage/stage_tables.h"
#include "game/ui/vosk_dialog.h"
#include "platform/steam_api.h"
#include "platform/steam_friends.h"
#include "tests/game/menus/app_menus_fixture.h"
#include "tests/game/menus/stage_play_wiring.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using app_menus_test::AppMenus;

namespace {
// The title music as the sound service reports it: the track id played last, whether it is
// still playing, and its length in steps (none once it has ended).
class TitleMusic : public LSilentSoundStandIn {
public:
    int currentBgmId() const override { return id; }
    bool isBgmPlaying() const override { return id != 0 && playing && !deviceRanAhead; }
    std::uint32_t bgmSteps() const override { return playing ? length : 0; }
    void playBgm(int track) override { id = track; }
    void stopBgm(int) override { id = 0; }

    int id = 0;
    bool playing = true;
    std::uint32_t length = kEndlessBgmSteps;
    // The audio device has played the track out before the game ran its steps (a program held
    // by a driver, or slowed by a busy machine).
    bool deviceRanAhead = false;
};
}  // namespace

class QuestFlow : public AppMenus {
protected:
    void SetUp() override {
        LGameMode_title::forgetRememberedMenu();
        LGameMode_selectPlayMode::forgetRememberedCursors();
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The first sample quests only: the lists these screens are checked with hold the two
        // bonus quests and the one free-play quest, not the sample campaign's.
        for (int n = 0; n < kQuestCampaignFirst; ++n) {
            if (const LStageRow* row = stageRow(n))
                quests_[std::size_t(n)] = {row->questKind, 0, (row->flags & kStageListed) != 0};
        }
        save_.data.quests = quests_;
        save_.resetGameData(true);
        app_->setServices(LAppServices{.sound = &music_});
    }

    template <class Mode>
    Mode* mode() const {
        return dynamic_cast<Mode*>(app_->modeMachine().currentMode());
    }
    // Steps until the mode runs (at most `steps`): the steps taken, or -1.
    int stepsUntil(int id, int steps) {
        for (int i = 0; i < steps; ++i) {
            if (app_->currentModeId() == id) return i;
            frame(1.0);
        }
        return -1;
    }
    // The title, its menu taking input.
    LGameMode_title* openTitle() {
        app_->requestGameMode(GAMEMODE_TITLE, 0);
        if (stepsUntil(GAMEMODE_TITLE, 10) < 0) return nullptr;
        return titleMenu();
    }
    // The running title once its menu takes input.
    LGameMode_title* titleMenu() {
        for (int i = 0; i < 120; ++i) {
            LGameMode_title* title = mode<LGameMode_title>();
            if (title && title->state() == LGameMode_title::kMenu && app_->subModeCount() == 0) {
                idle(2);
                return title;
            }
            frame(1.0);
        }
        return nullptr;
    }
    // From the title's top menu: Single Play, then the single-play entry at that row.
    void chooseSinglePlay(int row) {
        press(KEY_A);
        idle(20);
        ASSERT_EQ(mode<LGameMode_title>()->page(), kTitleSinglePlayPage);
        for (int i = 0; i < row; ++i) press(KEY_DOWN);
        ASSERT_EQ(mode<LGameMode_title>()->cursor(), row);
        press(KEY_A);
    }
    LGameMode_selectQuest* questSelectListing() {
        if (stepsUntil(GAMEMODE_SELECT_QUEST, 60) < 0) return nullptr;
        idle(3);
        return mode<LGameMode_selectQuest>();
    }

    std::array<LQuestRow, kStageRowCount> quests_{};
    TitleMusic music_;
};

// A player's way there: the title saves first, then Single Play, Bonus Quests and the list of
// bonus quests, where the closed sample quest shows "???" and refuses A.
TEST_F(QuestFlow, TitleSavesThenBonusQuestsListShowsTimesStarsAndClosedQuests) {
    save_.data.play.unsavedChanges = 1;
    setQuestClearRecord(save_.data, 1, true, 1, 3725);
    app_->requestGameMode(GAMEMODE_TITLE, 0);
    ASSERT_GE(stepsUntil(GAMEMODE_TITLE, 10), 0);
    for (int i = 0; i < 10 && !top<LSubMode_vosk_dialog>(); ++i) frame(1.0);
    EXPECT_EQ(save_.saves, 1);
    ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr) << "Successfully saved!";
    idle(30);
    EXPECT_NE(top<LSubMode_vosk_dialog>(), nullptr) << "shown for 60 frames";
    ASSERT_NE(titleMenu(), nullptr) << "the message closes itself, then the menu takes keys";

    chooseSinglePlay(2);  // Bonus Quests
    LGameMode_selectQuest* list = questSelectListing();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(save_.data.play.playType, kPlayBonusQuests);
    EXPECT_EQ(save_.data.play.connectMode, kConnectOffline);
    EXPECT_TRUE(app_->titleEntry());
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->drawnNames(), u"First Quest\n???\n");
    EXPECT_EQ(list->drawnTimes(), u" 1m 02.080s\n");
    EXPECT_EQ(list->cursor(), 0) << "the quest opened last";
    EXPECT_EQ(list->drawnDescription(), u"Bonus\nDefeat the slime.");
    EXPECT_EQ(list->drawnDifficulty(), u"Difficulty:★☆☆☆☆");

    press(KEY_DOWN);
    EXPECT_EQ(list->cursor(), 1);
    EXPECT_EQ(list->drawnDescription(), u"") << "a closed quest says nothing of itself";
    EXPECT_EQ(list->drawnDifficulty(), u"");
    press(KEY_A);
    idle(30);
    EXPECT_EQ(list->state(), LGameMode_selectQuest::kList) << "a closed quest cannot be chosen";
    EXPECT_EQ(app_->currentModeId(), GAMEMODE_SELECT_QUEST);

    // The open quest leads to the character select and is remembered as played last.
    press(KEY_UP);
    press(KEY_A);
    EXPECT_GE(stepsUntil(10, 60), 0);
    EXPECT_EQ(save_.data.play.chosenStage, 1);
    EXPECT_EQ(save_.data.play.newQuests[7], 1);
}

TEST_F(QuestFlow, FreePlayListsOpenQuestsOnlyAndNeverShowsQuestionMarks) {
    openQuest(save_.data, 22, false);
    save_.data.record.questsOpen.set(21, false);
    ASSERT_NE(openTitle(), nullptr);
    EXPECT_EQ(save_.saves, 0) << "nothing to save";
    chooseSinglePlay(1);  // Free Play
    LGameMode_selectQuest* list = questSelectListing();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(save_.data.play.playType, kPlayFreePlay);
    EXPECT_EQ(list->drawnNames(), u"Meadow Patrol\n");
    EXPECT_EQ(list->drawnDifficulty(), u"Difficulty:★★☆☆☆");
    EXPECT_EQ(list->drawnTimes(), u"") << "not cleared: no time";

    // B goes back to the title, which opens on the page and entry it was left at.
    press(KEY_B);
    ASSERT_GE(stepsUntil(GAMEMODE_TITLE, 60), 0);
    LGameMode_title* title = titleMenu();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->page(), kTitleSinglePlayPage);
    EXPECT_EQ(title->cursor(), 1);
}

namespace {
// A list of the quest select and the heading its quests' descriptions open with.
struct DescribedList {
    int playType;
    const char16_t* headingEn;
    const char16_t* headingJa;
};
constexpr std::array kDescribedLists{
    DescribedList{kPlayCampaign, u"Campaign", u"キャンペーン"},
    DescribedList{kPlayBonusQuests, u"Bonus", u"ボーナス"},
    DescribedList{kPlayFreePlay, u"Free Play", u"フリープレイ"},
    DescribedList{kPlayTutorial, u"Tutorial", u"チュートリアル"},
    DescribedList{kPlayOnlineBonus2, u"Online", u"オンライン"},
    DescribedList{kPlayOnlineFree2, u"Online", u"オンライン"},
    DescribedList{kPlayOnlineBonus3, u"Online", u"オンライン"},
    DescribedList{kPlayOnlineBonus4, u"Online", u"オンライン"},
    DescribedList{kPlayVersusFree, u"Versus", u"対戦"},
    DescribedList{kPlayVersusRanked, u"Versus", u"対戦"},
    DescribedList{kPlayVersusUltimate, u"Versus", u"対戦"},
};
}  // namespace

// Every quest list with every sample quest open, in both languages, each row read in the
// description window with the cursor on it: each description opens with its own list's heading.
// Only the campaign's heading names the quest after it and its hero, who plays it on his own
// list; a campaign quest replayed in free play, or any other list's quest, says nothing of a next
// quest.
TEST_F(QuestFlow, EveryListDescribesItsQuestsUnderItsOwnHeading) {
    for (int n = 0; n < kStageRowCount; ++n) {
        const LStageRow* row = stageRow(n);
        if (!row) continue;
        quests_[std::size_t(n)] = {row->questKind, row->hero, (row->flags & kStageListed) != 0};
        if (quests_[std::size_t(n)].listed) openQuest(save_.data, n, false);
    }
    PlayState& play = save_.data.play;
    for (const int language : {0, 1}) {
        app_->setLanguage(language);
        const bool jp = language == 1;
        for (const DescribedList& list : kDescribedLists) {
            const bool campaign = list.playType == kPlayCampaign;
            const std::u16string_view heading = jp ? list.headingJa : list.headingEn;
            int rows = 0;
            // The campaign lists each hero's own quests; the other lists are the same for all.
            for (int hero = 1; hero <= (campaign ? 4 : 1); ++hero) {
                SCOPED_TRACE(testing::Message() << (jp ? "Japanese" : "English") << " play type "
                                                << list.playType << " hero " << hero);
                play.playType = list.playType;
                play.chosenChara = hero;
                play.newQuests.fill(0);
                app_->requestGameMode(GAMEMODE_SELECT_QUEST, 0);
                // The last list finishes first.
                for (int i = 0; i < 10 && app_->currentModeId() == GAMEMODE_SELECT_QUEST; ++i)
                    frame(1.0);
                LGameMode_selectQuest* select = questSelectListing();
                ASSERT_NE(select, nullptr);
                ASSERT_EQ(select->rowCount(), play.questListCount);
                for (int e = 0; e < select->rowCount(); ++e, press(KEY_DOWN)) {
                    ASSERT_EQ(select->cursor(), e);
                    const std::u16string& shown = select->drawnDescription();
                    const int stage = play.questList[std::size_t(e)];
                    const bool randomRow = e == 0 && questSelectRule(list.playType).randomEntry;
                    SCOPED_TRACE(testing::Message() << "row " << e << " stage " << stage);
                    if (randomRow) {
                        EXPECT_EQ(shown, jp ? u"ランダムでステージを選択します"
                                            : u"Select a stage at random.");
                        continue;
                    }
                    ++rows;
                    const std::u16string_view line =
                        std::u16string_view(shown).substr(0, shown.find(u'\n'));
                    EXPECT_TRUE(line.starts_with(heading) && shown.size() > line.size() + 1)
                        << "the heading, then the quest's task";
                    const int unlocked = stageRow(stage)->unlockQuest;
                    const bool namesNext = line.find(jp ? u"次：" : u"next: ") != line.npos;
                    EXPECT_EQ(namesNext, campaign && unlocked != 0);
                    if (!campaign || unlocked == 0) continue;
                    const LStageRow* next = stageRow(unlocked);
                    ASSERT_NE(next, nullptr);
                    const char16_t* name = charaTypeParam(next->hero).shortName[jp ? 0 : 1];
                    ASSERT_NE(name, nullptr);
                    EXPECT_NE(line.find(name), line.npos) << "the next quest's hero";
                    EXPECT_NE(line.find(jp ? next->nameJa : next->nameEn), line.npos)
                        << "the next quest";
                }
            }
            EXPECT_GT(rows, 0) << "play type " << list.playType;
            if (campaign) EXPECT_EQ(rows, kSampleCampaignCount);
        }
    }
    app_->setLanguage(0);
}

// The bonus quests' character select, entered from the title, offers the heroes and fighters
// 1-8 until medal flag 4 is set, then every listed character.
TEST_F(QuestFlow, BonusCharacterSelectOffersEveryListedCharacterAfterMedalFour) {
    struct Case {
        bool medal;
        int listed;
    };
    for (const Case& c : {Case{false, 8}, Case{true, 52}}) {
        SCOPED_TRACE(c.medal);
        LGameMode_title::forgetRememberedMenu();
        setMedalFlag(save_.data, 4, c.medal);
        ASSERT_NE(openTitle(), nullptr);
        chooseSinglePlay(2);  // Bonus Quests
        ASSERT_NE(questSelectListing(), nullptr);
        press(KEY_A);  // First Quest
        ASSERT_GE(stepsUntil(10, 60), 0);
        idle(3);
        EXPECT_EQ(save_.data.play.charaListCount, c.listed);
    }
}

// The single-play page's B returns to the top menu; the top menu's B does nothing; a held key
// stops at the last entry and a fresh press wraps.
TEST_F(QuestFlow, TitleMenuKeys) {
    LGameMode_title* title = openTitle();
    ASSERT_NE(title, nullptr);
    press(KEY_B);
    EXPECT_EQ(title->page(), kTitleTopPage);
    press(KEY_A);
    idle(20);
    ASSERT_EQ(title->page(), kTitleSinglePlayPage);
    pad_.keys = KEY_DOWN;
    idle(90);  // held: repeats run down to the last entry and stop there
    pad_.keys = 0;
    frame(1.0);
    EXPECT_EQ(title->cursor(), 3);
    press(KEY_DOWN);
    EXPECT_EQ(title->cursor(), 0) << "a fresh press wraps";
    press(KEY_B);
    EXPECT_EQ(title->page(), kTitleTopPage);
    EXPECT_EQ(title->cursor(), 0);
    EXPECT_EQ(title->state(), LGameMode_title::kMenu);
}

// While the title music plays the title waits 4800 steps in its menu, whatever the keys do; once
// the music has ended it waits at most 120 more.
TEST_F(QuestFlow, IdleTitleReturnsToTheBootLogo) {
    ASSERT_NE(openTitle(), nullptr);
    int steps = 0;
    for (; steps < 5000 && app_->currentModeId() != GAMEMODE_BOOT_LOGO; ++steps) {
        pad_.keys = steps % 200 == 0 ? KEY_DOWN : 0;
        frame(1.0);
    }
    pad_.keys = 0;
    EXPECT_EQ(app_->currentModeId(), GAMEMODE_BOOT_LOGO);
    EXPECT_GE(steps, kTitleIdleSteps - 2);
    EXPECT_LE(steps, kTitleIdleSteps + 10);

    LGameMode_title* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->page(), kTitleTopPage);
    music_.playing = false;
    const int ended = stepsUntil(GAMEMODE_BOOT_LOGO, 400);
    EXPECT_GE(ended, 100);
    EXPECT_LE(ended, 130);
}

// The title times its music by its own steps from the music's start: a track of 1,000 steps ends
// there, then the title waits 120 more and fades out, whatever the audio device played (which
// without its steps would end the title some 1,000 steps early).
TEST_F(QuestFlow, TheTitleTimesItsMusicByItsOwnSteps) {
    music_.length = 1000;
    music_.deviceRanAhead = true;
    app_->requestGameMode(GAMEMODE_TITLE, 0);
    const int steps = stepsUntil(GAMEMODE_BOOT_LOGO, 6000);
    EXPECT_GE(steps, 1000 + 120);
    EXPECT_LE(steps, 1000 + 120 + 40);
}

// Once the title music has ended the title waits 120 more steps, and a press in its last 120
// buys it 300 from the press; a press while more than 120 remain changes nothing.
TEST_F(QuestFlow, PressAfterTheTitleMusicBuysThreeHundredSteps) {
    // Steps from the music's end to the boot logo, with a press (one step) at each of the
    // given steps after the end.
    auto stepsToLogo = [&](const std::vector<int>& presses) {
        if (!openTitle()) return -1;
        music_.playing = false;
        int step = 0;
        for (int press : presses) {
            for (; step < press && app_->currentModeId() == GAMEMODE_TITLE; ++step) frame(1.0);
            pad_.keys = KEY_X;
            frame(1.0);
            pad_.keys = 0;
            ++step;
        }
        const int left = stepsUntil(GAMEMODE_BOOT_LOGO, 1000);
        music_.playing = true;
        return left < 0 ? -1 : step + left;
    };
    const int unpressed = stepsToLogo({});
    ASSERT_GE(unpressed, 120);
    struct Case {
        std::vector<int> presses;
        int last;  // the press that counts
    };
    for (const Case& c : {Case{{0}, 0}, Case{{60}, 60}, Case{{119}, 119}, Case{{40, 100}, 40},
                          Case{{40, 250}, 250}}) {
        EXPECT_EQ(stepsToLogo(c.presses), unpressed - 120 + c.last + 300) << c.presses.back();
    }
}

// The invitation arrives from the Steam stand-in while the internet play-mode list is open.
class QuestFlowInvitations : public QuestFlow {
protected:
    void SetUp() override {
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        steamFolder_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path()) /
                       "QuestFlowInvitations.steam";
        std::filesystem::remove_all(steamFolder_);
        std::filesystem::create_directories(steamFolder_);
        ::setenv("XDG_DATA_HOME", steamFolder_.c_str(), 1);
        ASSERT_TRUE(platform::steam::init());
        QuestFlow::SetUp();
    }
    void TearDown() override {
        QuestFlow::TearDown();
        platform::steam::shutdown();
        std::filesystem::remove_all(steamFolder_);
    }
    std::filesystem::path steamFolder_;
};

TEST_F(QuestFlowInvitations, InvitationLightsJoinTheInvitationWithoutInput) {
    ASSERT_NE(openTitle(), nullptr);
    press(KEY_DOWN);  // Internet Play
    press(KEY_A);
    ASSERT_GE(stepsUntil(GAMEMODE_SELECT_PLAYMODE, 80), 0);
    idle(3);
    auto* menu = mode<LGameMode_selectPlayMode>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(save_.data.play.connectMode, kConnectInternet);
    ASSERT_EQ(menu->entries().size(), 6u);
    EXPECT_EQ(menu->cursor(), 0);
    EXPECT_FALSE(menu->rowDrawnWhite(0)) << "no invitation: grey";
    EXPECT_TRUE(menu->rowDrawnWhite(1));
    press(KEY_A);
    idle(5);
    EXPECT_EQ(menu->state(), LGameMode_selectPlayMode::kList) << "nothing to join";

    platform::steam::deliverInvitation(76561198000000042ull, 109775240000000001ull);
    frame(1.0);  // the platform's callbacks run at the end of the frame
    EXPECT_TRUE(menu->rowDrawnWhite(0)) << "white without a key";
    ASSERT_NE(invitationMan(), nullptr);
    EXPECT_EQ(invitationMan()->pendingCount(), 1);
    press(KEY_A);
    EXPECT_GE(stepsUntil(10, 60), 0);
    EXPECT_EQ(save_.data.play.playType, kPlayJoinInvitation);
    EXPECT_EQ(invitationMan()->listenerCount(), 1) << "only the application listens now";
}

// B on the play-mode select leads to the network exit with play type 0.
TEST_F(QuestFlow, PlayModeSelectBackLeadsToTheNetworkExit) {
    save_.data.play.connectMode = kConnectLocal;
    save_.data.play.playType = kPlayCoop;
    app_->requestGameMode(GAMEMODE_SELECT_PLAYMODE, 0);
    ASSERT_GE(stepsUntil(GAMEMODE_SELECT_PLAYMODE, 10), 0);
    idle(3);
    auto* menu = mode<LGameMode_selectPlayMode>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->entries().size(), 2u);
    press(KEY_RIGHT);
    EXPECT_EQ(menu->cursor(), 1) << "a page right stops on the last entry";
    press(KEY_LEFT);
    EXPECT_EQ(menu->cursor(), 0);
    press(KEY_B);
    ASSERT_GE(stepsUntil(GAMEMODE_NET_EXIT, 60), 0);
    EXPECT_EQ(save_.data.play.playType, kPlayNone);
}

namespace {
constexpr int kQuestStage = 1;
}

// The quest select, the character select and the equipment lead into the shipped stage mode over
// the stage wiring and the sample characters and map; the guide's question is answered, the
// slime is defeated, and the clear is kept in the save data, which the quest result credits.
class QuestRoad : public QuestFlow {
protected:
    void SetUp() override {
        QuestFlow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SampleRoot root;
        for (auto produce : {produceFonts, produceCharacters, produceUi, produceMaps})
            produce(root);
        ASSERT_TRUE(writeSampleRoot(root, folder_ / "fsroot"));
        play_.wire(*app_, menus_, *initial_);
    }
    void TearDown() override {
        if (app_) app_->stop();
        play_.wiring.reset();
        QuestFlow::TearDown();
    }

    // Steps (at most `steps`) until the mode runs, pressing A every 20 steps for the guide.
    bool answerUntil(int id, int steps) {
        for (int i = 0; i < steps && app_->currentModeId() != id; ++i) {
            if (i % 20 == 19)
                press(KEY_A);
            else
                frame(1.0);
        }
        return app_->currentModeId() == id;
    }
    static LCharacter* slime() {
        for (ObjectHandle h : stageGroups().collect(LStageGroup::Enemies))
            if (LCharacter* c = asCharacter(lookupObject(h)); c && c->hp > 0) return c;
        return nullptr;
    }
    SaveCharaRecord& fighter() { return *getSaveCharaRecord(save_.data.record, 1); }

    app_menus_test::StagePlayWiring play_;
};

// The whole road in a fixed number of steps: quest 1 from the bonus quests with the fighter as
// offered, its slime defeated; the clear reaches the quest result through the save data (found
// herb, experience), whose level-up leads to the level-up screen; its points spent, the save is
// made and the quest select lists the quest with its new best time.
TEST_F(QuestRoad, BonusQuestClearedResultLevelUpAndBackToTheQuestSelect) {
    ASSERT_NE(openTitle(), nullptr);
    chooseSinglePlay(2);
    ASSERT_NE(questSelectListing(), nullptr);
    press(KEY_A);
    ASSERT_GE(stepsUntil(10, 60), 0);
    auto* select = mode<LGameMode_selectChara>();
    for (int i = 0; i < 60 && select->state() != 100; ++i) frame(1.0);
    press(KEY_A);
    ASSERT_GE(stepsUntil(13, 60), 0);
    auto* equip = mode<LGameMode_equip>();
    for (int i = 0; i < 60 && equip->state() != 100; ++i) frame(1.0);
    press(KEY_A);
    ASSERT_GE(stepsUntil(GAMEMODE_STAGE, 60), 0);

    // The characters load on the file thread: each step gives it a moment.
    for (int i = 0; i < 3000 && (!slime() || stageLock() != 0); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (i % 20 == 19)
            press(KEY_A);
        else
            frame(1.0);
    }
    LCharacter* foe = slime();
    ASSERT_NE(foe, nullptr) << "the slime's area starts; mode " << app_->currentModeId();
    foe->setAllHp(0);
    killObject(foe);
    ASSERT_TRUE(answerUntil(GAMEMODE_QUEST_RESULT, 1200)) << "the clear leads to the result";
    EXPECT_TRUE(save_.data.record.questsCleared.test(kQuestStage));
    const std::uint32_t best = save_.data.record.bestTime[kQuestStage];
    EXPECT_GT(best, 0u);

    auto* result = mode<LGameMode_questResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->tally().foundEntries().empty()) << "nothing picked up";
    ASSERT_EQ(result->tally().rewardEntries().size(), 1u) << "the stage's reward herb";
    for (int i = 0; i < 120 && result->state() != 101; ++i) frame(1.0);
    press(KEY_A);
    for (int i = 0; i < 10 && result->state() != 201; ++i) frame(1.0);
    press(KEY_A);  // counts the rest
    EXPECT_GE(result->tally().level(), 2) << "the quest's experience levels the fighter up";
    press(KEY_A);
    ASSERT_GE(stepsUntil(GAMEMODE_LEVEL_UP, 120), 0);
    EXPECT_GT(fighter().experience, 0);
    const int saves = save_.saves;

    auto* levelUp = mode<LGameMode_levelUp>();
    for (int i = 0; i < 60 && levelUp->state() != 100; ++i) frame(1.0);
    const int points = levelUp->board().points();
    ASSERT_GT(points, 0);
    for (int i = 0; i < points; ++i) press(KEY_RIGHT);
    press(KEY_A);
    LGameMode_selectQuest* list = nullptr;
    for (int i = 0; i < 300 && !list; ++i) {
        frame(1.0);
        list = mode<LGameMode_selectQuest>();
    }
    ASSERT_NE(list, nullptr) << "back at the quest select";
    EXPECT_EQ(save_.saves, saves + 1) << "the level-up saved";
    EXPECT_EQ(fighter().statPoints, 0);
    idle(3);
    EXPECT_EQ(list->drawnTimes().rfind(formatQuestTime(best, false), 0), 0u) << "its best time";
}
