// The action-set kit: every shared start against what its name promises, every generic update's
// ends, the dispatcher's fall-through and take-over, once-per-action frame events, table deltas
// and the think-rule and handler-row evaluators.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/actions/table_delta.h"
#include "game/actions/think_rules.h"
#include "game/objects/game_random.h"
#include "support/fight_harness.h"

namespace {

struct NamedStart {
    const char* name;
    const LStart* start;
};

const NamedStart kNamedStarts[] = {
    {"startAction65Anim2010TurnStopCombo1", &startAction65Anim2010TurnStopCombo1},
    {"startAction66Anim2020ComboIfHit1", &startAction66Anim2020ComboIfHit1},
    {"startAction96Anim2030TurnCombo2", &startAction96Anim2030TurnCombo2},
    {"startAction98Anim2040ComboIfHit2", &startAction98Anim2040ComboIfHit2},
    {"startAction98Anim2040AlwaysComboIfHit2", &startAction98Anim2040AlwaysComboIfHit2},
    {"startAction99Anim2050TurnCombo3", &startAction99Anim2050TurnCombo3},
    {"startAction100Anim2060ComboIfHit3", &startAction100Anim2060ComboIfHit3},
    {"startAction100Anim2060AlwaysComboIfHit3", &startAction100Anim2060AlwaysComboIfHit3},
    {"startAction79Anim4020ComboIfHit1", &startAction79Anim4020ComboIfHit1},
    {"startAction111Anim2460AlwaysComboIfHit9", &startAction111Anim2460AlwaysComboIfHit9},
    {"startAction124Anim2310Stop", &startAction124Anim2310Stop},
    {"startAction133Anim2520", &startAction133Anim2520},
    {"startAction134Anim2330", &startAction134Anim2330},
    {"startAction137Anim2410TurnStop", &startAction137Anim2410TurnStop},
    {"startAction138Anim2420", &startAction138Anim2420},
    {"startAction139Anim2430", &startAction139Anim2430},
    {"startAction142Anim2210Stop", &startAction142Anim2210Stop},
    {"startAction144Anim2230", &startAction144Anim2230},
    {"startAction145Anim2240", &startAction145Anim2240},
    {"startAction146Anim2250", &startAction146Anim2250},
    {"startAction149Anim2530", &startAction149Anim2530},
    {"startAction186Anim3410TurnStop", &startAction186Anim3410TurnStop},
    {"startAction187Anim3420", &startAction187Anim3420},
    {"startAction188Anim3430", &startAction188Anim3430},
    {"startAction191Anim3510TurnStop", &startAction191Anim3510TurnStop},
    {"startAction191Anim3510Stop", &startAction191Anim3510Stop},
    {"startAction192Anim3520", &startAction192Anim3520},
    {"startAction193Anim3530", &startAction193Anim3530},
    {"startAction199Anim3610StopVariantCounted", &startAction199Anim3610StopVariantCounted},
    {"startAction212Anim4410TurnStop", &startAction212Anim4410TurnStop},
    {"startAction212Anim4410StopZVariant", &startAction212Anim4410StopZVariant},
    {"startAction217Anim4510StopZ", &startAction217Anim4510StopZ},
    {"startAction221Anim4610TurnStop", &startAction221Anim4610TurnStop},
    {"startAction229Anim4720", &startAction229Anim4720},
    {"startAction65Anim2010TurnStop", &startAction65Anim2010TurnStop},
    {"startAction65Anim2010TurnStopStep1", &startAction65Anim2010TurnStopStep1},
    {"startAction66Anim2020", &startAction66Anim2020},
    {"startAction67Anim2030", &startAction67Anim2030},
    {"startAction68Anim2040ComboIfHit2", &startAction68Anim2040ComboIfHit2},
    {"startAction70Anim2060ComboIfHit3", &startAction70Anim2060ComboIfHit3},
    {"startAction71Anim2070TurnStep4", &startAction71Anim2070TurnStep4},
    {"startAction75Anim2020AlwaysComboIfHit1", &startAction75Anim2020AlwaysComboIfHit1},
    {"startAction78Anim4010AlwaysTurnStopZ", &startAction78Anim4010AlwaysTurnStopZ},
    {"startAction78Anim4010AlwaysTurnCombo1", &startAction78Anim4010AlwaysTurnCombo1},
    {"startAction79Anim4110Stop", &startAction79Anim4110Stop},
    {"startAction80Anim4030", &startAction80Anim4030},
    {"startAction96Anim2030AlwaysTurnStopCombo2", &startAction96Anim2030AlwaysTurnStopCombo2},
    {"startAction99Anim2050AlwaysTurnStopYZCombo3", &startAction99Anim2050AlwaysTurnStopYZCombo3},
    {"startAction101Anim2070AlwaysTurnStopYZCombo4", &startAction101Anim2070AlwaysTurnStopYZCombo4},
    {"startAction124Anim2210TurnStop", &startAction124Anim2210TurnStop},
    {"startAction125Anim2220", &startAction125Anim2220},
    {"startAction126Anim2230", &startAction126Anim2230},
    {"startAction132Anim2310Stop", &startAction132Anim2310Stop},
    {"startAction132Anim2310TurnStop", &startAction132Anim2310TurnStop},
    {"startAction133Anim2320", &startAction133Anim2320},
    {"startAction137Anim2410", &startAction137Anim2410},
    {"startAction137Anim2410Stop", &startAction137Anim2410Stop},
    {"startAction142Anim2210TurnStop", &startAction142Anim2210TurnStop},
    {"startAction143Anim2220", &startAction143Anim2220},
    {"startAction143Anim2220TurnAfter", &startAction143Anim2220TurnAfter},
    {"startAction144Anim2230TurnAfter", &startAction144Anim2230TurnAfter},
    {"startAction147Anim2510Stop", &startAction147Anim2510Stop},
    {"startAction147Anim2510StopTurnAfter", &startAction147Anim2510StopTurnAfter},
    {"startAction147Anim2510TurnStop", &startAction147Anim2510TurnStop},
    {"startAction148Anim2520", &startAction148Anim2520},
    {"startAction156Anim2610Stop", &startAction156Anim2610Stop},
    {"startAction156Anim2610TurnStop", &startAction156Anim2610TurnStop},
    {"startAction157Anim2620", &startAction157Anim2620},
    {"startAction158Anim2630", &startAction158Anim2630},
    {"startAction174Anim4110TurnStop", &startAction174Anim4110TurnStop},
    {"startAction186Anim3410", &startAction186Anim3410},
    {"startAction186Anim3410Stop", &startAction186Anim3410Stop},
    {"startAction194Anim3540", &startAction194Anim3540},
    {"startAction199Anim3610TurnStop", &startAction199Anim3610TurnStop},
    {"startAction200Anim3620", &startAction200Anim3620},
    {"startAction201Anim3630", &startAction201Anim3630},
    {"startAction204Anim3710TurnStop", &startAction204Anim3710TurnStop},
    {"startAction205Anim3720", &startAction205Anim3720},
    {"startAction206Anim3730", &startAction206Anim3730},
    {"startAction212Anim4410Stop", &startAction212Anim4410Stop},
    {"startAction213Anim4420", &startAction213Anim4420},
    {"startAction214Anim4430", &startAction214Anim4430},
    {"startAction217Anim4510TurnStop", &startAction217Anim4510TurnStop},
    {"startAction218Anim4520", &startAction218Anim4520},
    {"startAction219Anim4530", &startAction219Anim4530},
    {"startAction228Anim4710TurnStop", &startAction228Anim4710TurnStop},
};
static_assert(std::size(kNamedStarts) == kSharedStarts.size());

// What a start's name promises, read from the name alone.
struct Promise {
    int action = 0, anim = 0, step = 0;
    bool always = false, turn = false, turnAfter = false, stop = false, stopZ = false,
         stopYZ = false, combo = false, stepKeep = false, ifHit = false;
};

Promise promiseOf(const std::string& name) {
    Promise p;
    std::smatch m;
    EXPECT_TRUE(std::regex_match(name, m, std::regex(R"(startAction(\d+)Anim(\d+)(\w*))")));
    p.action = std::stoi(m[1]);
    p.anim = std::stoi(m[2]);
    std::string rest = m[3];
    auto take = [&rest](const std::string& word) {
        const auto at = rest.find(word);
        if (at == std::string::npos) return false;
        rest.erase(at, word.size());
        return true;
    };
    p.always = take("Always");
    p.turnAfter = take("TurnAfter");
    p.turn = take("Turn");
    p.stopYZ = take("StopYZ");
    p.stopZ = take("StopZ");
    p.stop = take("Stop");
    for (const char* word : {"ComboIfHit", "Combo", "Step"}) {
        const auto at = rest.find(word);
        if (at == std::string::npos) continue;
        p.step = rest[at + std::strlen(word)] - '0';
        (std::string(word) == "ComboIfHit" ? p.ifHit
         : std::string(word) == "Combo"    ? p.combo
                                           : p.stepKeep) = true;
        rest.erase(at, std::strlen(word) + 1);
    }
    return p;
}

class ActionKit : public ::testing::Test {
protected:
    FightHarness h{{}};
    LCharacter& c = h.spawn(1, kControllerNone, 1, 0, 1, false);

