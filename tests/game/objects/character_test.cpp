/*
 * Drives characters through creation, think and move, and checks what reaches the pad, the action
 * dispatcher and the services. Logging callbacks replace the services and type operations, so the
 * order and number of calls can be read from a shared log. The fake stage supplies input, slot
 * control and approval, and each test usually creates a character, runs or skips its first think,
 * sets the timers it needs and thinks again. Hit-stop and the time scale decide whether a think
 * runs the actions, which is why many tests set them beforehand.
 */
#include "game/objects/character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "game/objects/character_services.h"
#include "game/objects/character_stats.h"
#include "game/objects/stage_world.h"
#include "object_test_support.h"

namespace {

// The callbacks capture nothing, so their traces are kept at file scope and SetUp clears them
// before each test.
std::vector<std::string> gLog;
std::vector<int> gInits;

bool logCommon(LCharacter&) {
    return gLog.push_back("common"), false;
}
bool logMapInput(LCharacter&) {
    return gLog.push_back("map input"), false;
}
// The two texts let a test count sub-steps that saw a press apart from those that did not.
bool logDispatch(LCharacter& c) {
    gLog.push_back(c.pad.pressed ? "dispatch pressed" : "dispatch");
    return false;
}

// The table's order is not the order of the calls: dispatch stands before map input here, while a
// think runs map input first.
constexpr LCharaTypeOps kLoggingOps = {{logCommon, logDispatch, logMapInput, noCharaOp, noCharaOp,
                                        noCharaOp, noCharaOp, noCharaOp, noCharaOp}};

// Recording the type id shows which inits ran and in what order, and the logging operations make
// later thinks visible in gLog.
void testInit(LCharacter& c) {
    gInits.push_back(c.typeId);
    c.typeOps = &kLoggingOps;
}

// Fills row 0 as well, although no character has type id 0; the lookup test at the end relies on
// that.
constexpr LCharaTypeInitTable makeTestInits() {
    LCharaTypeInitTable table{};
    for (LCharaTypeInit& row : table) row = testInit;
    return table;
}
constexpr LCharaTypeInitTable kTestInits = makeTestInits();

// Control 0 gives the slot the stage's input, 2 leaves its pad empty, and other values such as 7
// hand it to the computer.
class PadStage : public TestStage {
public:
    CharaPad input;
    std::uint8_t control = 0;
    LPlayerSlotRecord record;
    bool quest = false;

    void slotInput(int, CharaPad& out) const override { out = input; }
    std::uint8_t slotControl(int) const override { return control; }
    LPlayerSlotRecord* playerSlotRecord(int) override { return &record; }
    bool isQuestPlay() const override { return quest; }
};

class Characters : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stageWorld().setView(&stage);
        // The reset comes before the replacements below, which it would otherwise undo.
        resetCharacterServices();
        gLog.clear();
        gInits.clear();
        LCharacterServices& s = characterServices();
        s.regenerate = [](LCharacter&) { gLog.push_back("regenerate"); };
        s.checkDefeat = [](LCharacter&) { gLog.push_back("defeat"); };
        s.validateLockers = [](LCharacter&) { gLog.push_back("lockers"); };
        s.updateStatuses = [](LCharacter&) { gLog.push_back("statuses"); };
        s.promoteAttacker = [](LCharacter&) { gLog.push_back("promote"); };
        s.updateFade = [](LCharacter&) { gLog.push_back("fade"); };
        s.characterAiThink = [](LCharacter& c) {
            gLog.push_back("ai");
            // The stage inputs in these tests do not hold KEY_A, so finding it held shows that the
            // pad came from the computer's think.
            c.pad.held = KEY_A;
        };
    }
    void TearDown() override {
        resetCharacterServices();
        ObjectTest::TearDown();
    }

    // Creates a character of team 1 at the origin, facing right, with colour set 0. The logging
    // inits are passed in directly, so no table has to be installed.
    LCharacter* make(int type, std::uint8_t controller, int level = 1) {
        return asCharacter(lookupObject(
            createCharacterById(type, 0, controller, 1, 0, 0, 0, 0, false, level, kTestInits)));
    }

    PadStage stage;
};

