// Quest stage 1 of the sample tables played headless through the stage mode: the sample root's
// fighter and slime loaded through the character cache, the common actions, a scripted pad.
#include <gtest/gtest.h>

#include "game/objects/stage_world.h"
#include "support/stage_stand_ins.h"

// file_test_support.h needs it first.
#include "engine/core/memory/mem_block.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/files/file_test_support.h"
#include "engine/core/input/key_bits.h"
#include "engine/core/threads/thread_id.h"
#include "engine/core/util/random.h"
#include "engine/graphics/font.h"
#include "engine/graphics/gl_test_context.h"
#include "engine/graphics/offscreen_target.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/render_object.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/scene_defaults.h"
#include "engine/scene/world_node.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/ai_control.h"
#include "game/actions/chara_type_registry.h"
#include "game/actions/common_actions.h"
#include "game/anime/anime_sets.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/game_mode_table.h"
#include "game/app/map_loader.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/events/event_sample_sequences.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/objects/anime_source.h"
#include "game/objects/chara_type_init.h"
#include "game/objects/chara_type_ops.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/command_input.h"
#include "game/objects/game_random.h"
#include "game/objects/item.h"
#include "game/objects/item_table.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_test_support.h"
#include "game/objects/object_update.h"
#include "game/objects/palette_tint.h"
#include "game/objects/shadow.h"
#include "game/objects/target_search.h"
#include "game/play/quest_message_layers.h"
#include "game/play/stage_app_host.h"
#include "game/play/stage_save_records.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"
#include "game/shots/effect_texture_files.h"
#include "game/stage/event_host_stage_mode.h"
#include "game/stage/stage_action_services.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_field_view.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_mode_view.h"
#include "game/stage/stage_object_presentation.h"
#include "game/stage/stage_record_host.h"
#include "game/stage/stage_records.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_tables.h"
#include "game/stage/versus_ranking.h"
#include "tools/content/rfnt2_writer.h"
#include "tools/content/rtex_writer.h"
#include "tools/samplegen/character_kit.h"
#include "tools/samplegen/portrait_art.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

#include "layer_pass_support.h"
#include "stage_play_support.h"
#include "support/menu_sounds_stand_in.h"

namespace {

// What the stage did, each entry with the step it happened at.
struct Trace {
    std::vector<std::string> lines;
    int step = 0;
    bool covered[2] = {};
    void add(const std::string& what) { lines.push_back(std::to_string(step) + " " + what); }
};

class TraceServices : public LStageModeServicesStandIn {
public:
    explicit TraceServices(Trace& t) : t_(t) {}
    void coverScreen(int screen) override {
        t_.covered[screen & 1] = true;
        t_.add("cover " + std::to_string(screen));
    }
    bool covered(int screen) const override { return t_.covered[screen & 1]; }
    bool anyEnabledScreenCovered() const override { return t_.covered[0]; }
    void playMusic(int id) override { t_.add("music " + std::to_string(id)); }
    void pushRetryMenu() override { t_.add("retry menu"); }
    void saveGameData() override { t_.add("save"); }
    void requestMode(int mode) override {
        t_.add("mode " + std::to_string(mode));
        requested = mode;
    }
    int requestedMode() const override { return requested; }
    void showHudPanels(bool show) override { t_.add(show ? "show panels" : "hide panels"); }
    // The menu input presses menuPress on every second step (the player's pad has it too while
    // the stage talks).
    LMenuKeys menuKeys() const override { return {readerKeys(), readerKeys()}; }
    KeyBits readerKeys() const { return t_.step % 2 == 0 ? menuPress : 0; }
    int requested = -1;
    KeyBits menuPress = KEY_A;

private:
    Trace& t_;
};

// The party is the sample fighter alone; fades and the map are over at once.
class TraceCommands : public StageModeCommands {
public:
    explicit TraceCommands(Trace& t) : t_(t) { party_[0].characterId = 1; }
    void fadeOut(int screen, const std::array<float, 4>&, int) override {
        t_.add("fade out " + std::to_string(screen));
        setCovered(screen, true);
    }
    void fadeIn(int screen, int) override {
        t_.add("fade in " + std::to_string(screen));
        setCovered(screen, false);
    }
    // Screen 4 stands for both.
    void setCovered(int screen, bool covered) {
        if (screen != 1) t_.covered[0] = covered;
        if (screen != 0) t_.covered[1] = covered;
    }
    void beginMapLoad(const char16_t* path) override {
        t_.add(path ? "map" : "no map");
        if (path && onMapLoad) onMapLoad(path);
    }
    std::function<void(const char16_t*)> onMapLoad;
    void changeMusic(int bgm) override { t_.add("area music " + std::to_string(bgm)); }
    void startEventSequence(const LEventSequence* sequence,
                            const std::array<int, 4>& args) override {
        t_.add("sequence");
        StageModeCommands::startEventSequence(sequence, args);
    }
    std::span<const LStagePartyEntry> party() const override { return party_; }

private:
    Trace& t_;
    std::array<LStagePartyEntry, 1> party_{};
};

class TraceRecords : public LStageRecordHostStandIn {
public:
    explicit TraceRecords(Trace& t) : t_(t) {}
    bool stageModeExists() const override { return stageMode() != nullptr; }
    int playType() const override { return 1; }
    int quest() const override { return 1; }
    int chosenCharacter() const override { return 1; }
    int clearTime() const override { return stageMode() ? stageMode()->clearTime() : 0; }
    void setQuestClearRecord(int quest, bool cleared, int character, int time) override {
        t_.add("record quest " + std::to_string(quest) + (cleared ? " cleared" : " failed") +
               " by " + std::to_string(character) + " in " + std::to_string(time));
    }

private:
    Trace& t_;
};

// Until the fighters' and enemies' own action sets exist, both sample types fight with one swing:
// the common handler and moves, B starts the sample's first swing (2010) at the nearest foe
// ahead, and the computer think presses B while one stands within reach ahead. Lane moves take
// eight steps, as the types set them.
ObjectHandle foeAhead(const LCharacter& c, float reach) {
    const float ahead = c.facingLeft() ? -reach / 2 : reach / 2;
    return findNearestTarget(c.currentTeam,
                             {c.position.x + ahead, c.position.y + 0.5f, c.position.z},
                             {reach / 2, 1.0f, 0.8f});
}

bool swingOnB(LCharacter& c) {
    if (!(c.pad.pressed & KEY_B) || c.actionNumber == kActBasicAttack) return false;
    beginAction(c, true);
    c.actionNumber = kActBasicAttack;
    c.animId = 2010;
    c.velocity = {};
    c.work.word2 = 0;                              // no previous swing
    c.work.float1 = std::int32_t(foeAhead(c, 2));  // the swing's target
    c.work.word = 8;
    return true;
}

bool swingWhenNear(LCharacter& c) {
    if (foeAhead(c, 2.5f)) c.pad.pressed |= KEY_B;
    return false;
}

// The initial action belongs to the types' own sets: here it is plain standing.
bool handleActions(LCharacter& c) {
    if (c.actionNumber == kActInitial) setIdleAction(c);
    return commonActionHandler(c);
}

constexpr LCharaTypeOps kSwingOps = {{commonCharacterProcess, handleActions, mapCharacterInput,
                                      checkCommonMoveInput, swingOnB, noCharaOp, noCharaOp,
                                      noCharaOp, swingWhenNear}};

constexpr LCharaTypeInitTable makeSwingInits() {
    LCharaTypeInitTable t{};
    for (LCharaTypeInit& row : t) row = noCharaTypeInit;
    t[1] = t[22] = [](LCharacter& c) {
        c.typeOps = &kSwingOps;
        c.laneFramesBack = c.laneFramesFront = 8;
    };
    return t;
}
constexpr LCharaTypeInitTable kSwingInits = makeSwingInits();

class StagePlayTest : public FileTest {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;
    // The message window and the HUD play their cursor sounds.
    MenuSoundsStandIn menuSounds_;

protected:
    void SetUp() override {
        if (!GlTestContext::get()) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "no OpenGL context";
        GlTestContext::recordLimits();
        buildVertexFormats();
        FileTest::SetUp();
        SampleRoot root;
        // Stage 1 fields the heroine and the slime: their files alone, not the whole cast.
        produceDescribedCharacter(root, voskDescription());
        produceDescribedCharacter(root, slimeDescription());
        ASSERT_TRUE(writeSampleRoot(root, folder_ / "fsroot"));
        hosts_.install(services_, commands_, records_);
    }
    void TearDown() override {
        if (!GlTestContext::get()) return;
        hosts_.uninstall(mode_);
        FileTest::TearDown();
        releaseVertexFormats();
    }

