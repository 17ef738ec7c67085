/*
 * Turns the mage's button presses, commands and think rules into action starts, and ties each of
 * its action numbers to an update. The operations table joins these parts: the handlers try their
 * rows first and then the air moves, and the dispatcher runs the update listed for the current
 * action. The think rules choose presses and commands instead of starting actions themselves. The
 * air counters are the state shared by the air starts and the handlers: a start sets its counter,
 * the handlers test it, and a ground step without a command clears all of them.
 */
#include "game/enemies/skeletonmagic.h"

#include <array>
#include <span>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/start_action202_anim3640.h"
#include "game/actions/start_action81_anim4040.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/fighters/neko_starts.h"
#include "game/fighters/samurai_starts.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/game_random.h"

namespace {

constexpr float kSkeletonMagicLaneFrames = 24.0f;
// Must equal the id of the beam's row in kSkeletonMagicThink and of no other row, because the
// think finds the rule that sets the cooldown by it.
constexpr std::uint8_t kBeamRule = 3;

// Most casts run as a chain of consecutive numbers, such as 191, 192, 193, 194, ending in an
// update that goes idle. Both air dashes, 212 and 234, share one update. An action added here also
// needs its start in kSkeletonMagicStarts, which follows the same order.
constexpr std::array<LActionRow, 35> kSkeletonMagicActions = {{
    {65, updateActionThenAction66},        {66, skeletonmagic_updateAction66},
    {67, skeletonmagic_updateFlares67},    {68, updateActionThenIdle},
    {78, skeletonmagic_updateAction78},    {79, skeletonmagic_updateAction79},
    {80, skeletonmagic_updateAirFlares80}, {81, updateAirActionLandIdle},
    {142, skeletonmagic_updateAction142},  {143, skeletonmagic_updateCircle143},
    {144, updateActionThenIdle},           {162, skeletonmagic_updateAction162},
    {163, skeletonmagic_updateAction163},  {164, skeletonmagic_updateBlueFlare164},
    {165, updateAirActionLandIdle},        {186, updateActionThenAction187},
    {187, skeletonmagic_updateAction187},  {188, skeletonmagic_updateBeam188},
    {189, updateActionThenIdle},           {191, updateActionThenAction192},
    {192, skeletonmagic_updateAction192},  {193, skeletonmagic_updateStream193},
    {194, updateActionThenIdle},           {199, updateActionThenAction200},
    {200, skeletonmagic_updateAction200},  {201, skeletonmagic_updateStream201},
    {202, updateActionThenIdle},           {204, skeletonmagic_updateAction204},
    {205, skeletonmagic_updateAction205},  {206, skeletonmagic_updateBeam206},
    {207, updateActionThenIdle},           {212, skeletonmagic_updateAirDash},
    {221, updateActionThenIdle},           {232, skeletonmagic_updateFloat232},
    {234, skeletonmagic_updateAirDash},
}};

constexpr std::array<LHandlerRow, 1> kSkeletonMagicButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &baa_startAction65Anim2010TurnStop},
}};
// The Y row has no start descriptor and names a function instead, since locking on goes through
// setLockOnAction.
constexpr std::array<LHandlerRow, 2> kSkeletonMagicButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210TurnStop},
    {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
// The diagonal commands come in mirrored pairs that reach the same start and differ in the facing
// they set. Down-down has no side, so one row for each button is enough and the facing is kept.
constexpr std::array<LHandlerRow, 6> kSkeletonMagicCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction199Anim3610TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, &startAction199Anim3610TurnStop},
    {3, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, &startAction191Anim3510TurnStop},
    {4, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, &startAction191Anim3510TurnStop},
    {5, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction204Anim3710TurnStop},
    {6, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction186Anim3410TurnStop},
}};

// Counters are numbered from 1, so n must be 1 to 3 here; 0 would wrap to a huge index. The
// reference lets callers both test and set the counter.
std::int16_t& airCounter(LCharacter& c, int n) {
    return c.typeWork.airCounters[std::size_t(n - 1)];
}

