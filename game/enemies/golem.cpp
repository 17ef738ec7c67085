/*
 * Ties the golem to the shared character code through constant tables: button and command rows
 * pick a start, and the action table picks the update for the action number then running. For a
 * computer golem the think rules press the same buttons, so its attacks go through the same rows
 * as a player's. golem_init hands the operations to the type set-up. The think and the dispatch
 * share ai.thinkCooldown, which one loads as a roll timer and the other turns into a held B or
 * clears.
 */
#include "game/enemies/golem.h"

#include <array>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/ground_handler_rows.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_shared_updates.h"
#include "game/objects/game_random.h"

namespace {

constexpr float kGolemLaneFrames = 8.0f;
constexpr std::uint8_t kRollHoldRule = 4;

// Each number here has its start in kGolemStarts. The size is written out: a row too many does not
// compile, but a row too few leaves an empty row at the end.
constexpr std::array<LActionRow, 21> kGolemActions = {{
    {65, golem_updateAction65},       {66, updateActionThenIdle},
    {78, golem_updateAction78},       {79, golem_updateAction79},
    {80, updateActionThenFall},       {96, golem_updateRoll96},
    {98, updateActionThenIdle},       {124, updateActionThenAction125},
    {125, golem_updateMudSpray125},   {126, updateActionThenIdle},
    {132, updateActionThenAction133}, {133, updateActionThenIdle},
    {137, golem_updateAction137},     {147, updateActionThenAction148},
    {148, golem_updateExplosion148},  {149, updateActionThenIdle},
    {162, golem_updateAction162},     {163, golem_updateStreakFlares163},
    {164, updateActionThenIdle},      {174, golem_updateAction174},
    {186, updateActionThenIdle},
}};

// On the ground B asks for step 0, while the roll 96 is started with step 1, so pressing B there
// does not begin 65 again.
constexpr std::array<LHandlerRow, 2> kGolemButtonBOwn = {{
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopStep1},
    {5, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction78Anim4010AlwaysTurnStop},
}};
constexpr auto kGolemButtonB = appendRows(kGroundSidesB, kGolemButtonBOwn);
// The rows with a direction stand before the plain A row 4, which asks for none and would also fit
// their input.
constexpr std::array<LHandlerRow, 6> kGolemButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceLeft, kAnyStep, &startAction147Anim2510TurnStop,
     nullptr, KEY_LEFT},
    {2, kOnGround, kNoCommand, KEY_A, 0, kFaceRight, kAnyStep, &startAction147Anim2510TurnStop,
     nullptr, KEY_RIGHT},
    {3, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction186Anim3410TurnStop},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction124Anim2210TurnStop},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {6, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction174Anim4110TurnStopYZ},
}};
// Either button completes the command; think rule 5 relies on that, as it presses B alone.
constexpr std::array<LHandlerRow, 1> kGolemCommand = {{
    {1, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction162Anim2810TurnStop},
}};

// A height difference of exactly 1 already counts as off level: 0.5 gives false, 1.0 and -1.0 give
// true.
bool golemOffLevel(const LThinkView& v) {
    return !(std::fabs(v.dy) < 1.0f);
}
// The computer asks for the full price, so it does not choose the weaker explosion that empties
// the MP.
bool explosionReadyOffLevel(const LCharacter& c, const LThinkView& v) {
    return c.mp >= kGolemExplosionMp && golemOffLevel(v);
}
bool offLevelOnly(const LCharacter&, const LThinkView& v) {
    return golemOffLevel(v);
}
bool rollFree(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown == 0;
}
// 160 MP pay for eight streak flares at 20 each; the full run of twelve (action frames 1, 5, 10 to
// 55) would take 240.
bool burstReady(const LCharacter& c, const LThinkView&) {
    return c.mp >= 160;
}

// Fields not set here keep the defaults of LThinkRule; the depth limit of 1 is common to the whole
// table.
constexpr LThinkRule golemRule(std::uint8_t id, std::uint8_t where, float minD, float maxD,
                               std::uint8_t chance, KeyBits press) {
    LThinkRule r;
    r.id = id;
    r.where = where;
    r.minForward = minD;
    r.maxForward = maxD;
    r.maxAbsDz = 1.0f;
    r.chance = chance;
    r.press = press;
    return r;
}
constexpr LThinkRule golemWith(LThinkRule r, bool (*when)(const LCharacter&, const LThinkView&)) {
    r.when = when;
    return r;
}
constexpr LThinkRule golemForward(LThinkRule r) {
    r.heldForward = true;
    return r;
}
constexpr LThinkRule downDown(LThinkRule r) {
    r.command = kCmdDownDown;
    r.keepHeld = true;
    return r;
}