    // Starts the stage (1 unless told) and steps until the enemy set stands and the pads are free.
    void begin(int stage = 1) {
        mode_ = std::make_unique<LGameMode_stage>(stage, pads());
        mode_->start();
        for (int i = 0; i < 100 && (!slime() || stageLock() != 0); ++i) step();
    }
    void step() {
        mode_->update();
        ++trace_.step;
    }
    // Steps until the mode asks for another game mode (or the step budget runs out).
    void runUntilModeRequested(int budget) {
        for (int i = 0; i < budget && services_.requested < 0; ++i) step();
    }

    LCharacter* player() const { return asCharacter(lookupObject(playerSlotCharacter(0))); }
    int livingEnemies() const {
        int n = 0;
        for (ObjectHandle h : stageGroups().collect(LStageGroup::Enemies))
            if (LCharacter* c = asCharacter(lookupObject(h)); c && c->hp > 0) ++n;
        return n;
    }
    LCharacter* slime() const {
        for (ObjectHandle h : stageGroups().collect(LStageGroup::Enemies))
            if (LCharacter* c = asCharacter(lookupObject(h)); c && c->hp > 0) return c;
        return nullptr;
    }
    // The character's health runs out and it is removed, as at the end of its defeat.
    static void defeat(LCharacter& c) {
        c.setAllHp(0);
        killObject(&c);
    }
    // The first item listed on the stage.
    static LItem* listedItem() {
        for (ObjectHandle h : stageGroups().collect(LStageGroup::Items))
            if (LObject* o = lookupObject(h); o && o->kind() == ObjectKind::Item)
                return static_cast<LItem*>(o);
        return nullptr;
    }
    bool traced(const std::string& what) const {
        for (const std::string& line : trace_.lines)
            if (line.substr(line.find(' ') + 1) == what) return true;
        return false;
    }
    // A failed quest's end as the player meets it: its music, the retry question, and then the
    // quest choice asked for.
    void expectRetryThenQuestChoice() const {
        EXPECT_TRUE(traced("music 33"));
        EXPECT_TRUE(traced("retry menu"));
        EXPECT_EQ(services_.requested, kModeSelectQuest);
    }

    // Slot 0's pad comes from nextPad, or stays empty with idlePads_. The player reads along:
    // once the quest has failed or run out of time the pad presses KEY_A at every step while
    // confirm_ holds; before, while the stage holds the pads or a sequence runs, it presses the
    // trace's menu keys on every second step.
    LStagePadSource pads() {
        return [this](int slot, CharaPad& pad) {
            if (slot != 0) return;
            pad = idlePads_ ? CharaPad{} : nextPad();
            const int state = mode_ ? mode_->stageState() : 0;
            KeyBits reader = 0;
            if (state == kStageTimeOver || state == kStagePlayersDefeated)
                reader = confirm_ ? KEY_A : 0;
            else if (stageLock() != 0 || (mode_ && mode_->eventSequenceRunning()))
                reader = services_.readerKeys();
            pad.held |= reader;
            pad.pressed |= reader;
        };
    }
    // The fighter walks towards the slime and presses attack once it is near.
    CharaPad nextPad() {
        CharaPad pad;
        if (walkRight_) {
            pad.held = KEY_RIGHT;
            return pad;
        }
        const LCharacter* me = player();
        const LCharacter* foe = slime();
        if (me && !foe && fetchItem_) {
            // With the slime gone the fighter walks over to the item lying on the ground.
            if (const LItem* item = listedItem()) {
                const float dx = item->position.x - me->position.x;
                if (std::fabs(dx) > 0.2f) pad.held = dx > 0 ? KEY_RIGHT : KEY_LEFT;
            }
        }
        if (!me || !foe) return pad;
        const float dx = foe->position.x - me->position.x;
        if (std::fabs(dx) > 1.6f)
            pad.held = dx > 0 ? KEY_RIGHT : KEY_LEFT;
        else if (trace_.step % 2 == 0)
            pad.held = pad.pressed = attackKey_;
        return pad;
    }