    void prepare(std::uint16_t action, bool reentry, KeyBits held, std::uint16_t latch) {
        c.actionNumber = action;
        c.animId = 110;
        c.charaFlags = reentry ? kCharaReentry : 0;
        c.pad = {held, 0, 0};
        c.velocity = {0.1f, 0.2f, 0.3f};
        c.comboStep = 7;
        c.connectLatch = latch;
    }
};

// Fault exposed: a start whose flags drift from its name (a Turn that is TurnAfter, a lost Stop,
// a Combo that keeps the latch, a ComboIfHit that sets the step without a hit).
TEST_F(ActionKit, EveryStartDoesWhatItsNameSays) {
    for (const NamedStart& named : kNamedStarts) {
        SCOPED_TRACE(named.name);
        const Promise p = promiseOf(named.name);
        ASSERT_EQ(named.start->action, p.action);
        ASSERT_EQ(named.start->anim, p.anim);

        // Re-entry: the running action restarts only with Always or the re-entry flag.
        prepare(std::uint16_t(p.action), false, 0, 0);
        start(c, *named.start);
        EXPECT_EQ(c.comboStep == 7, !p.always);
        prepare(std::uint16_t(p.action), true, 0, 0);
        start(c, *named.start);
        EXPECT_NE(c.comboStep, 7);

        // Both directions held: Turn faces left, TurnAfter right, neither keeps the facing.
        prepare(1, false, KEY_LEFT | KEY_RIGHT, 0);
        start(c, *named.start);
        EXPECT_EQ(c.actionNumber, p.action);
        EXPECT_EQ(c.animId, p.anim);
        EXPECT_EQ(c.facingLeft(), p.turn && !p.turnAfter);
        EXPECT_EQ(c.actionFrame, 0);
        const bool zeroY = p.stop || p.stopYZ, zeroZ = zeroY || p.stopZ;
        EXPECT_EQ(c.velocity.x, p.stop ? 0.0f : 0.1f);
        EXPECT_EQ(c.velocity.y, zeroY ? 0.0f : 0.2f);
        EXPECT_EQ(c.velocity.z, zeroZ ? 0.0f : 0.3f);

        // The combo step with the latch clear and set.
        for (std::uint16_t latch : {0, 1}) {
            prepare(1, false, 0, latch);
            start(c, *named.start);
            const bool stepSet = p.combo || p.stepKeep || (p.ifHit && latch);
            EXPECT_EQ(c.comboStep, stepSet ? p.step : 0) << "latch " << latch;
            EXPECT_EQ(c.connectLatch, p.combo ? 0 : latch);
        }
    }
}

TEST_F(ActionKit, VariantAndCountedStartsWriteTheirByteAndCounter) {
    c.pad.pressed = KEY_A | KEY_B;
    c.typeWork.airCounters[2] = 1;
    start(c, startAction199Anim3610StopVariantCounted);
    EXPECT_EQ(startVariant(c), 1);  // A wins
    EXPECT_EQ(c.typeWork.airCounters[2], 2);
    start(c, startAction199Anim3610StopVariantCounted);  // re-entry refused
    c.actionNumber = 1;
    start(c, startAction199Anim3610StopVariantCounted);
    EXPECT_EQ(c.typeWork.airCounters[2], 2);  // held below 2
    c.pad.pressed = 0;
    c.work.word = 0;
    start(c, startAction212Anim4410StopZVariant);
    EXPECT_EQ(startVariant(c), 0);  // unchanged without B
}

struct UpdateCase {
    const char* name;
    LActionUpdate update;
    bool probes;       // the ground probe runs
    int onGroundEnd;   // action started at the animation's end on the ground (-1 stays)
    int offGround;     // action at once off the ground, animation running (-1 stays)
    int offGroundEnd;  // off the ground at the animation's end
};

const UpdateCase kUpdates[] = {
    {"updateActionThenIdle", updateActionThenIdle, true, kActIdle, kActAirborne, kActAirborne},
    {"updateActionThenAction138", updateActionThenAction138, true, 138, kActAirborne, kActAirborne},
    {"updateActionThenAction149", updateActionThenAction149, true, 149, kActAirborne, kActAirborne},
    {"updateActionThenAction187", updateActionThenAction187, true, 187, kActAirborne, kActAirborne},
    {"updateActionThenAction145", updateActionThenAction145, true, 145, kActAirborne, kActAirborne},
    {"updateActionThenAction192", updateActionThenAction192, true, 192, kActAirborne, kActAirborne},
    {"updateAirArcLandIdle", updateAirArcLandIdle, false, kActIdle, -1, kActAirborne},
    {"updateAirArcThenFall", updateAirArcThenFall, false, kActAirborne, -1, kActAirborne},
    {"updateActionThenFall", updateActionThenFall, true, kActAirborne, -1, kActAirborne},
    {"updateAirActionLandIdle", updateAirActionLandIdle, true, kActIdle, -1, kActAirborne},
    {"updateAirActionLandIdleNoProbe", updateAirActionLandIdleNoProbe, false, kActIdle, -1,
     kActAirborne},
    {"updateAirAttackVariantDrift", updateAirAttackVariantDrift, true, kActIdle, -1, kActAirborne},
    {"updateArmouredActionThenIdle", updateArmouredActionThenIdle, true, kActIdle, kActAirborne,
     kActAirborne},
    {"updateArmouredActionThenAction192", updateArmouredActionThenAction192, true, 192,
     kActAirborne, kActAirborne},
    {"updateActionThenAction66", updateActionThenAction66, true, 66, kActAirborne, kActAirborne},
    {"updateActionThenAction133", updateActionThenAction133, true, 133, kActAirborne, kActAirborne},
    {"updateActionThenAction143", updateActionThenAction143, true, 143, kActAirborne, kActAirborne},
    {"updateActionThenAction148", updateActionThenAction148, true, 148, kActAirborne, kActAirborne},
    {"updateActionThenAction157", updateActionThenAction157, true, 157, kActAirborne, kActAirborne},
    {"updateComboAttack65To96Or66", updateComboAttack65To96Or66, true, 66, kActAirborne,
     kActAirborne},
};

// Fault exposed: an update that follows the wrong start, forgets the fall, falls where it must
// land, or skips the probe.
TEST_F(ActionKit, EveryGenericUpdateEndsAsItsTableSays) {
    for (const UpdateCase& u : kUpdates) {
        SCOPED_TRACE(u.name);
        struct Situation {
            bool ground, finished;
            int expected;
        };
        // The landing updates go idle on the first step on the ground.
        const std::string name = u.name;
        const bool lands = name.find("LandIdle") != std::string::npos ||
                           name.find("VariantDrift") != std::string::npos;
        const Situation situations[] = {{true, false, lands ? kActIdle : -1},
                                        {true, true, u.onGroundEnd},
                                        {false, false, u.offGround},
                                        {false, true, u.offGroundEnd}};
        for (const Situation& s : situations) {
            c.actionNumber = 200;
            c.animId = 4000;
            c.charaFlags = 0;
            c.frameInfo = {};
            c.frameInfo.animFinished = s.finished;
            c.contactFlags = std::uint8_t(kContactCollision | (s.ground ? kContactOnGround : 0));
            c.position.y = 1.0f;
            c.velocity = {};
            u.update(c);
            EXPECT_EQ(c.actionNumber, s.expected < 0 ? 200 : s.expected)
                << "ground " << s.ground << " finished " << s.finished;
            if (s.ground && !s.finished && u.probes && !lands)
                EXPECT_FLOAT_EQ(c.position.y, 1.0f - 0.015f);
            if (s.ground && !s.finished && !u.probes && u.update != updateAirArcLandIdle &&
                u.update != updateAirArcThenFall) {
                EXPECT_FLOAT_EQ(c.position.y, 1.0f);
            }
        }
    }
}

TEST_F(ActionKit, ArmouredUpdatesSetTheSuperArmourForTheStep) {
    c.statusGuards = 0;
    c.frameInfo = {};
    updateArmouredActionThenIdle(c);
    EXPECT_TRUE(c.statusGuards & kGuardSuperArmour);
}

// The clamps: vy held at -0.5 with vx losing 1/64, the height never dropping more than 0.24.
TEST_F(ActionKit, AirArcClampsFallSpeedDriftAndDrop) {
    c.contactFlags = kContactCollision;
    c.frameInfo = {};
    c.gravity = 0.05f;
    c.velocity = {0.2f, -0.47f, 0};
    c.position = {0, 5, 0};
    updateAirArcThenFall(c);
    EXPECT_FLOAT_EQ(c.velocity.y, -0.5f);
    EXPECT_FLOAT_EQ(c.velocity.x, 0.2f * 0.984375f);
    EXPECT_FLOAT_EQ(c.position.y, 5 - 0.24f);
    EXPECT_FLOAT_EQ(c.position.x, 0.2f * 0.984375f);
    c.velocity = {0.2f, 0.1f, 0};
    updateAirArcThenFall(c);
    EXPECT_FLOAT_EQ(c.velocity.y, 0.05f);
    EXPECT_FLOAT_EQ(c.velocity.x, 0.2f);  // no drag above the limit
}

// The first attack of the B chain: the latch takes a touch once, B raises the step, the end
// follows the step.
TEST_F(ActionKit, ComboAttackLatchesOnTouchAndFollowsTheStep) {
    for (bool touched : {false, true}) {
        start(c, startAction65Anim2010TurnStopCombo1);
        c.contactFlags = kContactCollision | kContactOnGround;
        c.frameInfo = {};
        if (touched) c.records[0].hitTarget = 99;
        c.pad.pressed = KEY_B;
        updateComboAttack65To96Or66(c);
        EXPECT_EQ(c.connectLatch, touched ? 1 : 0);
        EXPECT_EQ(c.records[0].hitTarget, 0u);
        EXPECT_EQ(c.comboStep, touched ? 2 : 1);
        c.pad.pressed = 0;
        c.frameInfo.animFinished = 1;
        updateComboAttack65To96Or66(c);
        EXPECT_EQ(c.actionNumber, touched ? 96 : 66);
        EXPECT_EQ(c.comboStep, touched ? 2 : 0);
    }
}

int gUpdates = 0, gEvents = 0;
void countingUpdate(LCharacter& c) {
    ++gUpdates;
    if (atActionFrame(c, 3)) ++gEvents;
}
constexpr LActionRow kCountingRows[] = {{kActIdle, countingUpdate}, {150, countingUpdate}};

// An event keyed to action frame 3 fires once per action even when the dispatcher runs twice
// in a step or the counter stands still; a new action fires it again. Common numbers listed in
// a table are taken over; others fall through to the common handler.
TEST_F(ActionKit, DispatcherTakesOverListedNumbersAndFiresFrameEventsOnce) {
    c.actionNumber = kActIdle;
    gUpdates = gEvents = 0;
    for (int frame = 0; frame < 6; ++frame) {
        c.actionFrame = std::int16_t(frame);
        dispatchAction(c, kCountingRows);
        dispatchAction(c, kCountingRows);  // time rate 2's second run
    }
    EXPECT_EQ(gUpdates, 12);
    EXPECT_EQ(gEvents, 1);
    beginAction(c, true);
    c.actionNumber = 150;
    c.actionFrame = 3;
    dispatchAction(c, kCountingRows);
    EXPECT_EQ(gEvents, 2);

    c.actionNumber = kActAirborne;  // not listed: the common fall
    c.contactFlags = kContactCollision | kContactOnGround;
    dispatchAction(c, kCountingRows);
    EXPECT_EQ(gUpdates, 13);
}

int gFrameEvents = 0;
void frameEventUpdate(LCharacter& c) {
    if (reachedAnimFrame(c, 1)) ++gFrameEvents;
    if (atActionFrame(c, 3)) ++gFrameEvents;
}
constexpr LActionRow kFrameEventRows[] = {{150, frameEventUpdate}};

// An event keyed to reaching animation frame 1 fires once per action: on a frame held for
// several updates, at time rate 2 (two runs on each frame) and when time rate 2 skips frame 1
// (0, 2, 4), where it fires on the first frame after it.
TEST_F(ActionKit, ReachedAnimationFrameFiresOnceWhenTheFrameIsFirstReached) {
    const std::vector<int> runs[] = {{0, 1, 1, 1, 2, 3}, {0, 0, 1, 1, 2, 2}, {0, 0, 2, 2, 4, 4}};
    for (const std::vector<int>& frames : runs) {
        beginAction(c, true);
        c.actionNumber = 150;
        c.actionFrame = 1;  // past the update that began the action
        gFrameEvents = 0;
        for (int frame : frames) {
            c.frameInfo.frameIndex = std::uint16_t(frame);
            dispatchAction(c, kFrameEventRows);
        }
        EXPECT_EQ(gFrameEvents, 1) << ::testing::PrintToString(frames);
    }
}

// A frame no update sees still fires its event, once, on the first update past it: at time rate
// 2 the animation shows only even frames, below rate 1 the action frame counter moves on in steps
// that run no update.
TEST_F(ActionKit, FrameEventsFireOnceWhenTheirFrameIsSkipped) {
    beginAction(c, true);
    c.actionNumber = 150;
    gFrameEvents = 0;
    for (int frame = 0; frame <= 8; frame += 2) {
        c.frameInfo.frameIndex = std::uint16_t(frame);
        c.actionFrame = std::int16_t(frame);
        dispatchAction(c, kFrameEventRows);
        dispatchAction(c, kFrameEventRows);
        EXPECT_EQ(gFrameEvents, frame < 2 ? 0 : frame < 4 ? 1 : 2) << frame;
    }
}

int gReached = 0, gExact = 0;
void earlyFrameUpdate(LCharacter& c) {
    if (reachedAnimFrame(c, 1)) ++gReached;
    if (atAnimFrame(c, 0)) ++gExact;
}
constexpr LActionRow kEarlyFrameRows[] = {{150, earlyFrameUpdate}};

// An action begun earlier in the step (by the pad or the think) has its first update while the
// animation still shows the previous action's frame: that frame fires nothing and counts as
// unseen, so the events of the new animation's first frames fire, once each.
TEST_F(ActionKit, TheFirstUpdateIgnoresThePreviousAnimationsFrame) {
    for (const int previous : {0, 15}) {
        beginAction(c, true);
        c.actionNumber = 150;
        c.frameInfo.frameIndex = std::uint16_t(previous);
        gReached = gExact = 0;
        dispatchAction(c, kEarlyFrameRows);
        EXPECT_EQ(gReached + gExact, 0) << previous;
        for (const int frame : {0, 0, 1, 2}) {
            ++c.actionFrame;
            c.frameInfo.frameIndex = std::uint16_t(frame);
            dispatchAction(c, kEarlyFrameRows);
        }
        EXPECT_EQ(gReached, 1) << previous;
        EXPECT_EQ(gExact, 1) << previous;
    }
}

struct Row {
    int id;
    int value;
    constexpr int key() const { return id; }
};
constexpr std::array<Row, 4> kBase = {{{1, 10}, {2, 20}, {3, 30}, {4, 40}}};
constexpr std::array<Row, 2> kPut = {{{3, 33}, {9, 90}}};
constexpr std::array<int, 1> kDrop = {2};
constexpr auto kDerived = deriveRows<derivedRowCount(kBase, kPut, kDrop)>(kBase, kPut, kDrop);
static_assert(kDerived.size() == 4);

TEST(TableDelta, ReplacesInPlaceDropsAndAppends) {
    const std::array<Row, 4> expected = {{{1, 10}, {3, 33}, {4, 40}, {9, 90}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(kDerived[i].id, expected[i].id);
        EXPECT_EQ(kDerived[i].value, expected[i].value);
    }
}

// The handler rows: the first match acts, turning, clearing its command and starting.
TEST_F(ActionKit, HandlerRowsTakeTheFirstMatchAndClearItsCommand) {
    static constexpr LHandlerRow kRows[] = {
        {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep,
         &startAction132Anim2310TurnStop},
        {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
         &startAction132Anim2310TurnStop},
        {3, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction79Anim4110Stop}};
    c.contactFlags = kContactCollision | kContactOnGround;
    c.commands[kCmdDownLeft].done = c.commands[kCmdDownRight].done = 1;
    c.pad = {0, KEY_B, 0};
    c.actionNumber = kActIdle;
    ASSERT_TRUE(runHandlerRows(c, kRows));
    EXPECT_EQ(c.actionNumber, 132);
    EXPECT_TRUE(c.facingLeft());  // down-left wins
    EXPECT_EQ(c.commands[kCmdDownLeft].done, 0);
    EXPECT_EQ(c.commands[kCmdDownRight].done, 1);
    c.contactFlags = kContactCollision;
    c.pad = {0, KEY_A, 0};
    EXPECT_FALSE(runHandlerRows(c, kRows));  // the air row needs B
}

TEST_F(ActionKit, LockOnDropNeedsALiveTargetDownDownAndY) {
    LCharacter& other = h.spawn(1, kControllerNone, 2, 2, 1, true);
    c.contactFlags = kContactCollision | kContactOnGround;
    c.actionNumber = kActIdle;
    c.lockOnTarget = other.handle;
    c.commands[kCmdDownDown].done = 1;
    c.pad = {0, KEY_Y, 0};
    EXPECT_TRUE(checkLockOnDrop(c));
    EXPECT_EQ(c.lockOnTarget, 0u);
    EXPECT_EQ(c.commands[kCmdDownDown].done, 0);
}

bool farTarget(const LCharacter&, const LThinkView& v) {
    return v.forward > 3;
}

// A think rule passes on its distances and its chance (forced by the aggressiveness: 0 never,
// 3 always) and writes the pad as a player would.
TEST_F(ActionKit, ThinkRulesMeasureTheTargetAndWriteThePad) {
    static constexpr LThinkRule kRules[] = {{1, 1, 1.0f, 1.0f, kNoLimit, 50, KEY_RIGHT, KEY_B},
                                            {2, 3, kNoLimit, kNoLimit, kNoLimit, 50, 0, KEY_A, true,
                                             kForwardTap, -kNoLimit, farTarget, 30}};
    LCharacter& target = h.spawn(1, kControllerNone, 2, 0.5f, 1, false);
    c.ai.aiTarget = target.handle;
    c.contactFlags = kContactCollision | kContactOnGround;
    c.ai.aggressiveness = 3;
    c.pad = {};
    EXPECT_TRUE(runThinkRules(c, kRules, kThinkTargetAhead));
    EXPECT_EQ(c.pad.held, KEY_RIGHT);
    EXPECT_EQ(c.pad.pressed, KEY_B);
    target.position.x = 4;
    c.pad = {KEY_DOWN, 0, 0};
    EXPECT_TRUE(runThinkRules(c, kRules, kThinkTargetAhead));
    EXPECT_EQ(c.pad.held, KEY_DOWN);  // kept
    EXPECT_EQ(c.commands[kCmdRightRight].done, 1);
    EXPECT_EQ(c.ai.thinkCooldown, 30);
    c.ai.aggressiveness = 0;
    c.pad = {};
    EXPECT_FALSE(runThinkRules(c, kRules, kThinkTargetAhead));
    c.ai.aggressiveness = 3;
    target.position.x = -1;  // behind
    EXPECT_FALSE(runThinkRules(c, kRules, kThinkTargetAhead));
    c.ai.aiTarget = 0;
    EXPECT_FALSE(runThinkRules(c, kRules, kThinkAnywhere));
}

// The chance's percentage out of range: an aggressiveness that is huge, negative or not a number
// gives a percentage that always or never passes, and draws once like any other chance.
TEST_F(ActionKit, ThinkChanceHoldsAnyAggressivenessToAPercentage) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float aggressiveness;
        int passes;  // of 200 draws with chance 50
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0},
                 {-inf, 0},
                 {-1e30f, 0},
                 {-3, 0},
                 {0, 0},
                 {3, 200},
                 {1e9f, 200},
                 {1e30f, 200},
                 {inf, 200}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.aggressiveness);
        int passes = 0;
        for (int i = 0; i < 200; ++i) {
            const RRandom32::State before = gameRandom().getState();
            randomPercent(0);
            const RRandom32::State oneDraw = gameRandom().getState();
            gameRandom().setState(before.w, before.x, before.y, before.z);
            if (thinkChance(t.aggressiveness, 50)) ++passes;
            const RRandom32::State after = gameRandom().getState();
            ASSERT_TRUE(after.w == oneDraw.w && after.x == oneDraw.x && after.y == oneDraw.y &&
                        after.z == oneDraw.z);
        }
        EXPECT_EQ(passes, t.passes);
    }
}

