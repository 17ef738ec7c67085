/*
 * Defines a heavy fighter through constant tables and the few functions they need. Buttons,
 * commands and the think rules lead to starts, and the action table then steps the action, much of
 * it through armoured updates. The aimed advance has the most state: its start measures the target
 * once and stores flag, step and depth in the per-action words, which the accessors hand to
 * whoever moves the giant. Those values are not refreshed as the target moves.
 */
#include "game/enemies/giant_b.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_think_tests.h"

namespace {

constexpr float kGiantBLaneFrames = 22.0f;
// One reach serves both the jab and the air swing.
constexpr float kGiantBReach = 1.44f;
// A tenth per update means ten updates cover the whole clamped distance.
constexpr float kAimStep = 0.1f;  // of the clamped distance per update

// 132, 137, 142 and 193 share one update that ends in idle; 147 and 192 share the armoured pattern
// but lead on to 148 and 193. Changing a shared update therefore touches several moves.
constexpr std::array<LActionRow, 15> kGiantBActions = {{
    {79, giant_b_updateAirAction79},
    {132, giant_b_updateArmouredThenIdle},
    {137, giant_b_updateArmouredThenIdle},
    {142, giant_b_updateArmouredThenIdle},
    {147, giant_b_updateArmouredThenAction148},
    {148, giant_b_updateStoneTower148},
    {149, updateActionThenIdle},
    {156, giant_b_updateAimedAdvance156},
    {157, giant_b_updateAction157},
    {158, updateActionThenIdle},
    {186, giant_b_updateStomp186},
    {191, giant_b_updateAction191},
    {192, giant_b_updateArmouredThenAction193},
    {193, giant_b_updateArmouredThenIdle},
    {194, updateActionThenIdle},
}};

void giant_b_jab(LCharacter& c) {
    startAction65Anim2010AlwaysTurnStopAimed(c, kGiantBReach);
}

void giant_b_airSwing(LCharacter& c) {
    setAirAttackAction(c, kGiantBReach);
}

// The row with down held stands before the plain B row, which asks for no held key and would fit
// the same press.
constexpr std::array<LHandlerRow, 3> kGiantBButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, &startAction186Anim3410Stop},
    {2, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, giant_b_jab},
    {3, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, giant_b_airSwing},
}};

// Left and right start the same action 132 and differ in the facing they set. The three rows with
// a held direction come before plain A for the same reason as in the B table.
constexpr std::array<LHandlerRow, 6> kGiantBButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, &startAction132Anim2310Stop},
    {2, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, &startAction132Anim2310Stop},
    {3, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, &startAction137Anim2410Stop},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210Stop},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {6, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction79Anim4110Stop},
}};

// Sideways takes either button, but after down-down the button matters: A starts 191 and B starts
// 147.
constexpr std::array<LHandlerRow, 4> kGiantBCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     giant_b_startAimedAdvance156},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     giant_b_startAimedAdvance156},
    {3, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, nullptr,
     startAction191Anim3510StopClearLatch},
    {4, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction147Anim2510Stop},
}};

// The opposite of a level test: it passes when the target is at least 1 above or below, so a dy of
// -1 counts.
bool giantBHeightApart(const LCharacter&, const LThinkView& v) {
    return std::fabs(v.dy) >= 1;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held forward); the routine needs
// the target ahead. A rule that names no held word keeps it; the advance has one rule per facing.
constexpr std::array<LThinkRule, 11> kGiantBThink = {{
    {1, kOnGround, 3, 5, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 1, thinkLevel},
    {2, kOnGround, 4, 1, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 0, giantBHeightApart, -1,
     true},
    {3, kOnGround, 4, 1, kNoLimit, 30, KEY_DOWN, KEY_A},
    {4, kOnGround, 3, 1, kNoLimit, 30, 0, KEY_A},
    {5, kOnGround, 3, 1, kNoLimit, 50, 0, KEY_A, true, kCmdDownDown, 0, thinkLevel},
    {6, kOnGround, 3, 1, kNoLimit, 30, 0, KEY_B, true, kCmdDownDown},
    {7, kOnGround, 3, 1, kNoLimit, 20, 0, KEY_B},
    {8, kOnGround, 8, 1, kNoLimit, 40, 0, KEY_A, true, kCmdDownLeft, 4, thinkFacingLeft},
    {9, kOnGround, 8, 1, kNoLimit, 40, 0, KEY_A, true, kCmdDownRight, 4, thinkFacingRight},
    {10, kInAir, 2, 1, kNoLimit, 30, 0, KEY_B},
    {11, kInAir, 4, 1, kNoLimit, 40, 0, KEY_A},
}};