    KeyBits attackKey_ = KEY_A;
    bool fetchItem_ = false;
    bool walkRight_ = false;
    bool idlePads_ = false;
    bool confirm_ = true;
    Trace trace_;
    TraceServices services_{trace_};
    TraceCommands commands_{trace_};
    TraceRecords records_{trace_};
    PlayedStageHosts hosts_;
    std::unique_ptr<LGameMode_stage> mode_;
};

// The quest rule loads the fighter and the map and runs the start sequence, which fades in, talks
// and asks (KEY_A answers); then the rule makes the slime's area and frees the pads; the slime's
// defeat ends the only area, and the stage clears with its music, its record
// and the result mode, at the same steps on every run.
TEST_F(StagePlayTest, TheSlimesDefeatEndsTheAreaAndClearsTheStage) {
    begin();
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(slime(), nullptr);
    EXPECT_EQ(player()->typeId, 1);
    EXPECT_EQ(slime()->typeId, 22);
    EXPECT_EQ(mode_->stageState(), kStageInPlay);
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(player()->pad.held, KEY_RIGHT);  // the scripted pad reaches the fighter
    defeat(*slime());
    EXPECT_EQ(mode_->enemyCount(), 0);
    EXPECT_EQ(mode_->areaIndex(), kStageAreaCount);
    runUntilModeRequested(2000);
    EXPECT_EQ(mode_->stageState(), kStageCleared);
    const std::vector<std::string> expected{
        "0 cover 0",      "0 cover 1",      "1 map",
        "2 sequence",     "2 hide panels",  "2 fade in 0",
        "10 show panels", "17 show panels", "18 area music 36",
        "23 fade in 1",   "94 music 35",    "95 record quest 1 cleared by 1 in 64",
        "339 fade out 4", "386 mode 11",
    };
    EXPECT_EQ(trace_.lines, expected);
    // The finish: the screens are already covered, so the mode ends at the next step.
    mode_->finishRequested = true;
    step();
    EXPECT_EQ(mode_->update(), 1);
}

// The shipped quest records keep a clear in the save data: the outcome the quest result screen
// credits (the stage row's experience and gold at full health, its reward item), the times it
// shows, and in the save record the cleared bit, the best time with its character and the bonus
// clear counter.
TEST_F(StagePlayTest, AClearIsKeptInTheSaveDataForTheQuestResult) {
    LGameData data;
    data.play.playType = kPlayBonusQuests;
    data.play.chosenChara = 1;
    data.record.bestTime[1] = 5000;
    LStageRecordHost_save records(data);
    records.install();
    begin();
    ASSERT_NE(slime(), nullptr);
    defeat(*slime());
    runUntilModeRequested(2000);
    ASSERT_EQ(services_.requested, GAMEMODE_QUEST_RESULT);
    const LStageRow& row = *stageRow(1);
    const LClearRewards full = stageClearRewards(row, kPlayBonusQuests, {true, 1, 1, 1});
    EXPECT_EQ(data.questOutcome.experience, std::uint32_t(full.experience));
    EXPECT_EQ(data.questOutcome.completionGold, full.gold);
    // The stage's reward item is listed on the result's rewards page, not among the items found.
    EXPECT_EQ(data.questOutcome.rewardItems, std::vector<std::int32_t>{row.rewardItems[0]});
    EXPECT_TRUE(data.questOutcome.foundItems.empty());
    const int clearTime = mode_->clearTime();
    ASSERT_GT(clearTime, 0);
    EXPECT_EQ(data.play.previousBestTime, 5000);
    EXPECT_EQ(data.play.clearTime, clearTime);
    EXPECT_TRUE(data.record.questsCleared.test(1));
    EXPECT_EQ(data.record.bestTime[1], std::uint32_t(clearTime));
    EXPECT_EQ(data.record.bestTimeChara[1], 1);
    EXPECT_EQ(data.record.questCounters[std::size_t(questCounterPair(kPlayBonusQuests)) * 2], 1u);
    records.uninstall();
}

// Equipment the heroine picks up on the stage is listed among the quest's items found, once, for
// the result screen to obtain or turn into gold; what an earlier try found is not carried into
// this one, and nothing is obtained before the result.
TEST_F(StagePlayTest, PickedUpEquipmentIsListedAmongTheItemsFound) {
    constexpr std::uint16_t kMace = 20;
    // The built-in rows and, up to the mace, equipment rows that look like the herb.
    std::vector<LItemRow> rows(itemTable().begin(), itemTable().end());
    rows.resize(kMace + 1, rows[kItemHerb]);
    setItemTable(rows);
    struct BuiltInRowsAfter {
        ~BuiltInRowsAfter() { setItemTable({}); }
    } builtInRowsAfter;
    LGameData data;
    data.play.playType = kPlayBonusQuests;
    data.play.chosenChara = 1;
    data.questOutcome.foundItems = {kMace + 1};  // left by a failed try
    LStageRecordHost_save records(data);
    records.install();
    begin();
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(slime(), nullptr);
    idlePads_ = true;
    const LVec3 at = player()->position;
    ASSERT_NE(spawnItem(kMace, at.x, at.y + 0.5f, at.z), 0u);
    for (int i = 0; i < 120 && listedItem(); ++i) step();
    EXPECT_EQ(listedItem(), nullptr) << "the mace is still lying on the stage";
    EXPECT_EQ(data.questOutcome.foundItems, std::vector<std::int32_t>{kMace});
    EXPECT_FALSE(isItemObtained(data, kMace)) << "obtained before the result screen";
    idlePads_ = false;
    defeat(*slime());
    runUntilModeRequested(2000);
    ASSERT_EQ(services_.requested, GAMEMODE_QUEST_RESULT);
    EXPECT_EQ(data.questOutcome.foundItems, std::vector<std::int32_t>{kMace});
    records.uninstall();
}

// The program's own cast with its computer control and upkeep, as the shipped program plays.
void useProgramCast() {
    static const LCharaTypeTable types = mergeCharaTypeRows(fighterTypeRows(), enemyTypeRows());
    static const LCharaTypeInitTable inits = charaTypeInitsOf(types);
    setCharaTypeInits(&inits);
    installComputerControl();
    installCharacterUpkeep();
}

// The program's own cast: the heroine's and the slime's action sets from their rooms, merged as
// the program merges them, with the program's computer control and upkeep. The heroine walks up
// to the slime and presses B (the sword) every other step once it is near; within a fixed number
// of steps her blows defeat it and the stage clears. The slime enters in the back lane: spawned
// into the initial action, which has no update, it never moved and could never be reached.
TEST_F(StagePlayTest, TheHeroineDefeatsTheSlimeWithHerOwnSword) {
    useProgramCast();
    attackKey_ = KEY_B;
    begin();
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(slime(), nullptr);
    const int slimeHp = slime()->hp;
    int lowest = slimeHp;
    for (int i = 0; i < 3000 && services_.requested < 0; ++i) {
        step();
        if (const LCharacter* foe = slime()) lowest = std::min<int>(lowest, foe->hp);
    }
    EXPECT_LT(lowest, slimeHp) << "her blows hurt the slime";
    EXPECT_EQ(slime(), nullptr);
    EXPECT_EQ(mode_->stageState(), kStageCleared);
    EXPECT_EQ(services_.requested, GAMEMODE_QUEST_RESULT);
}

// The online co-op quest, played here offline by the heroine with the program's cast: it opens
// without asking anything and fields two slimes in her lane; once she has beaten them the second
// area begins with three more, and beating those clears the quest, within a fixed number of
// steps: short enough for the online runs, and a second area so that their second sync point runs.
TEST_F(StagePlayTest, TheOnlineCoopQuestsTwoAreasFallToTheHeroinesSword) {
    useProgramCast();
    attackKey_ = KEY_B;
    begin(kQuestOnlineCoopFirst);
    ASSERT_NE(player(), nullptr);
    EXPECT_TRUE(traced("map"));
    std::array<int, 2> fielded{};
    int steps = 0;
    for (; steps < 12000 && services_.requested < 0; ++steps) {
        const int area = mode_->areaIndex();
        if (area == 0 || area == 1)
            fielded[std::size_t(area)] = std::max(fielded[std::size_t(area)], livingEnemies());
        step();
    }
    EXPECT_EQ(fielded, (std::array<int, 2>{2, 3}));
    EXPECT_EQ(mode_->stageState(), kStageCleared);
    EXPECT_EQ(services_.requested, GAMEMODE_QUEST_RESULT);
    RecordProperty("steps", steps);
}

// The online ambush, played here offline by the heroine with the program's cast, who stands idle:
// its ogre comes down the meadow and beats her within a fixed number of steps, and the quest
// fails. The online quit prompt's process suite has its guest beaten so.
TEST_F(StagePlayTest, TheOnlineAmbushsOgreBeatsAnIdleHeroine) {
    {
        SampleRoot root;
        produceDescribedCharacter(root, ogreDescription());
        ASSERT_TRUE(writeSampleRoot(root, folder_ / "fsroot"));
    }
    useProgramCast();
    idlePads_ = true;
    confirm_ = false;
    begin(kQuestOnlineAmbush);
    ASSERT_NE(player(), nullptr);
    ASSERT_EQ(livingEnemies(), 1);
    int steps = 0;
    for (; steps < 3000 && mode_->stageState() != kStagePlayersDefeated; ++steps) step();
    EXPECT_EQ(mode_->stageState(), kStagePlayersDefeated);
    EXPECT_EQ(livingEnemies(), 1);
    RecordProperty("steps", steps);
}

// The versus arena, played here offline by the heroine alone: the field takes the scene's versus
// limits as its walls and the arena's music plays; she starts on the left facing the middle, and
// walking right she stops within a unit of the right wall.
TEST_F(StagePlayTest, TheVersusArenaHoldsTheFighterBetweenItsWalls) {
    useProgramCast();
    hosts_.host->setPlayType(kPlayVersusFree);
    begin(kQuestVersusArena);
    const LCharacter* me = player();
    ASSERT_NE(me, nullptr);
    EXPECT_TRUE(traced("map"));
    EXPECT_TRUE(traced("music 18"));
    EXPECT_FLOAT_EQ(stageField().leftWall, -12.0f);
    EXPECT_FLOAT_EQ(stageField().rightWall, 12.0f);
    EXPECT_FLOAT_EQ(me->position.x, -6.0f);
    EXPECT_FALSE(me->facingLeft());
    walkRight_ = true;
    for (int i = 0; i < 1200; ++i) step();
    EXPECT_GE(me->position.x, 11.0f);
    EXPECT_LE(me->position.x, 12.0f);
}

// An online guest's clear leaves for the modes after the game that the quest was cleared and the
// follow-up mode (the network entry, searching again); a failure then marks it not cleared and
// keeps the follow-up.
TEST_F(StagePlayTest, AnOnlineGuestsClearLeavesTheFollowUpForTheNextMode) {
    LGameData data;
    data.play.playType = kPlayOnlineBonus2;
    data.play.roomRole = kRoomGuest;
    data.play.chosenChara = 1;
    LStageRecordHost_save records(data);
    records.install();
    begin();
    ASSERT_NE(slime(), nullptr);
    defeat(*slime());
    runUntilModeRequested(2000);
    ASSERT_EQ(services_.requested, GAMEMODE_QUEST_RESULT);
    EXPECT_TRUE(data.play.net.questCleared);
    EXPECT_EQ(data.play.net.returnMode, GAMEMODE_NET_INIT);
    EXPECT_TRUE(data.play.net.researchPending);
    recordStageFailure();
    EXPECT_FALSE(data.play.net.questCleared);
    EXPECT_EQ(data.play.net.returnMode, GAMEMODE_NET_INIT);
    records.uninstall();
}

// The records of a ranked versus game (the first character chosen) kept in `data` while it lives,
// over an empty order of defeat.
struct RankedVersusRecords {
    LGameData data;
    LStageRecordHost_save records{data};
    RankedVersusRecords() {
        data.play.playType = kPlayVersusRanked;
        data.play.chosenChara = 1;
        records.install();
        versusRanking() = LVersusRanking{};
    }
    ~RankedVersusRecords() {
        records.uninstall();
        versusRanking() = LVersusRanking{};
    }
};

// A versus game's end is kept for the versus result screen: the outcome, the local player's
// place and a win's health ratio (a loss keeps none), beside the ranked counters.
TEST_F(StagePlayTest, AVersusResultIsKeptForTheVersusResultScreen) {
    RankedVersusRecords game;
    LGameData& data = game.data;
    versusRanking().append(2);
    recordVersusWin(0.75f);
    EXPECT_EQ(data.play.versus.outcome, kVersusWon);
    EXPECT_EQ(data.play.versus.place, 1) << "not defeated: the number of defeated teams";
    EXPECT_FLOAT_EQ(data.play.versus.healthRatio, 0.75f);
    recordVersusLoss();
    EXPECT_EQ(data.play.versus.outcome, kVersusLost);
    EXPECT_EQ(data.play.versus.healthRatio, 0.0f);
    const std::size_t ranked = std::size_t(LVersusKind::Ranked) * 2;
    EXPECT_EQ(data.record.versusCounters[ranked], 1u);
    EXPECT_EQ(data.record.versusCounters[ranked + 1], 1u);
}

// A defeated local player was defeated first (place 0): its place is found by its slot, although
// its body, kept on the field, is no longer the slot's character nor on its team.
TEST_F(StagePlayTest, ADefeatedLocalPlayersPlaceIsItsSlotsInTheOrderOfDefeat) {
    useProgramCast();
    hosts_.host->setPlayType(kPlayVersusRanked);
    begin(kQuestVersusArena);
    RankedVersusRecords game;
    const LGameData& data = game.data;
    LCharacter* me = player();
    ASSERT_NE(me, nullptr);
    defeat(*me);
    ASSERT_EQ(versusRanking().count, 1);
    ASSERT_EQ(player(), nullptr) << "the body is not the slot's character any more";
    recordVersusLoss();
    EXPECT_EQ(data.play.versus.outcome, kVersusLost);
    EXPECT_EQ(data.play.versus.place, 0);
}

// What a run leaves in the world: its state hash after each step, with the trace of what the
// stage did.
struct RunRecord {
    std::vector<std::uint64_t> hashes;
    std::vector<std::string> lines;
};

// A stage runs, the world is reset, and the stage runs again: the second run starts from exactly
// the state the first did and steps through exactly the same states, so nothing of the first
// (objects and their handle generations, hits, boxes, field, groups, commands, camera, flags,
// the rule's state) reached it. After the reset every piece is empty again.
TEST_F(StagePlayTest, AResetWorldRunsTheStageAgainAsIfNew) {
    const std::uint64_t fresh = world.stateHash();
    // Stage 1 for a fixed number of steps, the fighter walking up to the slime and swinging;
    // then the mode finishes.
    auto run = [&] {
        RunRecord r;
        trace_ = Trace{};
        begin();
        for (int i = 0; i < 240; ++i) {
            step();
            r.hashes.push_back(world.stateHash());
        }
        r.lines = trace_.lines;
        mode_->finish();
        mode_.reset();
        return r;
    };
    const RunRecord first = run();
    ASSERT_NE(world.stateHash(), fresh) << "the first run left its state";
    world.reset();
    EXPECT_EQ(world.objects.liveCount, 0);
    EXPECT_EQ(world.objects.generations[1], 0u) << "handle generations start again";
    EXPECT_EQ(world.hits.body.count, 0);
    EXPECT_EQ(world.frameBoxes.list(1).count, 0);
    EXPECT_EQ(world.flags, 0);
    EXPECT_TRUE(stageGroups().collect(LStageGroup::Enemies).empty());
    EXPECT_TRUE(stageCommands().empty());
    EXPECT_EQ(stageCamera().target(), 0u);
    EXPECT_EQ(stageLock(), 0);
    EXPECT_EQ(world.stateHash(), fresh);
    const RunRecord second = run();
    EXPECT_EQ(second.lines, first.lines);
    ASSERT_EQ(second.hashes.size(), first.hashes.size());
    for (std::size_t i = 0; i < first.hashes.size(); ++i)
        ASSERT_EQ(second.hashes[i], first.hashes[i]) << "the runs part at step " << i;
}

// Stage 1's start sequence holds the stage until the player answers: the guide's line finishes by
// itself after its page time, then the question waits with its two answers as a list while the
// pads stay locked and no enemy stands. Moving the cursor down and deciding answers 2 ("Not
// yet"); the sequence then says its last line and ends, and the rule goes on to the area.
TEST_F(StagePlayTest, TheStartSequenceWaitsForTheAnswer) {
    services_.menuPress = 0;
    mode_ = std::make_unique<LGameMode_stage>(1, pads());
    mode_->start();
    for (int i = 0; i < 20 && !mode_->eventWindowOpen(); ++i) step();
    ASSERT_TRUE(mode_->eventSequenceRunning());
    ASSERT_TRUE(mode_->eventWindowOpen());
    const LEventMessageWindow& window = mode_->eventHost()->messageWindow();
    for (int i = 0; i < 300; ++i) step();
    EXPECT_TRUE(mode_->eventSequenceRunning());
    EXPECT_EQ(window.state(), LMessageState::List);
    EXPECT_EQ(window.listCount(), 2);
    EXPECT_EQ(window.answer(), 0);
    EXPECT_NE(stageLock(), 0);
    EXPECT_EQ(slime(), nullptr);

    services_.menuPress = KEY_DOWN;
    for (int i = 0; i < 4 && window.listCursor() == 0; ++i) step();
    EXPECT_EQ(window.listCursor(), 1);
    services_.menuPress = KEY_A;
    for (int i = 0; i < 4 && window.answer() <= 0; ++i) step();
    EXPECT_EQ(window.answer(), 2);
    for (int i = 0; i < 20 && mode_->eventSequenceRunning(); ++i) step();
    EXPECT_FALSE(mode_->eventSequenceRunning());
    EXPECT_FALSE(mode_->eventWindowOpen());
    for (int i = 0; i < 100 && (!slime() || stageLock() != 0); ++i) step();
    EXPECT_NE(slime(), nullptr);
    EXPECT_EQ(stageLock(), 0);
    EXPECT_TRUE(traced("hide panels"));
    EXPECT_TRUE(traced("show panels"));
}

// What became of the item a defeated character dropped, step by step.
struct DropWatch {
    int spawnedAt = -1, landedAt = -1, pickedAt = -1;
    LVec3 spawnPosition, dropperPosition, restPosition;
    std::uint16_t itemId = 0;
    float top = -1;
    bool fell = false;
    // The fighter just before the pick-up, and right after it.
    std::int16_t hpBefore = 0, mpBefore = 0, hpAfter = 0, lowerHpAfter = 0, mpAfter = 0;
};

// The fighter walks up to the slime and swings while computer control drives the slime, which
// fights back and lands hits of its own; only hits bring health down, the slime's defeat and fade
// end the area and the stage clears, the same on every run. The slime drops its herb, which
// rises, falls, bounces to rest on the ground and heals the fighter who walks over it.
TEST_F(StagePlayTest, TheFighterBeatsTheSlimeWithItsSwings) {
    setCharaTypeInits(&kSwingInits);
    installComputerControl();
    attackKey_ = KEY_B;
    begin();
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(slime(), nullptr);
    // Twelve units away, the slime comes over to the fighter's lane and strikes first.
    slime()->position.x = 6;
    const int slimeHp = slime()->hp, fighterHp = player()->hp;
    const ObjectHandle slimeHandle = slime()->handle;
    DropWatch drop;
    for (int i = 0; i < 3000 && services_.requested < 0; ++i) {
        const LCharacter& fighter = *player();
        const std::int16_t hp = fighter.hp, mp = fighter.mp;
        step();
        LItem* item = listedItem();
        if (!item) continue;
        const LCharacter& after = *player();
        if (drop.spawnedAt < 0) {
            drop.spawnedAt = trace_.step;
            trace_.add("item " + std::to_string(item->itemId) + " dropped");
            drop.itemId = item->itemId;
            drop.spawnPosition = item->position;
            if (const LCharacter* dropper = asCharacter(lookupObject(slimeHandle)))
                drop.dropperPosition = dropper->position;
        }
        drop.top = std::max(drop.top, item->position.y);
        drop.fell = drop.fell || item->velocity.y < 0;
        if (drop.landedAt < 0 && drop.fell && item->velocity == LVec3{}) {
            drop.landedAt = trace_.step;
            drop.restPosition = item->position;
            trace_.add("item lands");
            fetchItem_ = true;
        }
        if (drop.pickedAt < 0 && item->state == 3) {
            drop.pickedAt = trace_.step;
            trace_.add("item picked up");
            drop.hpBefore = hp, drop.mpBefore = mp;
            drop.hpAfter = after.hp, drop.lowerHpAfter = after.lowerHp, drop.mpAfter = after.mp;
        }
    }
    EXPECT_EQ(mode_->stageState(), kStageCleared);
    EXPECT_EQ(slime(), nullptr);
    ASSERT_NE(player(), nullptr);
    EXPECT_GT(player()->hp, 0);
    EXPECT_LT(drop.hpBefore, fighterHp);
    EXPECT_GT(slimeHp, 0);

    // The herb appears where the slime lies, half its size lower (the slime's feet probe the
    // ground a little below), in the slime's lane.
    ASSERT_GT(drop.spawnedAt, 0);
    EXPECT_EQ(drop.itemId, kItemHerb);
    EXPECT_EQ(drop.spawnPosition.x, drop.dropperPosition.x);
    EXPECT_NEAR(drop.spawnPosition.y, drop.dropperPosition.y - 28 * 0.02f / 2, 0.02f);
    EXPECT_EQ(drop.spawnPosition.z, 0);
    // It rises, falls and comes to rest on the ground.
    EXPECT_GT(drop.top, drop.spawnPosition.y + 1);
    ASSERT_GT(drop.landedAt, drop.spawnedAt);
    EXPECT_NEAR(drop.restPosition.y, 0, 0.02f);
    EXPECT_EQ(drop.restPosition.x, drop.spawnPosition.x);
    // The fighter picks it up: a quarter of each gauge back, the red part healed.
    ASSERT_GT(drop.pickedAt, drop.landedAt);
    const LCharacter& fighter = *player();
    EXPECT_EQ(drop.hpAfter, std::min<int>(fighter.maxHp, drop.hpBefore + fighter.maxHp / 4));
    EXPECT_EQ(drop.lowerHpAfter, drop.hpAfter);
    EXPECT_EQ(drop.mpAfter, std::min<int>(fighter.maxMp, drop.mpBefore + fighter.maxMp / 4));
    EXPECT_EQ(listedItem(), nullptr);
    const std::vector<std::string> expected{
        "0 cover 0",
        "0 cover 1",
        "1 map",
        "2 sequence",
        "2 hide panels",
        "2 fade in 0",
        "10 show panels",
        "17 show panels",
        "18 area music 36",
        "23 fade in 1",
        "937 item 2 dropped",
        "1006 music 35",
        "1007 record quest 1 cleared by 1 in 976",
        "1035 item lands",
        "1113 item picked up",
        "1251 fade out 4",
        "1298 mode 11",
    };
    EXPECT_EQ(trace_.lines, expected);
}

// Drawn frames of the stage: the map under a world node through the map loader, the objects'
// nodes from the stage presentation and the stage camera, into a 320 x 180 target.
class StageDrawTest : public StagePlayTest {
protected:
    using Pixels = std::vector<std::uint8_t>;

