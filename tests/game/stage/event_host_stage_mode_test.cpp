// The stage mode's event host: the scripted actions and effects a sequence starts on a named
// character, and the opcodes that reach beyond the stage (narration, mode requests, the save
// record's flags).
#include "game/stage/event_host_stage_mode.h"
#include "support/stage_stand_ins.h"

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/effect_hooks.h"
#include "game/objects/stage_world.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_record_host.h"
#include "stage_test_support.h"

namespace {

struct Log {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
};

class LoggingServices final : public LStageModeServicesStandIn {
public:
    explicit LoggingServices(Log& log) : log_(log) {}
    void stopSoundEffect(int id) override { log_.add("stop effect " + std::to_string(id)); }
    void playNarration(int row) override { log_.add("narration " + std::to_string(row)); }
    void stopNarration() override { log_.add("stop narration"); }
    void requestMode(int mode) override { log_.add("mode " + std::to_string(mode)); }
    void requestStageMode(int stage) override { log_.add("stage " + std::to_string(stage)); }
    void clearQuestNewMark(int quest) override { log_.add("not new " + std::to_string(quest)); }
    void showHudPanels(bool show) override { log_.add(show ? "show panels" : "hide panels"); }

private:
    Log& log_;
};

class LoggingRecords final : public LStageRecordHostStandIn {
public:
    explicit LoggingRecords(Log& log) : log_(log) {}
    void clearFoundItems() override { log_.add("clear found items"); }
    void setReturnToBootLogo() override { log_.add("boot logo after result"); }
    void setResultTimes(int best, int clear) override {
        log_.add("times " + std::to_string(best) + " " + std::to_string(clear));
    }
    bool hasMedalFlag(int flag) const override { return flag == 14; }
    void setMedalFlag(int flag, bool set) override {
        log_.add("medal " + std::to_string(flag) + (set ? " set" : " clear"));
    }
    void unlockCharacter(int id, bool markNew) override {
        log_.add("unlock " + std::to_string(id) + (markNew ? " new" : ""));
    }
    void openQuest(int quest, bool markNew) override {
        log_.add("open " + std::to_string(quest) + (markNew ? " new" : ""));
    }
    void setQuestClearRecord(int quest, bool cleared, int character, int time) override {
        log_.add("cleared " + std::to_string(quest) + (cleared ? " yes " : " no ") +
                 std::to_string(character) + " " + std::to_string(time));
    }
    std::uint32_t& questExperience() override { return experience; }
    std::int32_t& questGold() override { return gold; }
    std::uint32_t experience = 50;
    std::int32_t gold = 70;

private:
    Log& log_;
};

// The effects the interpreter asks the world for, written to the log of the running test.
Log* gEffectLog = nullptr;

std::string where(const LVec3& p) {
    return std::to_string(int(p.x * 100)) + "," + std::to_string(int(p.y * 100)) + "," +
           std::to_string(int(p.z * 100));
}

LEffectHooks loggingEffects() {
    LEffectHooks hooks = silentEffectHooks();
    hooks.swordImpact = [](const LVec3& at, float) { gEffectLog->add("sword at " + where(at)); };
    hooks.hitBurst = [](int attribute, int strength, const LVec3& at, float size) {
        gEffectLog->add("hit " + std::to_string(attribute) + " " + std::to_string(strength) +
                        " at " + where(at) + " size " + std::to_string(int(size * 100)));
    };
    hooks.magicCircles = [](const LDisplay&, const LVec3& offset, float startSize, float endSize,
                            std::uint32_t rgba, int lifetime, bool spinning) {
        gEffectLog->add(std::string(spinning ? "spinning " : "") + "circle " + where(offset) + " " +
                        std::to_string(int(startSize)) + "-" + std::to_string(int(endSize)) + " " +
                        std::to_string(rgba) + " " + std::to_string(lifetime));
    };
    return hooks;
}

class StageModeEventHost : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        setStageModeServices(&services);
        setStageRecordHost(&records);
        gEffectLog = &log;
        ASSERT_TRUE(stageWorld().installEffectHooks(loggingEffects()));
        chara = createCharacterById(1, 0, 0, 0, 0, 0, 0, 0, false, 1);
        ASSERT_TRUE(stageGroups().setNamedObject(2, chara));
        character().position = {1, 0, 2};
    }
    void TearDown() override {
        stageWorld().installEffectHooks(silentEffectHooks());
        gEffectLog = nullptr;
        setStageRecordHost(nullptr);
        setStageModeServices(nullptr);
        StageTest::TearDown();
    }
    LCharacter& character() { return *asCharacter(lookupObject(chara)); }
    // Runs a table to its end (at most a few steps).
    void run(std::initializer_list<LEventInstruction> body) {
        table.assign(body);
        table.push_back({81, {0}});
        const LEventSequence sequence{table};
        host.sequences().start(&sequence, {});
        for (int i = 0; i < 8 && host.sequences().running(); ++i) host.sequences().step();
        ASSERT_FALSE(host.sequences().running());
    }
    // The lines after the start's and before the end's panel changes.
    std::vector<std::string> between() const {
        std::vector<std::string> out;
        for (const std::string& line : log.lines)
            if (line != "hide panels" && line != "show panels") out.push_back(line);
        return out;
    }

    Log log;
    LoggingServices services{log};
    LoggingRecords records{log};
    LStageModeEventHost host{false};
    std::vector<LEventInstruction> table;
    ObjectHandle chara = 0;
};