TEST_F(Characters, CreationForEveryTypeId) {
    // The range runs past both ends of the valid ids, 1 to 78. An id outside them must give handle
    // 0 and leave no object behind.
    for (int type = -1; type <= 80; ++type) {
        clearObjects();
        stageWorld().setView(&stage);
        gInits.clear();
        const ObjectHandle h = createCharacterById(type, 0, 5, 2, 0, 1, 2, 3, true, 10, kTestInits);
        if (type < 1 || type > 78) {
            EXPECT_EQ(h, 0u) << type;
            EXPECT_EQ(stageWorld().objects.liveCount, 0);
            continue;
        }
        LCharacter* c = asCharacter(lookupObject(h));
        ASSERT_NE(c, nullptr) << type;
        EXPECT_STREQ(c->name, charaObjectName(type));
        EXPECT_EQ(c->typeId, type);
        EXPECT_EQ(c->typeOps, &kLoggingOps);
        EXPECT_EQ(c->team, 2);
        EXPECT_EQ(c->currentTeam, 2);
        EXPECT_EQ(c->position, (LVec3{1, 2, 3}));
        EXPECT_TRUE(c->facingLeft());
        EXPECT_EQ(c->level, 10);
        EXPECT_EQ(c->thinkCallback, characterThink);
        EXPECT_EQ(c->moveCallback, characterMove);
        // Type 12 brings a second character of type 13. Its init runs after the owner's, the two
        // refer to each other by handle, and its body centre sits at half its own body height.
        if (type == 12) {
            EXPECT_EQ(gInits, (std::vector<int>{12, 13}));
            EXPECT_EQ(stageWorld().objects.liveCount, 2);
            LCharacter* cane = asCharacter(lookupObject(c->companion));
            ASSERT_NE(cane, nullptr);
            EXPECT_STREQ(cane->name, "cane");
            EXPECT_EQ(cane->owner, h);
            EXPECT_FLOAT_EQ(cane->bodyOffset.y, charaTypeParam(13).bodyHeight / 2);
            EXPECT_GT(cane->bodyOffset.y, 0);
            EXPECT_EQ(cane->hp, 10000);
            EXPECT_EQ(cane->skillFlags, 0);
            EXPECT_TRUE(cane->facingLeft());
        } else {
            EXPECT_EQ(gInits, (std::vector<int>{type}));
            EXPECT_EQ(stageWorld().objects.liveCount, 1);
        }
    }
}

// A refused colour set must leave nothing alive, neither the character nor its companion.
// kCharaVariantCount is the first refused value; an accepted spawn of type 12 counts two objects.
TEST_F(Characters, ColourSetBeyondTheVariantsRefusesTheSpawn) {
    for (const int colourSet : {0, 11, 12, 255}) {
        clearObjects();
        stageWorld().setView(&stage);
        gInits.clear();
        const ObjectHandle h = createCharacterById(12, std::uint8_t(colourSet), 5, 1, 0, 0, 0, 0,
                                                   false, 1, kTestInits);
        const bool known = colourSet < kCharaVariantCount;
        EXPECT_EQ(h != 0, known) << colourSet;
        EXPECT_EQ(stageWorld().objects.liveCount, known ? 2 : 0) << colourSet;
        if (known) {
            EXPECT_EQ(asCharacter(lookupObject(h))->colourSet, colourSet);
        }
    }
}

// The derived body values are missing until the first think, which also moves the state to
// running. For type 1 the gravity is 500 * 0.0036 / 500 = 0.0036 and the volume 1.89 / 0.45 = 4.2.
TEST_F(Characters, FirstThinkWorksOutTheBody) {
    LCharacter* c = make(1, 5);
    c->think();
    EXPECT_EQ(c->state, kCharaRunning);
    EXPECT_FLOAT_EQ(c->gravity, (50 + 450) * 0.0036f / 500);
    EXPECT_FLOAT_EQ(c->knockFactor, 1.0f);
    EXPECT_FLOAT_EQ(c->bodyVolume, 1.89f / 0.45f);
    EXPECT_FLOAT_EQ(c->bodyOffset.y, 1.89f / 2);
    EXPECT_FLOAT_EQ(c->animePlayer.frameRect[3], 160 + 1.89f);
}