// The air moves of A, in the order the keys are checked; a dash whose counter is set lets the
// later checks run. The air cast marks air counter 1 as the air attack does (its start is the
// shared one, which counts nothing), so it too works once per jump.
bool airMoveOfA(LCharacter& c) {
    // The comma returns true whatever the start answers, so holding up uses the press even when
    // the start is refused.
    if (held(c, KEY_UP)) return start(c, skeletonmagic_startAction232Anim4810Stop), true;
    for (KeyBits side : {KEY_LEFT, KEY_RIGHT}) {
        if (!held(c, side)) continue;
        // True when the held side is the side faced. Facing left with right held gives false,
        // which selects the back dash and counter 3.
        const bool skeletonMagicForward = (side == KEY_LEFT) == c.facingLeft();
        if (skeletonMagicForward && airCounter(c, 2) == 0)
            return skeletonmagic_startAirDashForward212(c), true;
        if (!skeletonMagicForward && airCounter(c, 3) == 0)
            return skeletonmagic_startAirDashBack234(c), true;
    }
    if (held(c, KEY_DOWN)) return skeletonmagic_startStomp221(c), true;
    // Counter 1 is shared with B's air attack, so using either one blocks both. Returning false
    // leaves the press unhandled.
    if (airCounter(c, 1) != 0) return false;
    // The counter is set only when the start is accepted, so a refused cast can be tried again in
    // the same jump.
    if (start(c, startAction162Anim4110TurnStop)) airCounter(c, 1) = 1;
    return true;
}

// Having exactly the price is enough: 50 MP allows the beam, 49 does not.
bool mpAtLeast(const LCharacter& c, int mp) {
    return c.mp >= mp;
}
// The one MP test here that also asks thinkSpecialReady; the streams and the blue flare look at MP
// alone.
bool skeletonMagicBeamReady(const LCharacter& c, const LThinkView& v) {
    return thinkSpecialReady(c, v) && mpAtLeast(c, kSkelBeamMp);
}
// The unnamed view parameter is needed only to fit the test pointer that a think rule stores.
bool streamReady(const LCharacter& c, const LThinkView&) {
    return mpAtLeast(c, kSkelStreamMp);
}
bool longStreamReady(const LCharacter& c, const LThinkView&) {
    return mpAtLeast(c, kSkelLongStreamMp);
}
bool blueFlareReady(const LCharacter& c, const LThinkView&) {
    return mpAtLeast(c, kSkelBlueFlareMp);
}
bool sameHeight(const LCharacter& c, const LThinkView& v) {
    return thinkSameHeight(c, v);
}

// A band: where, ahead in [from, to), |depth| below, the chance and the buttons pressed; the
// held bits written as 0 unless a modifier below says otherwise.
constexpr LThinkRule band(std::uint8_t id, std::uint8_t where, float from, float to, float depth,
                          std::uint8_t chance, KeyBits press) {
    // Fields not set here keep the defaults of LThinkRule. The modifiers below take a rule by
    // value and return the changed copy, so they nest and the whole table is built at compile
    // time.
    LThinkRule r;
    r.id = id;
    r.where = where;
    r.minForward = from;
    r.maxForward = to;
    r.maxAbsDz = depth;
    r.chance = chance;
    r.press = press;
    return r;
}
constexpr LThinkRule when(LThinkRule r, bool (*test)(const LCharacter&, const LThinkView&)) {
    r.when = test;
    return r;
}
constexpr LThinkRule command(LThinkRule r, std::int8_t record) {
    r.command = record;
    // A command rule leaves the held bits as they are, where the plain bands write them as 0.
    r.keepHeld = true;
    return r;
}
constexpr LThinkRule holding(LThinkRule r, KeyBits keys) {
    r.held = keys;
    return r;
}
constexpr LThinkRule skeletonMagicForward(LThinkRule r) {
    r.heldForward = true;
    return r;
}