constexpr std::uint32_t kSlot = 2;

struct ActionCase {
    LEventInstruction in;
    std::uint16_t action;
    std::uint16_t anim;
};

// Each action opcode starts its scripted action with the animation it names.
TEST_F(StageModeEventHost, CharacterOpcodesStartTheirActions) {
    const ActionCase cases[] = {
        {{12, {kSlot, 500}}, kActPlayAnimation, 500},
        {{13, {kSlot, 500, 0, 0, 0, 0}}, kActPlayAnimation, 500},  // one animation, no hold
        {{13, {kSlot, 500, 510, 0, 0, 0}}, kActPlaySequence, 500},
        {{14, {kSlot, 520, 100, 0, 4}}, kActFade, 520},
        {{25, {kSlot, 530, 300, 0, 0, 10}}, kActMoveToPoint, 530},
        {{26, {kSlot, 200, 0, 100, 1}}, kActWalkToPoint, 420},
        {{27, {kSlot, 200, 0, 100, 0}}, kActRunToPoint, 620},
        {{28, {kSlot, 200, 0, 0, 100, 100, 0}}, kActJumpToPoint, 1020},
        {{32, {kSlot, 540}}, kActVanish, 540},
        {{36, {kSlot, 550, 100, 200, 300, 5}}, kActMoveToPoint, 550},
        {{15, {kSlot}}, kActIdle, character().animId},
    };
    for (const ActionCase& c : cases) {
        setIdleAction(character());
        run({c.in});
        EXPECT_EQ(character().actionNumber, c.action) << "opcode " << c.in.op;
        if (c.in.op != 15) {
            EXPECT_EQ(character().animId, c.anim) << "opcode " << c.in.op;
        }
    }
}

// Glides take at least one step: a count of 0 or below does not hold the character for good.
TEST_F(StageModeEventHost, GlidesLastAtLeastOneStep) {
    run({{25, {kSlot, 530, 300, 0, 0, static_cast<std::uint32_t>(-5)}}});
    EXPECT_EQ(character().work.word, 1);
    EXPECT_FLOAT_EQ(character().velocity.x, 2.0f);  // from x 1 to 3 in that one step
    run({{36, {kSlot, 550, 100, 0, 200, 0}}});
    EXPECT_EQ(character().work.word, 1);
}