TEST_F(Characters, RunningStepOrder) {
    LCharacter* c = make(1, 0);
    // Setting the state by hand skips the first-think setup, so the log holds one plain running
    // step.
    c->state = kCharaRunning;
    gLog.clear();
    c->think();
    EXPECT_EQ(gLog, (std::vector<std::string>{"regenerate", "common", "map input", "dispatch",
                                              "defeat", "lockers", "statuses", "promote", "fade"}));
}

namespace {

// What the fake spawn returns; 0 stands for a failed spawn. The target list beside it counts how
// often a spawn was asked for.
ObjectHandle gMarkerToSpawn = 0;
std::vector<ObjectHandle> gMarkerTargets;

ObjectHandle spawnMarker(LCharacter&, ObjectHandle target) {
    gMarkerTargets.push_back(target);
    return gMarkerToSpawn;
}

}  // namespace

// The marker follows the lock-on target; a marker that is no effect is spawned again over the
// target (a failed spawn drops the lock), and once the target is cleared the marker finishes.
TEST_F(Characters, LockMarkerRespawnsFollowsAndFinishes) {
    characterServices().spawnLockOnMarker = spawnMarker;
    gMarkerTargets.clear();
    LCharacter* c = make(1, 0);
    c->state = kCharaRunning;
    LCharacter* target = make(1, 5);
    target->position = {3, 1, 2};
    LObject* marker = lookupObject(createObject(ObjectKind::Effect, nullptr, nullptr));
    ASSERT_NE(marker, nullptr);

    gMarkerToSpawn = marker->handle;
    c->lockOnTarget = target->handle;
    c->lockMarker = target->handle;  // resolves, but to no effect
    c->think();
    EXPECT_EQ(gMarkerTargets, (std::vector<ObjectHandle>{target->handle}));
    EXPECT_EQ(c->lockMarker, marker->handle);
    // The marker takes the target's x, but its height is 0.05 instead of the target's 1, and its z
    // is 0.05 less than the target's.
    EXPECT_EQ(static_cast<LMove*>(marker)->position, (LVec3{3, 0.05f, 2 - 0.05f}));
    target->position.x = 4;
    c->think();
    EXPECT_EQ(gMarkerTargets.size(), 1u);  // a live marker is kept
    EXPECT_EQ(static_cast<LMove*>(marker)->position.x, 4);

    c->lockOnTarget = 0;
    c->think();
    // The marker object is told to finish through its state rather than being removed at once,
    // while the character drops its handle immediately.
    EXPECT_EQ(marker->state, 3);
    EXPECT_EQ(c->lockMarker, 0u);

    // With the spawn failing, the character must give up the target too; otherwise it would ask
    // for a new marker on every later think.
    gMarkerToSpawn = 0;
    c->lockOnTarget = target->handle;
    c->lockMarker = target->handle;
    c->think();
    EXPECT_EQ(gMarkerTargets.size(), 2u);
    EXPECT_EQ(c->lockOnTarget, 0u);
    EXPECT_EQ(c->lockMarker, 0u);
}

TEST_F(Characters, PadByController) {
    stage.input = {KEY_LEFT | KEY_B, KEY_B, KEY_A};
    LCharacter* player = make(1, 0);
    LCharacter* keeps = make(1, kControllerNone);
    LCharacter* computer = make(1, 6);
    // At -1 no hit-stop is running and no replay is due, so the pads show the plain input source.
    player->hitStop = keeps->hitStop = computer->hitStop = -1;
    keeps->pad = {KEY_Y, KEY_Y, 0};
    for (LCharacter* c : {player, keeps, computer}) c->think();
    EXPECT_EQ(player->pad.held, KEY_LEFT | KEY_B);
    EXPECT_EQ(player->pad.pressed, KEY_B);
    EXPECT_EQ(player->pad.released, KEY_A);
    EXPECT_EQ(keeps->pad.held, KEY_Y);
    EXPECT_EQ(computer->pad.held, KEY_A);  // from the computer's think

    // A locked stage empties the pads and the players' command records.
    stage.lock = 1;
    // The record starts with nonzero values so that clearing it can be seen.
    player->commands[0] = {1, 5, 1};
    player->think();
    computer->think();
    EXPECT_EQ(player->pad.held, 0u);
    EXPECT_EQ(player->commands[0].step, 0);
    EXPECT_EQ(computer->pad.held, 0u);

    // Slot control 2 leaves the pad empty; another value hands the slot to the computer.
    stage.lock = 0;
    stage.control = 2;
    player->think();
    EXPECT_EQ(player->pad.held, 0u);
    stage.control = 7;
    // The stage still offers left and B, so held KEY_A proves the computer's think filled the pad.
    player->think();
    EXPECT_EQ(player->pad.held, KEY_A);
}