constexpr LCharaTypeOps kGiantBOps = {{commonCharacterProcess, giant_b_dispatchAction,
                                       mapCharacterInput, checkLockOnDrop,
                                       handleRows<kGiantBButtonB>, handleRows<kGiantBButtonA>,
                                       handleRows<kGiantBCommand>, emptyOperation, giant_b_think}};

// One start for each action row, in the same order; keep the two lists in step when adding a move.
constexpr std::array<const LStart*, 15> kGiantBStarts = {
    &startAction79Anim4110Stop,  &startAction132Anim2310Stop, &startAction137Anim2410Stop,
    &startAction142Anim2210Stop, &startAction147Anim2510Stop, &startAction148Anim2520,
    &startAction149Anim2530,     &startAction156Anim2610Stop, &startAction157Anim2620,
    &startAction158Anim2630,     &startAction186Anim3410Stop, &startAction191Anim3510Stop,
    &startAction192Anim3520,     &startAction193Anim3530,     &startAction194Anim3540,
};

}  // namespace

// The aim: the per-action word holds the aimed flag, the scratch floats the x step and the depth
// difference.
void giant_b_startAimedAdvance156(LCharacter& c) {
    if (!start(c, startAction156Anim2610Stop)) return;
    // The flag is cleared before the target is looked up, so both early returns leave an unaimed
    // advance. The two floats are not written then and mean nothing.
    c.work.word = 0;
    // The lock-on is a handle, looked up again at each start because its target may be gone; a
    // dead one is refused too.
    const LCharacter* target = asCharacter(lookupObject(c.lockOnTarget));
    if (!target || target->dead) return;
    const float dx = target->position.x - c.position.x;
    // With a target at the same x, dx is 0 and the giant faces left.
    setFacingLeft(c, dx <= 0);
    // The clamp keeps the sign, so the step is along world x and not along the facing. A target 1
    // to the left, if within the reach, gives -0.1; one beyond the reach gives a tenth of the
    // reach.
    const float clamped = std::clamp(dx, -kGiantBAdvanceReach, kGiantBAdvanceReach);
    setWordFloat(c.work.float1, clamped * kAimStep);
    // Depth is stored whole, neither clamped nor divided, unlike the x step; a reader must scale
    // it before moving by it.
    setWordFloat(c.work.float2, target->position.z - c.position.z);
    c.work.word = 1;
}

// Tests the low 16 bits of the word. Ask this before using the step or the depth.
bool giantBAdvanceAimed(const LCharacter& c) {
    return (c.work.word & 0xffff) != 0;
}

// Signed distance in x for one update, negative towards the left. The bits are stored in an
// integer word, so read them through wordFloat.
float giantBAdvanceStep(const LCharacter& c) {
    return wordFloat(c.work.float1);
}

float giantBAdvanceDepth(const LCharacter& c) {
    return wordFloat(c.work.float2);
}

void startAction191Anim3510StopClearLatch(LCharacter& c) {
    // The latch is cleared so that 191 does not begin with a value left by an earlier action; a
    // refused start leaves it alone.
    if (start(c, startAction191Anim3510Stop)) c.connectLatch = 0;
}

void giant_b_init(LCharacter& c) {
    typeSetUp(c, kGiantBOps, kGiantBTypeId, kGiantBLaneFrames);
}

// A named function rather than dispatchRows, so code outside this file can call the giant's
// dispatch directly.
bool giant_b_dispatchAction(LCharacter& c) {
    return dispatchAction(c, kGiantBActions);
}

bool giant_b_think(LCharacter& c) {
    // Target-ahead mode applies to the whole table, so no rule needs its own test for a target
    // behind. Whether a rule fired is ignored, and the answer is false in both cases.
    runThinkRules(c, kGiantBThink, kThinkTargetAhead);
    return false;
}

// Points to the tables above, which have static storage, so the returned row stays valid when
// copied.
LCharaTypeRow giantBTypeRow() {
    return {kGiantBTypeId, "giant_b",    &kGiantBOps, kGiantBActions,
            kGiantBStarts, giant_b_init, nullptr};
}