// Walks and jumps go relative to where the character stands, facing as told.
TEST_F(StageModeEventHost, WalksAndJumpsAreRelativeAndFaceAsTold) {
    run({{26, {kSlot, 200, static_cast<std::uint32_t>(-100), 100, 1}}});
    EXPECT_TRUE(character().facingLeft());
    EXPECT_FLOAT_EQ(wordFloat(character().work.float1), 3.0f);  // target x
    EXPECT_FLOAT_EQ(wordFloat(character().work.float2), 1.0f);  // target z
    run({{28, {kSlot, static_cast<std::uint32_t>(-300), 0, 0, 100, 100, 0}}});
    EXPECT_FALSE(character().facingLeft());
    EXPECT_LT(character().velocity.x, 0.0f);  // toward x -2
}

// Blend modes outside the 33-entry table change nothing.
TEST_F(StageModeEventHost, BlendModesInsideTheTable) {
    run({{33, {kSlot, 5}}});
    EXPECT_EQ(character().blendMode, 5u);
    run({{33, {kSlot, 33}}});
    EXPECT_EQ(character().blendMode, 5u);
    run({{33, {kSlot, static_cast<std::uint32_t>(-1)}}});
    EXPECT_EQ(character().blendMode, 5u);
}

// Effects at the character: circles keep the raw sizes, offsets and hit sizes are centi-units.
TEST_F(StageModeEventHost, EffectsAtTheCharacter) {
    run({{18, {kSlot, 10, 20, 30, 2, 6, 0xFF0000FF, 40}},
         {19, {kSlot, 0, 0, 0, 1, 3, 255, 20}},
         {20, {kSlot, 50, 0, 0, 150, 2}},
         {21, {kSlot, 0, 100, 0, 50, 1}},
         {22, {kSlot, 0, 0, static_cast<std::uint32_t>(-100)}}});
    const std::vector<std::string> expected{
        "circle 10,20,30 2-6 4278190335 40",
        "spinning circle 0,0,0 1-3 255 20",
        "hit 0 2 at 150,0,200 size 150",
        "hit 1 1 at 100,100,200 size 50",
        "sword at 100,0,100",
    };
    EXPECT_EQ(between(), expected);
}

// Narration by row, effects stopped, the window's close stopping the narration too.
TEST_F(StageModeEventHost, NarrationAndEffectsGoToTheServices) {
    run({{68, {12}}, {67, {40}}, {69}});
    EXPECT_EQ(between(),
              (std::vector<std::string>{"narration 12", "stop effect 40", "stop narration"}));
}

// The opcodes beyond the stage, each with what it asks of the game.
TEST_F(StageModeEventHost, ProgressOpcodesReachTheGameAndTheSaveRecord) {
    run({{71, {7}}});
    run({{72}});
    run({{74, {1}}});
    run({{74, {0}}});
    run({{76, {15, 1}}, {76, {16, 0}}, {77, {12}}, {78, {4}}, {79, {12}}, {80, {9}}});
    const std::vector<std::string> expected{
        "stage 7",
        "mode 11",
        "boot logo after result",
        "mode 11",
        "clear found items",
        "times 0 0",
        "mode 5",
        "medal 15 set",
        "medal 16 clear",
        "open 12 new",
        "unlock 4 new",
        "not new 12",
        "cleared 9 yes 0 0",
    };
    EXPECT_EQ(between(), expected);
    EXPECT_EQ(records.experience, 0);
    EXPECT_EQ(records.gold, 0);
    EXPECT_EQ(records.newQuests()[0], 12);
}

// Opcode 75 reads a medal flag into a variable; quest ids outside 1..65535 open nothing.
TEST_F(StageModeEventHost, MedalFlagsIntoVariablesAndQuestIdsChecked) {
    run({{75, {kEventWordVariable1, 14}},
         {75, {kEventWordVariable1 + 1, 13}},
         {77, {0}},
         {77, {70000}}});
    EXPECT_EQ(host.sequences().variable(0), 1);
    EXPECT_EQ(host.sequences().variable(1), 0);
    EXPECT_TRUE(between().empty());
}

// Without a stage mode the panels a sequence hid stay hidden at its end.
TEST_F(StageModeEventHost, PanelsComeBackOnlyWithAStageMode) {
    run({});
    EXPECT_EQ(log.lines, std::vector<std::string>{"hide panels"});
}

}  // namespace