TEST_F(Characters, ButtonsPressedDuringHitStopAreReplayedOnce) {
    LCharacter* c = make(1, 0);
    c->think();  // first think
    // Two counts down through 1 and 0 to -1, where it rests. The script therefore covers two
    // frozen steps, the step at 0, the replay step and one ordinary step after it.
    c->hitStop = 2;
    const CharaPad script[] = {
        {KEY_B | KEY_RIGHT, KEY_B | KEY_X | KEY_RIGHT, 0},  // hit-stop 2
        {KEY_LEFT, KEY_LEFT, 0},                            // 1
        {KEY_LEFT, 0, 0},                                   // 0
        {KEY_DOWN, 0, KEY_B},                               // -1: the collected buttons, once
        {KEY_DOWN, 0, 0},
    };
    std::vector<CharaPad> pads;
    for (const CharaPad& in : script) {
        stage.input = in;
        c->think();
        pads.push_back(c->pad);
    }
    EXPECT_EQ(pads[0].pressed, KEY_B | KEY_X | KEY_RIGHT);  // the port's words as they are
    EXPECT_EQ(c->hitStop, -1);
    // The replay: B kept from the first hit-stop step, X dropped; the directions are those of the
    // last word collected (none were pressed in it, left was held).
    EXPECT_EQ(pads[3].pressed, KEY_B);
    // During the replay the collected word replaces the port's, so the down key held in that step
    // does not appear until the next one.
    EXPECT_EQ(pads[3].held, KEY_B | KEY_LEFT);
    EXPECT_EQ(pads[3].released, 0u);  // kept from before
    EXPECT_EQ(pads[4].pressed, 0u);
    EXPECT_EQ(pads[4].held, KEY_DOWN);
}

// A press made in a step whose actions run (hit-stop at 0, or a character's first step) reaches
// the dispatcher in that step only; it used to be collected for the replay and delivered again.
TEST_F(Characters, PressesInStepsWhoseActionsRunAreDeliveredOnce) {
    std::vector<KeyBits> dispatched;
    // The recording lambda must convert to a plain operation and cannot capture the local list, so
    // it reaches it through this static pointer. The pointer is cleared at the end because the
    // list dies with the test.
    static std::vector<KeyBits>* sink = nullptr;
    sink = &dispatched;
    static constexpr LCharaTypeOps kRecordingOps = {
        {noCharaOp, [](LCharacter& c) { return sink->push_back(c.pad.pressed), false; }, noCharaOp,
         noCharaOp, noCharaOp, noCharaOp, noCharaOp, noCharaOp, noCharaOp}};
    LCharacter* c = make(1, 0);
    c->typeOps = &kRecordingOps;
    const struct {
        float hitStop;  // before the first step; -2 keeps the count running
        std::vector<KeyBits> pressed, expected;
    } cases[] = {
        // The first step (hit-stop 0 from creation).
        {0, {KEY_B, 0, 0}, {KEY_B, 0, 0}},
        // Hit-stop 1 then 0: the press of the last hit-stop step is replayed once, at -1; the
        // press of the step at 0 is seen then and not again.
        {1, {KEY_Y, KEY_A, 0, 0}, {KEY_A, KEY_Y, 0}},
        {1, {0, KEY_B | KEY_LEFT, 0}, {KEY_B | KEY_LEFT, 0}},
        // A direction pressed at 0 is not replayed with the hit-stop's buttons (it would
        // complete a double tap of itself).
        {1, {KEY_B, KEY_LEFT, 0}, {KEY_LEFT, KEY_B}},
    };
    for (const auto& t : cases) {
        dispatched.clear();
        c->hitStop = t.hitStop;
        // Buttons collected in one case would otherwise be replayed in the next, since all cases
        // share one character.
        c->heldOverride = c->pressedOverride = 0;
        for (KeyBits p : t.pressed) {
            stage.input = {p, p, 0};
            c->think();
        }
        // A step at hit-stop 1 does not dispatch, so that case lists one result fewer than its
        // presses. For Y then A, the first think only collects Y, the second runs at 0 and sees A,
        // and the third replays Y.
        EXPECT_EQ(dispatched, t.expected) << t.hitStop;
    }
    sink = nullptr;
}