// Tried from top to bottom, and the first rule that passes ends the step, so earlier rows take
// precedence. On the ground a target 5 ahead fits only rule 5, while one 3 ahead can meet rules 1
// to 4. The presses must match the handlers: rule 3 gives down-down with B, which is command row
// 6, and rule 9 holds down with A, which airMoveOfA turns into the stomp.
constexpr std::array<LThinkRule, 9> kSkeletonMagicThink = {{
    when(band(1, kOnGround, 0, 4, 5, 30, KEY_A), sameHeight),
    band(2, kOnGround, 1, 4, 1, 40, KEY_B),
    command(when(band(kBeamRule, kOnGround, 2, 4, 1, 20, KEY_B), skeletonMagicBeamReady),
            kCmdDownDown),
    command(when(band(4, kOnGround, 0, 4, 1, 30, KEY_B), streamReady), kFacingDiagonal),
    command(when(band(5, kOnGround, 4, 8, 1, 30, KEY_A), longStreamReady), kFacingDiagonal),
    when(band(6, kInAir, 1, 3, 1, 20, KEY_A), blueFlareReady),
    band(7, kInAir, 1, 4, 1, 20, KEY_B),
    skeletonMagicForward(band(8, kInAir, 0, 4, 8, 40, KEY_A)),
    holding(band(9, kInAir, 0, 2, 1, 30, KEY_A), KEY_DOWN),
}};

// The order of the entries is the order of the operation slots. The slot between the command
// handler and the think is filled with emptyOperation.
constexpr LCharaTypeOps kSkeletonMagicOps = {
    {commonCharacterProcess, dispatchRows<kSkeletonMagicActions>, mapCharacterInput,
     checkLockOnDrop, skeletonmagic_handleButtonB, skeletonmagic_handleButtonA,
     skeletonmagic_handleCommand, emptyOperation, skeletonmagic_think}};

// Lists the starts in the same order as the 35 rows of kSkeletonMagicActions. The starts that
// write more than numbers appear here by their descriptors only.
constexpr std::array<const LStart*, 35> kSkeletonMagicStarts = {
    &baa_startAction65Anim2010TurnStop,
    &startAction66Anim2020,
    &startAction67Anim2030,
    &startAction68Anim2040,
    &skeletonmagic_airAttack78Numbers,
    &startAction79Anim4020,
    &startAction80Anim4030,
    &startAction81Anim4040,
    &startAction142Anim2210TurnStop,
    &skeletonmagic_startAction143Anim2220,
    &skeletonmagic_startAction144Anim2230,
    &startAction162Anim4110TurnStop,
    &skeletonmagic_startAction163Anim4120,
    &skeletonmagic_startAction164Anim4130,
    &skeletonmagic_startAction165Anim4140,
    &startAction186Anim3410TurnStop,
    &startAction187Anim3420,
    &skeletonmagic_beam188Numbers,
    &skeletonmagic_startAction189Anim3440,
    &startAction191Anim3510TurnStop,
    &startAction192Anim3520,
    &startAction193Anim3530,
    &startAction194Anim3540,
    &startAction199Anim3610TurnStop,
    &startAction200Anim3620,
    &startAction201Anim3630,
    &startAction202Anim3640,
    &startAction204Anim3710TurnStop,
    &startAction205Anim3720,
    &skeletonmagic_beam206Numbers,
    &skeletonmagic_startAction207Anim3740,
    &skeletonmagic_dashForward212Numbers,
    &skeletonmagic_stomp221Numbers,
    &skeletonmagic_startAction232Anim4810Stop,
    &skeletonmagic_dashBack234Numbers,
};

// The dashes: velocity 0, then half the rise speed along x, toward or away from the facing.
void skeletonMagicAirDash(LCharacter& c, const LStart& numbers, bool away, int counter) {
    // A refused dash changes neither the velocity nor the counter, so the dash stays available.
    if (!start(c, numbers)) return;
    // A jump speed of 0.4 gives 0.2 for the forward dash and -0.2 for the back dash, which aheadOf
    // then turns to the facing.
    const float speed = 0.5f * c.typeParam->jumpSpeed;
    c.velocity.x = aheadOf(c, away ? -speed : speed);
    airCounter(c, counter) = 1;
}

}  // namespace

