/*
 * Ties the boss character to the shared action system through constant tables and a small set of
 * hooks. Button and command tables turn ground input into a starting action, and the action table
 * then picks the update that runs while that action lasts. Before each dispatch the phase is
 * worked out again from HP, which can move the camera, press a key and refill MP. The start
 * functions prepare two work words that the next update may read as a count, a direction or a
 * float, so a start and its update must agree on their meaning.
 */
#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/ground_handler_rows.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/actions/summon_state.h"
#include "game/enemies/maou.h"
#include "game/enemies/maou2_local.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr float kMaou2LaneFrames = 20.0f;
constexpr float kMaou2Scale = 1.2f;
constexpr int kPhaseOneCamera = 3, kPhaseTwoCamera = 2;

// The guard step the common actions give this type (action 186), named so its art is made.
constexpr LStart kGuardStep186{186, 3410, kStartTurn | kStartStop};
// The chain's last hit.
constexpr LStart kChainEnd71 = startAction71Anim2070TurnStep4;

// Most spells take three rows: wind-up, cast, recovery. Action 124 ends in 125, 125 in 126, and
// 126 goes idle. A recovery is armoured where its cast is: 126 follows the armoured 125, while 129
// follows the unarmoured 128. The array size is written out, so removing a row without lowering 39
// leaves a value-initialised row at the end.
constexpr std::array<LActionRow, 39> kMaou2Actions = {{
    {41, maou2_updateLockOn},
    {65, maou2_updateAction65},
    {66, maou2_updateAction66},
    {67, maou2_updateAction67},
    {68, maou2_updateAction68},
    {69, maou2_updateAction69},
    {70, maou2_updateAction70},
    {71, updateActionThenIdle},
    {124, maou2_updateAction124},
    {125, maou2_updateAction125},
    {126, updateArmouredActionThenIdle},
    {127, maou2_updateAction127},
    {128, maou2_updateAction128},
    {129, updateActionThenIdle},
    {132, maou2_updateAction132},
    {133, maou2_updateAction133},
    {134, updateArmouredActionThenIdle},
    {137, maou2_updateAction137},
    {138, maou2_updateAction138},
    {139, updateArmouredActionThenIdle},
    {147, maou2_updateAction147},
    {148, maou2_updateAction148},
    {149, updateActionThenIdle},
    {150, maou2_updateAction150},
    {151, maou2_updateAction151},
    {152, updateArmouredActionThenIdle},
    {153, maou2_updateAction153},
    {154, maou2_updateAction154},
    {155, updateArmouredActionThenIdle},
    {186, maou2_updateAction186},
    {187, maou2_updateAction187},
    {188, updateActionThenIdle},
    {191, updateActionThenIdle},
    {199, maou2_updateAction199},
    {200, maou2_updateAction200},
    {201, updateArmouredActionThenIdle},
    {204, maou2_updateAction204},
    {205, maou2_updateAction205},
    {206, updateArmouredActionThenIdle},
}};

constexpr std::array<LHandlerRow, 1> kMaou2ButtonBOwn = {{
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopStep1},
}};
constexpr auto kMaou2ButtonB = appendRows(
    sideRows(kOnGround, KEY_B, startAction132Anim2310TurnStop, startAction127Anim2210TurnStop),
    kMaou2ButtonBOwn);
// A row names either a descriptor or a function. Y has no descriptor because setLockOnAction does
// its start.
constexpr std::array<LHandlerRow, 2> kMaou2ButtonAOwn = {{
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction124Anim2210TurnStop},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
constexpr auto kMaou2ButtonA = appendRows(
    sideRows(kOnGround, KEY_A, startAction147Anim2510TurnStop, startAction137Anim2410TurnStop),
    kMaou2ButtonAOwn);
// The diagonals come in mirrored pairs, each turning the character to the side of its command.
// Rows 3 and 4 need a function because action 199 must also record x as it starts; 204 needs no
// words, so its plain descriptor is enough.
constexpr std::array<LHandlerRow, 6> kMaou2Command = {{
    {1, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction204Anim2510TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, &startAction204Anim2510TurnStop},
    {3, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     startAction199Anim2510TurnStopKeepX},
    {4, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     startAction199Anim2510TurnStopKeepX},
    {5, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction153Anim2510TurnStop},
    {6, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction150Anim2510TurnStop},
}};

// The slots are positional: B rows, then A rows, then command rows. maou2_think returns false on
// every path; its summon and lock-on act by writing c.pad, so they depend on the key bindings in
// these tables.
constexpr LCharaTypeOps kMaou2Ops = {{commonCharacterProcess, maou2_dispatchAction,
                                      mapCharacterInput, checkLockOnDrop, handleRows<kMaou2ButtonB>,
                                      handleRows<kMaou2ButtonA>, handleRows<kMaou2Command>,
                                      emptyOperation, maou2_think}};

// Every animation the type's own actions play.
constexpr std::array<const LStart*, 37> kMaou2Starts = {&startAction65Anim2010TurnStopStep1,
                                                        &startAction66Anim2020Step1,
                                                        &startAction67Anim2030TurnStep2,
                                                        &startAction68Anim2040Step2,
                                                        &startAction69Anim2050TurnStep3,
                                                        &startAction70Anim2060Step3,
                                                        &kChainEnd71,
                                                        &startAction124Anim2210TurnStop,
                                                        &startAction125Anim2220,
                                                        &startAction126Anim2230,
                                                        &startAction127Anim2210TurnStop,
                                                        &startAction128Anim2220,
                                                        &startAction129Anim2230,
                                                        &startAction132Anim2310TurnStop,
                                                        &startAction133Anim2320,
                                                        &startAction134Anim2330,
                                                        &startAction137Anim2410TurnStop,
                                                        &startAction138Anim2420,
                                                        &startAction139Anim2430,
                                                        &startAction147Anim2510TurnStop,
                                                        &startAction148Anim2520,
                                                        &startAction149Anim2530,
                                                        &startAction150Anim2510TurnStop,
                                                        &startAction151Anim2520,
                                                        &startAction152Anim2530,
                                                        &startAction153Anim2510TurnStop,
                                                        &startAction154Anim2520,
                                                        &startAction155Anim2530,
                                                        &kGuardStep186,
                                                        &startAction187Anim3420,
                                                        &startAction188Anim3430,
                                                        &startAction199Anim2510TurnStop,
                                                        &startAction200Anim2520,
                                                        &startAction201Anim2530,
                                                        &startAction204Anim2510TurnStop,
                                                        &startAction205Anim2520,
                                                        &startAction206Anim2530};

// Both per-action words 0 once the start began the action.
void clearWords(LCharacter& c) {
    // Successive actions reuse these words. Action 199 leaves the bits of a float x here, which
    // 200 would otherwise inherit.
    c.work.word = 0;
    c.work.word2 = 0;
}

}  // namespace