// At scale 2 one think runs two action sub-steps, but the press belongs to the first alone;
// repeating it would count as a second press. At scale 0.5 the actions run in two of four thinks.
TEST_F(Characters, TimeScaleRunsActionSubSteps) {
    LCharacter* c = make(1, 0);
    c->think();
    stage.input = {KEY_B, KEY_B, 0};
    c->hitStop = -1;
    c->timeScale = 2;
    gLog.clear();
    c->think();
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "dispatch pressed"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "dispatch"), 1);  // the second without the press
    c->timeScale = 0.5f;
    // Starting from an empty accumulator makes the count exact: four halves add up to two whole
    // steps.
    c->timeAccumulator = 0;
    int dispatches = 0;
    for (int i = 0; i < 4; ++i) {
        gLog.clear();
        c->think();
        dispatches += int(std::count(gLog.begin(), gLog.end(), "dispatch pressed"));
    }
    EXPECT_EQ(dispatches, 2);
}

// While frozen, the think skips the dispatcher and stops the animation, yet still counts the
// hit-stop down from 3 to 2. The shake changes sign and shrinks by its step, 0.06 to -0.04, and is
// passed on as a draw offset.
TEST_F(Characters, HitStopFreezesTheActionAndShakes) {
    LCharacter* c = make(1, 0);
    c->think();
    c->hitStop = 3;
    c->hitShake = 0.06f;
    c->hitShakeStep = 0.02f;
    gLog.clear();
    c->think();
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "dispatch"), 0);
    EXPECT_EQ(c->animSpeed, 0);
    EXPECT_FLOAT_EQ(c->hitShake, -0.04f);
    EXPECT_FLOAT_EQ(c->drawOffsetX1, -0.04f);
    EXPECT_EQ(c->hitStop, 2);
}

TEST_F(Characters, LeavingSavesAndIsKilled) {
    stage.quest = true;
    LCharacter* c = make(1, 0);
    c->hp = 77;
    c->state = kCharaLeaving;
    // The handle is taken first because the character must not be read once it has been killed;
    // only the lookup can tell that it is gone.
    const ObjectHandle h = c->handle;
    stage.approve = false;  // the stage keeps it: it waits in state 4
    c->think();
    // The save happens even though the stage refuses the kill, so the record is complete before
    // the character waits.
    EXPECT_EQ(stage.record.hp, 77);
    EXPECT_EQ(c->state, kCharaDown);
    EXPECT_NE(lookupObject(h), nullptr);
    stage.approve = true;
    // The state is set back because waiting in kCharaDown is not the leaving step that asks the
    // stage.
    c->state = kCharaLeaving;
    c->think();
    EXPECT_EQ(lookupObject(h), nullptr);
}

// The body must first be running; the flag then takes it down on its next think.
TEST_F(Characters, KeptBodiesGoDown) {
    LCharacter* c = make(1, 5);
    c->think();
    c->stageCountFlags = kStageKeepsBody;
    c->think();
    EXPECT_EQ(c->state, kCharaDown);
}