    void SetUp() override {
        StagePlayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SampleRoot maps;
        produceMaps(maps);
        produceEffects(maps);
        ASSERT_TRUE(writeSampleRoot(maps, folder_ / "fsroot"));
        // The round shadow and the other effect textures as the program loads them.
        for (std::uint32_t id = 1; id <= kLastEffectSpriteId; ++id)
            ASSERT_NE(effects_.preloadEffectTexture(id, false), nullptr) << id;
        setEffectTextureService(&effects_);
        std::array<RDisplayRect, 4> rects{};
        rects.fill({0, 0, width_, height_});
        context_.setUpDisplays(rects, nullptr);
        context_.setShadersEnabled(true);
        context_.setUpDefaults();
        target_.emplace(width_, height_);
        glViewport(0, 0, width_, height_);
        world_ = makeRef<RWorldNode>();
        world_->setDepthMeasure(1);
        camera_ = makeRef<RCameraNode>(RCameraNode::kPerspective);
        camera_->setViewport(width_, height_);
        world_->setCamera(camera_);
        stageCamera().attach(camera_.get());
        presentation_ = std::make_unique<LStageObjectPresentation>(world_.get(), nullptr);
        setObjectPresentation(presentation_.get());
        maps_ = std::make_unique<LMapLoader>(world_.get());
        commands_.onMapLoad = [this](const char16_t* path) {
            maps_->load(path);
            while (!maps_->poll()) std::this_thread::yield();
        };
    }
    void TearDown() override {
        if (!GlTestContext::get()) return;
        if (mode_) mode_->finish();
        mode_.reset();
        clearObjects();
        setObjectPresentation(nullptr);
        stageCamera().attach(nullptr);
        setCurrentCameraNode(nullptr);
        maps_.reset();
        presentation_.reset();
        world_ = nullptr;
        camera_ = nullptr;
        target_.reset();
        setEffectTextureService(nullptr);
        effects_.releaseEffectTextures();
        context_.releaseAll();
        StagePlayTest::TearDown();
    }