// The order is the priority, since golem_think stops at the first rule that passes. A rule only
// presses keys, so the handler rows decide the action: rule 1 holds forward with A and gets 147,
// which leads to the explosion 148, while rule 3 presses A alone and gets 124, which leads to the
// mud spray.
constexpr std::array<LThinkRule, 7> kGolemThink = {{
    golemForward(golemWith(golemRule(1, kOnGround, 0, 3, 40, KEY_A), explosionReadyOffLevel)),
    golemForward(golemWith(golemRule(2, kOnGround, 0, 3, 40, KEY_B), offLevelOnly)),
    golemRule(3, kOnGround, 2, 5, 40, KEY_A),
    golemWith(golemRule(kRollHoldRule, kOnGround, 0, 5, 50, KEY_B), rollFree),
    downDown(golemWith(golemRule(5, kOnGround, 2, 5, 30, KEY_B), burstReady)),
    golemRule(6, kInAir, 0, 2, 50, KEY_B),
    golemRule(7, kInAir, 0, 5, 30, KEY_A),
}};

constexpr LCharaTypeOps kGolemOps = {
    {commonCharacterProcess, golem_dispatchAction, mapCharacterInput, checkLockOnDrop,
     golem_handleButtonB, golem_handleButtonA, golem_handleCommand, emptyOperation, golem_think}};

constexpr std::array<const LStart*, 21> kGolemStarts = {
    &startAction65Anim2010TurnStopStep1,
    &startAction66Anim2020Always,
    &startAction78Anim4010AlwaysTurnStop,
    &startAction79Anim4020,
    &startAction80Anim4030,
    &startAction96Anim2030TurnStep1,
    &startAction98Anim2040,
    &startAction124Anim2210TurnStop,
    &startAction125Anim2220,
    &startAction126Anim2230,
    &startAction132Anim2310TurnStop,
    &startAction133Anim2320,
    &startAction137Anim2410TurnStop,
    &startAction147Anim2510TurnStop,
    &startAction148Anim2520,
    &startAction149Anim2530,
    &startAction162Anim2810TurnStop,
    &startAction163Anim2820,
    &startAction164Anim2830,
    &startAction174Anim4110TurnStopYZ,
    &startAction186Anim3410TurnStop,
};

}  // namespace

void golem_init(LCharacter& c) {
    typeSetUp(c, kGolemOps, kGolemTypeId, kGolemLaneFrames);
}

// A computer golem keeps B held through 65 and 96 while its roll timer runs; leaving those actions
// ends the hold for good.
bool golem_dispatchAction(LCharacter& c) {
    // This must come before dispatchAction, because the updates of 65 and 96 read the held B in
    // the same call. A timer drawn by the think lasts only if 65 or 96 is running by the next
    // dispatch; otherwise it is cleared here.
    if (c.controller > kControllerNone) {
        if (c.actionNumber == 65 || c.actionNumber == 96) {
            if (c.ai.thinkCooldown != 0) c.pad.held = KEY_B;
        } else {
            c.ai.thinkCooldown = 0;
        }
    }
    return dispatchAction(c, kGolemActions);
}

bool golem_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kGolemButtonB);
}

bool golem_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kGolemButtonA);
}

bool golem_handleCommand(LCharacter& c) {
    return runHandlerRows(c, kGolemCommand);
}

// The rules one by one, so that the roll rule can draw its hold time once it passed.
bool golem_think(LCharacter& c) {
    for (const LThinkRule& r : kGolemThink) {
        // A span of one rule shows which rule passed, which a single call over the whole table
        // would not tell.
        if (!runThinkRules(c, std::span(&r, 1), kThinkTargetAhead)) continue;
        if (r.id == kRollHoldRule)
            c.ai.thinkCooldown = std::int16_t(kGolemRollHoldBase + randomInt(kGolemRollHoldSpread));
        break;
    }
    // False is returned whether or not a rule passed; the effect lies in the keys and the timer.
    return false;
}

LCharaTypeRow golemTypeRow() {
    return {kGolemTypeId, "golem", &kGolemOps, kGolemActions, kGolemStarts, golem_init, nullptr};
}
