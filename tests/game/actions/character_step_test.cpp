// The character step as an action set sees it: the slots in their order, the dispatcher's runs
// at time rates 2 and 0.5, and the freeze of hit-stop, on a type whose slots write a log.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/actions/action_local.h"
#include "game/actions/chara_type_registry.h"
#include "game/actions/common_actions.h"
#include "game/actions/handler_rows.h"
#include "game/objects/object_factory.h"
#include "support/fight_harness.h"

namespace {

std::string gLog;
bool gChangeAnim = false;
bool gSawEnd = false;

bool logProcess(LCharacter&) {
    gLog += '0';
    return false;
}
// The dispatcher logs 'P' when it sees a pressed word, '1' otherwise.
bool logDispatch(LCharacter& c) {
    gLog += c.pad.pressed ? 'P' : '1';
    if (c.frameInfo.animFinished) gSawEnd = true;
    if (gChangeAnim) c.animId = std::uint16_t(c.animId == 110 ? 420 : 110);
    return false;
}
bool logMapInput(LCharacter&) {
    gLog += '2';
    return false;
}
bool logThink(LCharacter&) {
    gLog += '8';
    return false;
}

constexpr LCharaTypeOps kLogOps = {{logProcess, logDispatch, logMapInput, checkLockOnDrop,
                                    noCharaOp, noCharaOp, noCharaOp, emptyOperation, logThink}};
void logInit(LCharacter& c) {
    typeSetUp(c, kLogOps, 70, 8);
}
const std::array<LCharaTypeRow, 1> kLogRows = {{{70, "log", &kLogOps, {}, {}, logInit, nullptr}}};

class CharacterStep : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        gChangeAnim = false;
        gSawEnd = false;
    }
    // The log of one step.
    std::string stepLog() {
        gLog.clear();
        h.step();
        std::string out = gLog;
        if (!out.empty() && out.back() == '|') out.pop_back();
        return out;
    }
    static constexpr std::uint16_t kOnceAnim = 430;  // four frames, played once
    FightHarness h{kLogRows, {{kOnceAnim, 4, false}}};
};

// A player's character: the common process, then the pad and its matcher, then the dispatcher;
// a computer's: the common process, its think, the dispatcher.
TEST_F(CharacterStep, RunsTheSlotsInOrder) {
    h.spawn(70, 0, 1, 0, 1, false);
    h.run(2);
    EXPECT_EQ(stepLog(), "021");
    h.spawn(70, 5, 2, 3, 1, true);
    h.run(1);
    EXPECT_EQ(stepLog(), "021081");
}

// At time rate 2 the second run comes only while the animation is the one of the last step's
// end, and it never sees the pressed word; at 0.5 every other step runs.
TEST_F(CharacterStep, TimeRateTwoRunsTwiceWithoutThePressAndHalfRunsEveryOtherStep) {
    LCharacter& c = h.spawn(70, 0, 1, 0, 1, false);
    h.run(2);
    c.timeScale = 2;
    h.press(0, KEY_B);
    EXPECT_EQ(stepLog(), "02P1");
    EXPECT_EQ(stepLog(), "0211");
    gChangeAnim = true;
    EXPECT_EQ(stepLog(), "021");
    gChangeAnim = false;
    c.timeScale = 0.5f;
    c.timeAccumulator = 0;
    EXPECT_EQ(stepLog(), "02");
    EXPECT_EQ(stepLog(), "021");
    EXPECT_EQ(stepLog(), "02");
}

// At half rate the dispatcher runs every other step; it still sees the end of a non-looping
// animation, whether the animation's frames move on the dispatcher's steps or between them.
TEST_F(CharacterStep, HalfRateDispatcherSeesTheAnimationEndInEitherPhase) {
    for (const float phase : {0.0f, 0.5f}) {
        LCharacter& c = h.spawn(70, 0, 1, 0, 1, false);
        h.run(2);
        c.timeScale = 0.5f;
        c.timeAccumulator = phase;
        c.animId = kOnceAnim;
        gSawEnd = false;
        h.run(24);
        EXPECT_TRUE(gSawEnd) << "phase " << phase;
        killObject(&c);
        h.run(1);
    }
}

// Hit-stop freezes the dispatcher and the action frame counter.
TEST_F(CharacterStep, HitStopFreezesTheDispatcherAndTheFrameCounter) {
    LCharacter& c = h.spawn(70, 0, 1, 0, 1, false);
    h.run(3);
    const std::int16_t frame = c.actionFrame;
    c.hitStop = 2;
    EXPECT_EQ(stepLog(), "02");
    EXPECT_EQ(stepLog(), "02");
    EXPECT_EQ(c.actionFrame, frame);
    EXPECT_EQ(stepLog(), "021");
    EXPECT_EQ(c.actionFrame, frame + 1);
}

}  // namespace