    // One frame over a grey clear colour of that level (0 black).
    Pixels draw(float clearLevel = 0) {
        syncAllObjects();
        glDisable(GL_SCISSOR_TEST);  // the whole frame, whatever the GL context was left with
        glClearColor(clearLevel, clearLevel, clearLevel, 1);
        glClearDepth(1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world_->advance(1);
        EXPECT_TRUE(world_->draw());
        world_->afterDraw();
        Pixels rgba(std::size_t(width_) * height_ * 4);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    // The stage drawn whole, then without the fighter and then without the slime, each hidden
    // for its one frame, with where the two stood.
    struct FigureDraws {
        Pixels all, noFighter, noSlime;
        LVec3 fighterAt, slimeAt;
    };
    FigureDraws drawWithoutEachFigure() {
        FigureDraws d;
        d.all = draw();
        d.fighterAt = player()->position, d.slimeAt = slime()->position;
        player()->meshNode->setVisible(false);
        d.noFighter = draw();
        player()->meshNode->setVisible(true);
        slime()->meshNode->setVisible(false);
        d.noSlime = draw();
        slime()->meshNode->setVisible(true);
        return d;
    }
    // Pixels that differ between two frames, within a box of half size r around a world point
    // (the whole frame when r is 0).
    int changedAround(const Pixels& a, const Pixels& b, const LVec3& p, int r) {
        int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
        if (r > 0) {
            const auto c = camera_->viewProjectionMatrix().transform(p.x, p.y, p.z, 1);
            const int x = int((c[0] / c[3] * 0.5f + 0.5f) * width_);
            const int y = int((c[1] / c[3] * 0.5f + 0.5f) * height_);
            x0 = std::max(0, x - r), x1 = std::min(width_, x + r);
            y0 = std::max(0, y - r), y1 = std::min(height_, y + r);
        }
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = (std::size_t(y) * width_ + std::size_t(x)) * 4;
                if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++changed;
            }
        return changed;
    }

    int width_ = 320, height_ = 180;
    RRenderContext context_;
    RSceneDefaults sceneDefaults_;
    std::optional<OffscreenTarget> target_;
    RRef<RWorldNode> world_;
    RRef<RCameraNode> camera_;
    std::unique_ptr<LStageObjectPresentation> presentation_;
    std::unique_ptr<LMapLoader> maps_;
    LEffectTextureFiles files_{[] { return 0; }, [] { return false; }, 1.0f};
    LEffectTextureCache effects_{files_};
};

// After two hundred steps of the fighter walking up to the slime, the map, the fighter and the
// slime each show: hiding one changes the pixels where it stands.
TEST_F(StageDrawTest, TheMapTheFighterAndTheSlimeAreOnScreen) {
    setCharaTypeInits(&kSwingInits);
    installComputerControl();
    attackKey_ = 0;
    begin();
    for (int i = 0; i < 200; ++i) step();
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(slime(), nullptr);
    ASSERT_TRUE(maps_->mapNode());
    ASSERT_TRUE(player()->meshNode);
    ASSERT_TRUE(slime()->meshNode);
    const auto [all, noFighter, noSlime, fighterAt, slimeAt] = drawWithoutEachFigure();
    maps_->mapNode()->setVisibleTree(false);
    const Pixels noMap = draw();
    const LVec3 up{0, 0.5f, 0};
    EXPECT_GT(changedAround(all, noFighter, {fighterAt.x, fighterAt.y + up.y, fighterAt.z}, 12),
              20);
    EXPECT_GT(changedAround(all, noSlime, {slimeAt.x, slimeAt.y + 0.3f, slimeAt.z}, 12), 20);
    EXPECT_GT(changedAround(all, noMap, {}, 0), width_ * height_ / 8);
}

// The stage as the program's window shows it: display 0 of the 1280 x 720 window is 1200 x 720.
class StageWindowDrawTest : public StageDrawTest {
protected:
    StageWindowDrawTest() {
        width_ = 1200;
        height_ = 720;
    }
    // The share of the frame's top quarter (the sky above everyone's heads) that is not black.
    double skyShown(const Pixels& rgba) const {
        int lit = 0;
        const int rows = height_ / 4;
        for (int y = height_ - rows; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = (std::size_t(y) * width_ + std::size_t(x)) * 4;
                if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 30) ++lit;
            }
        return double(lit) / (double(rows) * width_);
    }
};

// Nobody moves (the fighters' own action sets do not answer the pad yet): once the start
// sequence is answered and the camera has settled, the opening frame shows the fighter and the
// slime, under a sky.
TEST_F(StageWindowDrawTest, TheOpeningFrameShowsTheFighterAndTheSlimeUnderTheSky) {
    idlePads_ = true;
    begin();
    for (int i = 0; i < 90; ++i) step();
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(slime(), nullptr);
    ASSERT_TRUE(player()->meshNode);
    ASSERT_TRUE(slime()->meshNode);
    const auto [all, noFighter, noSlime, fighterAt, slimeAt] = drawWithoutEachFigure();
    EXPECT_GT(changedAround(all, noFighter, {fighterAt.x, fighterAt.y + 0.5f, fighterAt.z}, 40),
              400);
    EXPECT_GT(changedAround(all, noSlime, {slimeAt.x, slimeAt.y + 0.3f, slimeAt.z}, 40), 400);
    EXPECT_GT(skyShown(all), 0.95);
}

// The characters' round shadows show the generated effect texture 1 under their feet, whole:
// hiding a character's shadow node changes as many pixels over the map's ground as over an empty
// white frame. The shadows lie on the ground, in its plane; drawn in it, they passed or failed
// the depth test pixel by pixel as rounding fell for the step's camera and feet, and the
// fighter's showed no pixel at all.
TEST_F(StageDrawTest, RoundShadowsUnderTheCharacters) {
    setCharaTypeInits(&kSwingInits);
    installComputerControl();
    attackKey_ = 0;
    begin();
    for (int i = 0; i < 60; ++i) step();
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(slime(), nullptr);
    LCharacter* const characters[] = {player(), slime()};
    for (LCharacter* c : characters) {
        ASSERT_TRUE(c->shadowNode);
        ASSERT_TRUE(c->shadow.flags & kShadowRound);
        c->meshNode->setVisible(false);
    }
    // Pixels the shadow of c changes in the frame draw gives.
    auto shadowPixels = [&](LCharacter& c, const std::function<Pixels()>& draw) {
        const Pixels with = draw();
        c.shadowNode->setVisible(false);
        const Pixels without = draw();
        c.shadowNode->setVisible(true);
        return changedAround(with, without, {c.position.x, c.shadow.groundY, c.position.z}, 12);
    };
    int overGround[2], overNothing[2];
    for (int i = 0; i < 2; ++i)
        overGround[i] = shadowPixels(*characters[i], [this] { return draw(); });
    maps_->mapNode()->setVisibleTree(false);
    for (int i = 0; i < 2; ++i)
        overNothing[i] = shadowPixels(*characters[i], [this] { return draw(1); });
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(overNothing[i], 10) << i;
        EXPECT_GE(overGround[i], overNothing[i] * 9 / 10) << i;
    }
}