void startAction128Anim2220ClearVariant(LCharacter& c) {
    // The word counts towers already raised and sets the distance of the next: 2.0, 4.5, then 7.0
    // ahead. A count left at kMaouTowerCount would stop the cast from raising any. If start
    // refuses, the word still belongs to the running action and is left alone.
    if (start(c, startAction128Anim2220)) c.work.word = 0;
}

void startAction148Anim2520ClearWords(LCharacter& c) {
    if (start(c, startAction148Anim2520)) clearWords(c);
}

void startAction154Anim2520ClearWords(LCharacter& c) {
    if (start(c, startAction154Anim2520)) clearWords(c);
}

void startAction187Anim3420ClearWords(LCharacter& c) {
    // Zero in the first word is kHopUpIndex, which gives the hop its opening direction. The zero
    // countdown is replaced by 5 on action frame 1, before the first hop step reads it; a hop step
    // that finds 0 snaps to the lane at once.
    if (start(c, startAction187Anim3420)) clearWords(c);
}

void startAction199Anim2510TurnStopKeepX(LCharacter& c) {
    // streamCircle writes this x back to the position on every step, which pins the caster in
    // place. Without the store it would jump to whatever the old bits mean as a float.
    if (start(c, startAction199Anim2510TurnStop)) setWordFloat(c.work.word, c.position.x);
}

void startAction200Anim2520ClearWords(LCharacter& c) {
    if (start(c, startAction200Anim2520)) clearWords(c);
}

void startAction205Anim2520ClearWords(LCharacter& c) {
    if (start(c, startAction205Anim2520)) clearWords(c);
}

float maou2Ahead(const LCharacter& c, float d) {
    // The result is a signed offset, not a position: facing left, 2.5 becomes -2.5. Callers that
    // need a world x add c.position.x themselves.
    return c.facingLeft() ? -d : d;
}

std::uint8_t maou2PhaseOfHp(int hp, int maxHp) {
    // Dividing before multiplying rounds down early: maxHp 1003 gives 750, not 752. With maxHp
    // 1000 the limits are 750 and 125, so 751 HP is phase 0, 750 is phase 1, 126 is still phase 1
    // and 125 is phase 2. Below 8 maxHp the lower limit is 0, so no living character reaches phase
    // 2.
    const int q3 = maxHp / 4 * 3, q8 = maxHp / 8;
    if (hp > q3) return 0;
    return hp > q8 ? 1 : 2;
}

void maou2_updatePhase(LCharacter& c) {
    // Controllers below 5 and the dead keep the phase, camera, keys and MP they have.
    if (c.controller < 5 || c.hp <= 0) return;
    const std::uint8_t phase = maou2PhaseOfHp(c.hp, c.maxHp);
    setSummonerPhase(c, phase);
    // Phase 0 sets no camera mode, so nothing here undoes an earlier change.
    if (phase == 1) stageWorld().view().setCameraMode(kPhaseOneCamera);
    if (phase != 2) return;
    stageWorld().view().setCameraMode(kPhaseTwoCamera);
    // This replaces the whole set of pressed keys, and does so on every dispatch until skillActive
    // is no longer 0.
    if (c.skillActive == 0) c.pad.pressed = KEY_X;
    // The refill repeats on every dispatch in phase 2, so a spell's price is taken from a full
    // pool each time.
    c.mp = c.maxMp;
}

void maou2_init(LCharacter& c) {
    typeSetUp(c, kMaou2Ops, kMaou2TypeId, kMaou2LaneFrames);
    c.scale = {kMaou2Scale, kMaou2Scale, kMaou2Scale};
    // The shadow is multiplied, not assigned, so it builds on its present scale; applying this
    // twice without a reset would give 1.44.
    c.shadow.scale *= kMaou2Scale;
}

bool maou2_dispatchAction(LCharacter& c) {
    // The phase comes first so that the key press and refilled MP are in place when the action's
    // update runs.
    maou2_updatePhase(c);
    return dispatchAction(c, kMaou2Actions);
}

LCharaTypeRow maou2TypeRow() {
    // A new action needs its update in kMaou2Actions and its descriptor in kMaou2Starts, since
    // both are handed over here.
    return {kMaou2TypeId, "maou2", &kMaou2Ops, kMaou2Actions, kMaou2Starts, maou2_init, nullptr};
}