void skeletonmagic_startAction188Anim3430(LCharacter& c) {
    // Clears only the low byte, setting it to kSkelBeamUnfired, and keeps the higher bits: 0x1201
    // becomes 0x1200. Without this a value left by an earlier action could pass for a beam already
    // fired.
    if (start(c, skeletonmagic_beam188Numbers)) c.work.word &= ~0xff;
}

void skeletonmagic_startAction206Anim3730(LCharacter& c) {
    // Same reset as for 188, since both beam actions keep their state in this byte.
    if (start(c, skeletonmagic_beam206Numbers)) c.work.word &= ~0xff;
}

void skeletonmagic_startAirAttack78(LCharacter& c) {
    if (start(c, skeletonmagic_airAttack78Numbers)) airCounter(c, 1) = 1;
}

void skeletonmagic_startAirDashForward212(LCharacter& c) {
    skeletonMagicAirDash(c, skeletonmagic_dashForward212Numbers, false, 2);
}

void skeletonmagic_startAirDashBack234(LCharacter& c) {
    skeletonMagicAirDash(c, skeletonmagic_dashBack234Numbers, true, 3);
}

void skeletonmagic_startStomp221(LCharacter& c) {
    // The height is written only after an accepted start, so a refused stomp does not pull the
    // mage out of the air.
    if (start(c, skeletonmagic_stomp221Numbers)) c.position.y = 0;
}

void skeletonmagic_init(LCharacter& c) {
    // Installs the operations table, through which the handlers, the dispatcher and the think of
    // this file are reached.
    typeSetUp(c, kSkeletonMagicOps, kSkeletonmagicTypeId, kSkeletonMagicLaneFrames);
    c.typeWork.airCounters = {};
}

bool skeletonmagic_handleButtonB(LCharacter& c) {
    if (runHandlerRows(c, kSkeletonMagicButtonB)) return true;
    // The row above covers the ground, so only a new press in the air with counter 1 clear gets
    // past this line.
    if (onGround(c) || !pressed(c, KEY_B) || airCounter(c, 1) != 0) return false;
    skeletonmagic_startAirAttack78(c);
    return true;
}

bool skeletonmagic_handleButtonA(LCharacter& c) {
    if (runHandlerRows(c, kSkeletonMagicButtonA)) return true;
    // The tests stop at the first that fails, so airMoveOfA, which starts actions, runs only for a
    // new press of A in the air.
    return !onGround(c) && pressed(c, KEY_A) && airMoveOfA(c);
}

// On the ground, a step without a command clears the air counters (the dashes and the air
// attack work again).
bool skeletonmagic_handleCommand(LCharacter& c) {
    if (runHandlerRows(c, kSkeletonMagicCommand)) return true;
    // Skipped on a step that starts a command. The counters then keep their values until a later
    // ground step without one.
    if (onGround(c)) c.typeWork.airCounters = {};
    return false;
}

// The bands one by one, so that the beam band can draw its cooldown once it passed.
bool skeletonmagic_think(LCharacter& c) {
    for (const LThinkRule& r : kSkeletonMagicThink) {
        // Passing a span of one rule shows which rule passed, which the cooldown below depends on.
        if (!runThinkRules(c, std::span(&r, 1), kThinkTargetAhead)) continue;
        // The cooldown is drawn only after the beam rule has passed. A draw of 120 gives 420
        // steps.
        if (r.id == kBeamRule)
            c.ai.thinkCooldown =
                std::int16_t(kSkelBeamCooldownBase + randomInt(kSkelBeamCooldownSpread));
        break;
    }
    // The result is false even when a rule passed.
    return false;
}

// The row refers to the tables above, which live as long as the program, so it can be returned by
// value and kept.
LCharaTypeRow skeletonmagicTypeRow() {
    return {kSkeletonmagicTypeId,
            "skeletonmagic",
            &kSkeletonMagicOps,
            kSkeletonMagicActions,
            kSkeletonMagicStarts,
            skeletonmagic_init,
            nullptr};
}