// The message window and portraits of the sample stages' sequences on screen 0, drawn into a
// 400 x 240 target: the frame and name plate from the generated interface sheet (read through the
// effect texture cache), the texts in a font whose glyphs are solid white blocks.
class StageMessageDrawTest : public StagePlayTest {
protected:
    static constexpr int kWidth = 400, kHeight = 240;
    using Rgb = std::array<int, 3>;

    void SetUp() override {
        StagePlayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setMainThreadId(currentThreadId());
        sheet_ = drawUiSheet();
        SampleRoot ui;
        produceUi(ui);
        ASSERT_TRUE(writeSampleRoot(ui, folder_ / "fsroot"));
        // The interface sheet as the program loads it: the generated file through the cache.
        ASSERT_NE(textures_.preloadEffectTexture(kTexCommonUiSheet, true), nullptr);
        setEffectTextureService(&textures_);
        font_ = blockFont();
        ASSERT_TRUE(font_);
        ASSERT_EQ(font_->id(), 1);
        target_.emplace(kWidth, kHeight);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        setDefault2dFlags(R2D_DEPTH_SORT);
        std::array<RDisplayRect, 4> rects{};
        rects.fill({0, 0, kWidth, kHeight});
        context_.setUpDisplays(rects, nullptr);
        context_.setShadersEnabled(true);
        context_.setUpDefaults();
        screens_ = create2dScreens();
    }
    void TearDown() override {
        if (!GlTestContext::get()) return;
        if (mode_) mode_->finish();
        mode_.reset();
        screens_ = {};
        context_.releaseAll();
        target_.reset();
        setDefault2dFlags(0);
        font_ = nullptr;
        setEffectTextureService(nullptr);
        setMainThreadId(0);
        StagePlayTest::TearDown();
    }

    // Printable ASCII, each glyph a white 8 x 16 block advancing 10 pixels.
    static RRef<RFont> blockFont() {
        Rfnt2Spec spec;
        spec.charWidth = 10;
        spec.charHeight = 16;
        for (char16_t c = u' '; c <= u'~'; ++c)
            spec.glyphs.push_back({c, 0, 0, 0, 8, 16, 10, 0, 0});
        std::vector<std::uint8_t> white(8 * 16 * 4, 0xFF);
        spec.pages = {writeRtex(8, 16, 2, 32, white)};
        const std::vector<std::uint8_t> bytes = writeRfnt2(spec);
        RRef<RMemBlock> image = RMemBlock_heap::create(bytes.size());
        std::copy(bytes.begin(), bytes.end(), image->data());
        RRef<RFont> font = makeRef<RFont>();
        return font->initFromMemfs(image) ? font : nullptr;
    }