// Lanes at depths 0, -1.6 and -3.2; a depth halfway between two lanes keeps to the one behind.
TEST_F(Characters, LaneKeepingMovesTowardTheNearestLane) {
    struct Lanes : PadStage {
        int laneCount() const override { return 3; }
        float laneDepth(int lane) const override { return -float(lane) * 1.6f; }
        float laneSpacing() const override { return 1.6f; }
    } lanes;
    stageWorld().setView(&lanes);
    LCharacter* c = make(1, 5);
    // Lane 1 at -1.6 is 0.4 away and lane 2 at -3.2 is 1.2 away, so lane 1 wins and one think
    // moves the depth 0.1 toward it, to -1.9.
    c->position.z = -2.0f;
    c->think();
    EXPECT_EQ(c->laneIndex, 1);
    EXPECT_FLOAT_EQ(c->position.z, -2.0f + 0.1f);
    // Free motion suspends the pull, so the depth stays where the previous think left it.
    c->charaFlags |= kCharaFreeMotion;
    c->think();
    EXPECT_FLOAT_EQ(c->position.z, -1.9f);
    LCharacter* tied = make(1, 5);
    tied->position.z = -0.8f;
    tied->think();
    EXPECT_EQ(tied->laneIndex, 1);
    EXPECT_FLOAT_EQ(tied->position.z, -0.9f);
}

// The counters do not restart at 0: from 32766 the life counter goes to 1000 and the action frame
// to 16383, so both stay positive and large. An action tick count of 0 is refilled with 50 / Mind
// in whole numbers, here 50 / 7 = 7.
TEST_F(Characters, CountersWrap) {
    LCharacter* c = make(1, 5);
    c->think();
    c->lifeCounter = 32766;
    c->actionFrame = 32766;
    c->stats[kStatMind] = 7;
    c->actionTicks = 0;
    c->think();
    EXPECT_EQ(c->lifeCounter, 1000);
    EXPECT_EQ(c->actionFrame, 16383);
    EXPECT_EQ(c->actionTicks, 50 / 7);
}

TEST_F(Characters, MoveEvaluatesFacingAndPlacesTheNode) {
    LCharacter* c = make(1, 5);
    // A depth that is not a number is replaced by 0, which keeps it out of the node position.
    c->position = {1, 2, NAN};
    c->drawOffsetX1 = 0.5f;
    c->move();
    EXPECT_EQ(c->position.z, 0);
    // The low bits of the handle hold the slot number counted from 1. The tiny slot-dependent
    // depth gives characters standing at the same z different node depths.
    const int slot = int(c->handle & kHandleSlotMask) - 1;
    EXPECT_EQ(c->nodePosition, (LVec3{1.5f, 2, float(slot) * 0.0001f}));
}

}  // namespace

namespace {

// Lookup falls back to noCharaTypeInit for an id outside the table, for a null row, and while no
// table is installed, so the caller gets a function it can call. The test makes its own world
// because it does not use the fixture.
TEST(CharaTypeInits, InstalledTableAndEmptyRows) {
    LStageWorld world;
    clearObjects();
    EXPECT_EQ(charaTypeInit(charaTypeInits(), 1), noCharaTypeInit);
    EXPECT_EQ(charaTypeInit(kTestInits, 0), testInit);
    EXPECT_EQ(charaTypeInit(kTestInits, 79), noCharaTypeInit);  // outside the ids
    EXPECT_EQ(charaTypeInit(kTestInits, -1), noCharaTypeInit);
    LCharaTypeInitTable holes = kTestInits;
    holes[5] = nullptr;
    EXPECT_EQ(charaTypeInit(holes, 5), noCharaTypeInit);
    // The installed table serves creations that pass none, like the one below. Passing null brings
    // back the empty default, which other tests expect to find.
    setCharaTypeInits(&kTestInits);
    gInits.clear();
    createCharacterById(7, 0, 5, 1, 0, 0, 0, 0, false, 1);
    EXPECT_EQ(gInits, (std::vector<int>{7}));
    setCharaTypeInits(nullptr);
    EXPECT_EQ(charaTypeInit(charaTypeInits(), 7), noCharaTypeInit);
    clearObjects();
}

}  // namespace