// The band-and-chance rule: a band whose distances hold but whose chance fails lets the next
// band decide; int(aggressiveness x n) of 101 or more always passes, 2 passes about 2 times in
// 101, and a facing-diagonal band sets down-left facing left, down-right otherwise.
TEST_F(ActionKit, ThinkBandsFallThroughOnAFailedChance) {
    static constexpr LThinkRule kBands[] = {
        {1, 1, 2.0f, 1.0f, kNoLimit, 1, 0, KEY_A},
        {2, 1, 2.0f, 1.0f, kNoLimit, 50, 0, KEY_B, true, kFacingDiagonal}};
    LCharacter& target = h.spawn(1, kControllerNone, 2, 0.5f, 1, false);
    c.ai.aiTarget = target.handle;
    c.contactFlags = kContactCollision | kContactOnGround;
    c.ai.aggressiveness = 2.02f;  // band 1: int(2.02) = 2; band 2: int(101) = 101
    int first = 0, second = 0;
    for (int i = 0; i < 1000; ++i) {
        c.pad = {};
        c.commands[kCmdDownRight].done = 0;
        ASSERT_TRUE(runThinkRules(c, kBands, kThinkAnywhere));
        if (c.pad.pressed == KEY_A) ++first;
        if (c.pad.pressed == KEY_B) {
            ++second;
            ASSERT_EQ(c.commands[kCmdDownRight].done, 1);
        }
    }
    EXPECT_EQ(first + second, 1000);
    EXPECT_GT(first, 5);
    EXPECT_LT(first, 50);
    c.charaFlags |= kCharaFacingLeft;
    target.position.x = c.position.x - 0.5f;
    c.ai.aggressiveness = 0.021f;  // band 1: int(0.021) = 0, never; band 2: int(1.05) = 1
    c.commands[kCmdDownLeft].done = 0;
    int tries = 1;
    while (!runThinkRules(c, kBands, kThinkAnywhere) && tries < 2000) ++tries;
    EXPECT_LT(tries, 2000);
    EXPECT_EQ(c.pad.pressed, KEY_B);
    EXPECT_EQ(c.commands[kCmdDownLeft].done, 1);
}

}  // namespace