    // One drawn frame of screen 0's layers after the step.
    void drawScreen0() {
        runLayerPasses();
        for (const RRef<R2dScreen>& s : screens_) s->update(1.0f);
        context_.clear();
        context_.setScissorViewport(0, 0, kWidth, kHeight);
        context_.beginDisplay(0);
        for (const RRef<R2dScreen>& s : screens_)
            if (s->displayIndex() == 0) s->draw();
        glFinish();
    }
    Rgb pixel(int x, int y) const {
        std::uint8_t rgba[4] = {};
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    // A sheet pixel over the black clear colour.
    Rgb sheetShown(int x, int y) const {
        const Rgba c = sheet_.at(x, y);
        return {c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255};
    }
    // Whether a drawn pixel has a colour of the frame's centre piece (each channel within the
    // piece's range), as its stretched texels are filtered.
    bool inCentrePiece(const Rgb& p) const {
        Rgb low{255, 255, 255}, high{0, 0, 0};
        for (int y = 512; y < 528; ++y)
            for (int x = 640; x < 656; ++x) {
                const Rgb c = sheetShown(x, y);
                for (std::size_t i = 0; i < 3; ++i)
                    low[i] = std::min(low[i], c[i]), high[i] = std::max(high[i], c[i]);
            }
        if (p == Rgb{0, 0, 0}) return false;
        for (std::size_t i = 0; i < 3; ++i)
            if (p[i] < low[i] - 4 || p[i] > high[i] + 4) return false;
        return true;
    }
    static bool near(const Rgb& a, const Rgb& b, int tolerance) {
        for (std::size_t i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }

    RgbaImage sheet_{1, 1};
    LEffectTextureFiles files_{[] { return 0; }, [] { return false; }, 1.0f};
    LEffectTextureCache textures_{files_};
    RRef<RFont> font_;
    RRenderContext context_;
    std::array<RRef<R2dScreen>, k2dScreenCount> screens_;
    std::optional<OffscreenTarget> target_;
};

// Stage 1 starts with its sequence on screen: the guide's name on its plate and the typed line in
// the framed box at the bottom, nothing above it. Deciding "Yes" at the question goes on to the
// guide's last line ("Let's go!", nine glyphs); then the sequence ends and the window is gone.
TEST_F(StageMessageDrawTest, TheStartSequenceShowsTheGuidesLineInTheMessageWindow) {
    services_.menuPress = 0;
    mode_ = std::make_unique<LGameMode_stage>(1, pads());
    mode_->start();
    const LEventMessageWindow* window = nullptr;
    for (int i = 0; i < 200; ++i) {
        step();
        window = &mode_->eventHost()->messageWindow();
        if (window->state() == LMessageState::EndWait) break;
    }
    ASSERT_EQ(window->state(), LMessageState::EndWait);
    const RFontText& text = mode_->eventHost()->messageScreen().messageText();
    EXPECT_EQ(text.glyphCount(), std::u16string_view(u"A slime blocks the road.").size());
    drawScreen0();

    constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};
    // Below the text line the frame's centre piece (set 35 entry 5, sheet (640, 512)) is
    // stretched across the box, above its bottom edge (y 232 on).
    for (int x = 30; x < 370; x += 7)
        EXPECT_TRUE(inCentrePiece(pixel(x, 216))) << "the frame's centre at x " << x;
    // The top-left corner (entry 1) at the frame's corner (-6, 168).
    const AnimeSetFrame& corner = kAnimeSetTable[35].frames[1];
    EXPECT_TRUE(near(pixel(2, 172), sheetShown(corner.x + 8, corner.y + 4), 8))
        << "the frame's corner";
    // The first glyph of the line at the text origin (40, 184) in white.
    EXPECT_TRUE(near(pixel(44, 192), kWhite, 8)) << "the line's first glyph";
    // The speaker's name at (34, 165) in the name colour.
    EXPECT_TRUE(near(pixel(38, 172), {236, 181, 81}, 8)) << "the speaker's name";
    EXPECT_TRUE(near(pixel(200, 100), kBlack, 2)) << "above the window";

    services_.menuPress = KEY_A;
    for (int i = 0; i < 40 && text.glyphCount() != 9; ++i) step();
    EXPECT_EQ(text.glyphCount(), 9u);
    for (int i = 0; i < 40 && mode_->eventSequenceRunning(); ++i) step();
    EXPECT_FALSE(mode_->eventSequenceRunning());
    drawScreen0();
    for (int x = 30; x < 370; x += 7)
        EXPECT_TRUE(near(pixel(x, 216), kBlack, 2)) << "the window has closed, x " << x;
}

// The tutorial's first lesson opens on the guide: while her first line waits for a key, her
// smiling portrait from the sample root stands in her slot's place, (60, 240), at a third of its
// size with its bottom centre there, under the name plate and the window. Above the plate's top
// (y 156) every pixel where the picture is solid shows its colour, and every pixel where it is
// clear stays black: nothing of it lies elsewhere.
TEST_F(StageMessageDrawTest, TheTutorialsGuideSpeaksBesideHerPortrait) {
    SampleRoot portraits;
    producePortraits(portraits);
    ASSERT_TRUE(writeSampleRoot(portraits, folder_ / "fsroot"));
    services_.menuPress = 0;
    mode_ = std::make_unique<LGameMode_stage>(kQuestTutorialFirst, pads());
    mode_->start();
    const LEventMessageWindow& window = mode_->eventHost()->messageWindow();
    for (int i = 0; i < 400 && window.state() != LMessageState::CursorWait; ++i) step();
    ASSERT_EQ(window.state(), LMessageState::CursorWait) << "the guide's first line";
    // The streamed picture shows a few layer steps after it is asked for.
    for (int i = 0; i < 2000 && portraitShownFrame(int(kGuidePortraitSlot)) != kGuideSmiling; ++i) {
        runLayerPasses();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(portraitShownFrame(int(kGuidePortraitSlot)), kGuideSmiling);
    drawScreen0();
    std::vector<std::uint8_t> rgba(std::size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const auto shown = [&](int x, int y) {
        const std::uint8_t* c = &rgba[(std::size_t(kHeight - 1 - y) * kWidth + x) * 4];
        return Rgb{c[0], c[1], c[2]};
    };

    const RgbaImage picture = drawGuidePortrait(kGuideSmiling);
    constexpr float kPlaceX = 60, kPlaceY = 240, kScale = 0.3333f;
    constexpr int kNamePlateTop = 156, kReach = 6;  // picture pixels around a display pixel
    const float left = kPlaceX - float(picture.width() / 2) * kScale;
    const float top = kPlaceY - float(picture.height()) * kScale;
    int solid = 0, solidWrong = 0, clearWrong = 0;
    std::string lastWrong;
    for (int y = 0; y < kNamePlateTop; ++y)
        for (int x = 0; x < kWidth / 2; ++x) {
            // The picture under the pixel's centre, and whether the picture around it is all
            // clear or all solid in about that colour (an edge is filtered: not read).
            const int u = int(std::floor((float(x) + 0.5f - left) / kScale));
            const int v = int(std::floor((float(y) + 0.5f - top) / kScale));
            const Rgba c = picture.at(u, v);
            bool clear = true, even = true;
            for (int dv = -kReach; dv <= kReach; ++dv)
                for (int du = -kReach; du <= kReach; ++du) {
                    const Rgba n = picture.at(u + du, v + dv);
                    clear = clear && n.a == 0;
                    even = even && n.a == 255 && std::abs(n.r - c.r) <= 12 &&
                           std::abs(n.g - c.g) <= 12 && std::abs(n.b - c.b) <= 12;
                }
            const Rgb p = shown(x, y);
            const bool wrong =
                clear ? !near(p, {0, 0, 0}, 2) : even && !near(p, {c.r, c.g, c.b}, 16);
            solid += even && !wrong;
            if (wrong) {
                (clear ? clearWrong : solidWrong) += 1;
                lastWrong = std::to_string(x) + ", " + std::to_string(y);
            }
        }
    std::printf("[ portrait ] %d solid pixels shown, %d wrong, %d clear ones drawn over\n", solid,
                solidWrong, clearWrong);
    EXPECT_GT(solid, 1500) << "the guide's portrait above her name plate";
    EXPECT_EQ(solidWrong, 0) << "the last at " << lastWrong;
    EXPECT_EQ(clearWrong, 0) << "the last at " << lastWrong;
}

// The failure's message as the shipped program shows it: the generated English picture, its
// words in red at the middle of the upper screen, nothing drawn beside them but the veil.
TEST_F(StageMessageDrawTest, TheQuestFailedPictureShowsAtTheMiddleOfTheScreen) {
    SampleRoot pictures;
    produceQuestMessages(pictures);
    ASSERT_TRUE(writeSampleRoot(pictures, folder_ / "fsroot"));
    RRef<RRaniLoader8888> loader = makeRef<RRaniLoader8888>();
    ASSERT_TRUE(loader->load(true, u"/spec_win/lang_en/misc/quest_hyouji.rani"));
    LQuestMessageLayers failed(raniSourceOf(loader), 1, true);
    ASSERT_TRUE(failed.message());
    for (int i = 0; i < 10 && failed.message()->shownFrame() != 1; ++i) failed.message()->step();
    ASSERT_EQ(failed.message()->shownFrame(), 1);
    drawScreen0();
    // The words, red with a dark rim, about 110 x 11 around (200, 112); nothing beside them.
    for (const auto& [x, y] : {std::pair{130, 112}, {270, 112}, {200, 100}, {200, 124}})
        EXPECT_TRUE(near(pixel(x, y), {0, 0, 0}, 2)) << "beside the words at " << x << ", " << y;
    int red = 0;
    for (int x = 150; x < 250; ++x) {
        const Rgb p = pixel(x, 112);
        red += p[0] > 150 && p[1] + 90 < p[0];  // red, well above its green
    }
    EXPECT_GT(red, 10) << "the words";
}

// The area's timer runs out with the slime standing: time over, the failure music, the retry
// menu, saving, and back to the quest choice.
TEST_F(StagePlayTest, TimeOverAsksForARetry) {
    begin();
    const int limit = stageRow(1)->timeLimit * 60;
    EXPECT_GT(mode_->timeLeft(), limit - 20);
    runUntilModeRequested(limit + 1000);
    EXPECT_EQ(mode_->stageState(), kStageTimeOver);
    EXPECT_EQ(mode_->timeLeft(), 0);
    EXPECT_TRUE(traced("music 33"));
    EXPECT_TRUE(traced("retry menu"));
    EXPECT_TRUE(traced("save"));
    EXPECT_EQ(services_.requested, kModeSelectQuest);
    EXPECT_FALSE(traced("music 35"));
}

TEST_F(StagePlayTest, TheFightersDefeatAsksForARetry) {
    begin();
    ASSERT_NE(player(), nullptr);
    defeat(*player());
    EXPECT_EQ(mode_->stageState(), kStagePlayersDefeated);
    EXPECT_EQ(stageLock(), 1);
    runUntilModeRequested(2000);
    expectRetryThenQuestChoice();
}

// The heroine stands idle, poisoned, and the poison alone drains her last hit points: that is a
// defeat like any other, so the quest fails with its music and message, which waits for A or B,
// and then the retry question.
TEST_F(StagePlayTest, APoisonedHeroineDrainedToNothingFailsTheQuest) {
    useProgramCast();
    idlePads_ = true;
    begin();
    LCharacter* heroine = player();
    ASSERT_NE(heroine, nullptr);
    ASSERT_NE(slime(), nullptr);
    // Far from the slime: nothing but the poison reaches her.
    slime()->position.x = heroine->position.x + 30;
    const int drain = heroine->maxHp / 100;
    ASSERT_GT(drain, 0);
    heroine->hp = heroine->lowerHp = std::int16_t(drain);
    heroine->poisonTimer = 180;
    step();
    EXPECT_EQ(heroine->hp, 0) << "the poison took the last of it";
    // The failure's message waits for a button before the retry question.
    confirm_ = false;
    for (int i = 0; i < 600; ++i) step();
    EXPECT_EQ(mode_->stageState(), kStagePlayersDefeated);
    EXPECT_TRUE(traced("music 33"));
    EXPECT_FALSE(traced("retry menu"));
    confirm_ = true;
    runUntilModeRequested(2000);
    EXPECT_EQ(mode_->stageState(), kStagePlayersDefeated);
    expectRetryThenQuestChoice();
}

// The program's cast with the heroine idle until the quest's time limit passes: time over, its
// music, the retry question and the quest choice.
TEST_F(StagePlayTest, TheProgramsCastRunsOutOfTimeWithAnIdleHeroine) {
    useProgramCast();
    idlePads_ = true;
    begin();
    const int left = mode_->timeLeft();
    EXPECT_GT(left, stageRow(1)->timeLimit * 60 - 100);
    for (int i = 0; i <= left; ++i) step();
    EXPECT_FALSE(mode_->charactersLeaving());
    EXPECT_EQ(mode_->stageState(), kStageTimeOver) << "at the deadline, nobody leaving";
    runUntilModeRequested(1000);
    expectRetryThenQuestChoice();
}

// With a second slime keeping the area going and a respawn budget, the defeated slime comes back
// exactly 360 steps later.
TEST_F(StagePlayTest, ADefeatedSlimeComesBackAfterItsDelay) {
    begin();
    const LSpawnPlacement& placement = mode_->currentAreaRow()->placements[0];
    ASSERT_NE(spawnFromPlacement(placement), nullptr);
    EXPECT_EQ(mode_->enemyCount(), 2);
    mode_->addRespawnBudget(placement.typeId, 1);
    defeat(*slime());
    EXPECT_EQ(mode_->enemyCount(), 1);
    EXPECT_EQ(mode_->pendingRespawns(), 1);
    for (int i = 0; i < kRespawnDelay - 1; ++i) step();
    EXPECT_EQ(mode_->enemyCount(), 1);
    step();
    EXPECT_EQ(mode_->enemyCount(), 2);
    EXPECT_EQ(mode_->pendingRespawns(), 0);
    EXPECT_EQ(mode_->stageState(), kStageInPlay);
}

}  // namespace

// The types with a second colour set, each in the stage window as the program loads it from the
// files samplegen writes: created with colour set 1, a type draws from its "2P" files and shows
// in other colours than the same type created with colour set 0 beside it.
class SecondColourSets : public StageWindowDrawTest {
protected:
    // Each type's files for both colour sets, as samplegen draws them.
    void SetUp() override {
        StageWindowDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::set<std::string> wanted = {"/chara/maou2.rani"};  // the rings' summoner
        for (int type : kTypes)
            for (int colour : {0, 1})
                if (const char16_t* rani = typePaths(type, colour).rani)
                    wanted.insert(
                        std::string(rani, rani + std::char_traits<char16_t>::length(rani)));
        SampleRoot files;
        for (const CharacterDescription& d : describedCharacters())
            if (wanted.count(d.folder + d.stem + ".rani")) produceDescribedCharacter(files, d);
        ASSERT_TRUE(writeSampleRoot(files, folder_ / "fsroot"));
    }

    // The type in colour set `colour`, created as an area creates its foes, where the fighter
    // stands 3 ahead in her lane.
    LCharacter* create(int type, int colour) {
        hosts_.host->loadCharacterResource(LStageHost::kKeyedResourceSlot, type, colour, 0, 1);
        EXPECT_FALSE(hosts_.host->characterLoadPending());
        LSpawnRequest request;
        request.kind = kSpawnEnemy;
        request.typeId = type;
        request.colour = colour;
        request.position = {player()->position.x + 3.0f, 0, player()->position.z};
        request.facingLeft = true;
        LCharacter* c = spawnCharacter(request);
        // A ring stays only beside its summoner.
        if (c && type == kOptionringType) c->owner = player()->handle;
        return c;
    }
    static void show(LCharacter& c, bool shown) {
        if (c.meshNode) c.meshNode->setVisible(shown);
    }

    // The types given a second colour set: the demon lord's rings, the ogre, the slime, the oak,
    // the foot soldiers, the spider, the skeletons and the fighting townsfolk.
    static constexpr int kTypes[] = {18, 20, 22, 25, 30, 35, 36, 42, 45, 46, 55, 56, 59};
    static constexpr int kOptionringType = 18, kFirstSteps = 2;
};

// Each type's colour set 1 names the files of colour set 0 with "2P" added, the created character
// draws from them, and the window shows it (hiding it changes the pixels where it stands), in
// colours apart from colour set 0's: over a quarter of its pixels differ from those of the same
// type in colour set 0 in the same place and pose.
TEST_F(SecondColourSets, EachTypeDrawsItsSecondColoursFromItsOwnFiles) {
    idlePads_ = true;
    begin();
    for (int i = 0; i < 90; ++i) step();
    ASSERT_NE(player(), nullptr);
    for (int type : kTypes) {
        SCOPED_TRACE("type " + std::to_string(type));
        const LCharaResourcePaths first = typePaths(type, 0), second = typePaths(type, 1);
        ASSERT_TRUE(first.rani && second.rani && first.rbox && second.rbox);
        const std::u16string base(first.rani), stem = base.substr(0, base.size() - 5);
        EXPECT_EQ(std::u16string(second.rani), stem + u"2P.rani");
        EXPECT_EQ(std::u16string(second.rbox), stem + u"2P.rbox");
        LCharacter* zero = create(type, 0);
        LCharacter* one = create(type, 1);
        ASSERT_TRUE(zero && one);
        // Their first steps show their standing pictures.
        for (int i = 0; i < kFirstSteps; ++i) step();
        EXPECT_EQ(one->colourSet, 1);
        EXPECT_TRUE(hosts_.cache->rani(LStageHost::kKeyedResourceSlot, type, 1))
            << "colour set 1's files did not load";
        ASSERT_TRUE(zero->meshNode && one->meshNode);
        const LVec3 at{one->position.x, one->position.y + one->typeParam->bodyHeight / 2,
                       one->position.z};
        show(*one, false);
        const Pixels firstShown = draw();
        show(*zero, false);
        const Pixels neither = draw();
        show(*one, true);
        const Pixels secondShown = draw();
        const int seenFirst = changedAround(firstShown, neither, at, 90);
        const int seenSecond = changedAround(secondShown, neither, at, 90);
        const int apart = changedAround(firstShown, secondShown, at, 90);
        std::printf("[ colours  ] type %d: colour 0 %d pixels, colour 1 %d, %d apart\n", type,
                    seenFirst, seenSecond, apart);
        EXPECT_GT(seenFirst, 300) << "colour set 0 does not show";
        EXPECT_GT(seenSecond, 300) << "colour set 1 does not show";
        EXPECT_GT(apart * 4, seenSecond) << "colour set 1 looks as colour set 0";
        defeat(*zero);
        defeat(*one);
        step();
        hosts_.cache->releaseUnused();
    }
}

// The 16-bit palette a character file shows by default (its first).
LPalette4444 filePalette(const RRef<RRaniLoader4444>& rani) {
    LPalette4444 palette{};
    if (rani) rani->copyPalette(reinterpret_cast<std::uint8_t*>(palette.data()), 0);
    return palette;
}

// The demon lord's rings take its colour set: a demon lord of colour set 1, with the program's
// own action sets, summons a ring of colour set 1 that draws in the palette of the rings' second
// colour set's file, not the first's.
TEST_F(SecondColourSets, TheDemonLordsRingsWearItsColourSet) {
    useProgramCast();
    idlePads_ = true;
    begin();
    for (int i = 0; i < 90; ++i) step();
    ASSERT_NE(player(), nullptr);
    constexpr int kDemonLord = 17;
    hosts_.host->loadCharacterResource(LStageHost::kKeyedResourceSlot, kOptionringType, 1, 0, 1);
    LCharacter* lord = create(kDemonLord, 1);
    ASSERT_NE(lord, nullptr);
    setIdleAction(*lord);
    lord->pad = {KEY_DOWN, KEY_A, 0};
    ASSERT_TRUE(lord->typeOps->run(kOpButtonA, *lord)) << "the summon did not start";
    LCharacter* ring = nullptr;
    for (int i = 0; i < 60 && !ring; ++i) {
        step();
        for (LObject* o = world.objects.head; o && !ring; o = o->next)
            if (LCharacter* c = asCharacter(o); c && c->typeId == kOptionringType) ring = c;
    }
    ASSERT_NE(ring, nullptr) << "no ring summoned";
    step();
    EXPECT_EQ(ring->colourSet, 1);
    const RRef<RRaniLoader4444> second =
        hosts_.cache->rani(LStageHost::kKeyedResourceSlot, kOptionringType, 1);
    ASSERT_TRUE(second) << "the rings' second colour set did not load";
    // The palette of the file the ring draws from.
    LPalette4444 worn{};
    ASSERT_TRUE(ring->animePlayer.source() && ring->animePlayer.source()->copyPalette(0, worn));
    EXPECT_EQ(worn, filePalette(second));
    hosts_.host->loadCharacterResource(LStageHost::kKeyedResourceSlot, kOptionringType, 0, 0, 1);
    EXPECT_FALSE(hosts_.host->characterLoadPending());
    const RRef<RRaniLoader4444> first =
        hosts_.cache->rani(LStageHost::kKeyedResourceSlot, kOptionringType, 0);
    ASSERT_TRUE(first);
    EXPECT_NE(worn, filePalette(first)) << "the ring wears the rings' first colours";
}
