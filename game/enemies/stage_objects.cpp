/*
 * Sets up the stage props, types 62 to 78 without 74, as characters that stand still and ignore
 * input. One table holds what differs between them, propSetUp applies it, and makeRows turns the
 * same table into registry rows. On each step stageObject_dispatchAction runs the action, picks
 * the animation and then cancels any velocity. Types are used as table positions, so the tables
 * here must keep the same order.
 */
#include "game/enemies/stage_objects.h"
#include "game/enemies/enemy_effect_ids.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/common_actions.h"
#include "game/actions/handler_rows.h"

namespace {

constexpr std::uint16_t kFirstProp = 62, kLastProp = 78;
constexpr std::uint16_t kMist = 72, kFirstFire = 69, kLastFire = 71, kFirstKeptAnimation = 75;
constexpr float kStageObjectLaneFrames = 2.0f;  // a character's own default; the mist names it

// What each prop's set-up writes beyond the shared table.
struct PropSetUp {
    std::uint16_t id = 0;
    const char* name = "";
    std::uint8_t objectClass = 1;  // 1 or 2: 2 also marks the prop's attack boxes as kind 2
    bool keepDepth = false;        // stays at the depth it was placed at
    bool additive = false;         // blend mode 2
    float scale = 1.0f;
};

// The position is the type minus 62, so the empty entry for 74 must stay or the later props would
// shift by one. Id 0 marks it as a hole for makeRows.
constexpr std::array<PropSetUp, 17> kProps = {{
    {62, "taru", 1},
    {63, "saku", 2},
    {64, "hako", 1},
    {65, "ki", 2},
    {66, "take", 1},
    {67, "kinoko", 2},
    {68, "Iwa", 2, false, false, 1.5f},
    {69, "hono_s", 2, true, true},
    {70, "hono_s2", 2, true, true},
    {71, "hono_b", 2, true, true},
    {72, "bag", 1, false, true},
    {73, "istone", 2, true, true, 1.25f},
    {0, ""},  // type 74 is a boss variant, not a prop
    {75, "shining", 2},
    {76, "dummy1", 1},
    {77, "dummy2", 2},
    {78, "dummy3", 2},
}};
// This catches an added or lost entry, 78 - 62 + 1 being 17, but not two entries in the wrong
// order.
static_assert(kProps.size() == kLastProp - kFirstProp + 1);

// The button, command and think slots are empty operations, so neither a pad nor the computer can
// start an action through them.
constexpr LCharaTypeOps kStageObjectOps = {
    {commonCharacterProcess, stageObject_dispatchAction, mapCharacterInput, checkLockOnDrop,
     emptyOperation, emptyOperation, emptyOperation, emptyOperation, emptyOperation}};

void propSetUp(LCharacter& c, std::uint16_t id) {
    // The id must lie in 62 to 78, since it is the index: 73 gives entry 11, istone.
    const PropSetUp& p = kProps[id - kFirstProp];
    typeSetUp(c, kStageObjectOps, id, kStageObjectLaneFrames);
    // The writes from here on follow typeSetUp, so they replace whatever it put in the same
    // fields.
    c.commands = {};
    c.objectClass = p.objectClass;
    // Both bits: the lane's pull would otherwise move the prop in its first step, before the
    // character step first copies the kept bit into the free one.
    if (p.keepDepth) c.charaFlags |= kCharaFreeMotionNext | kCharaFreeMotion;
    if (p.additive) c.blendMode = kBlendModeAdd;
    // A scale of 1 writes nothing and leaves the scale the character already has.
    if (p.scale != 1.0f) c.scale = {p.scale, p.scale, p.scale};
}

// Parallel to kProps, with the null in the place of type 74.
constexpr std::array<LCharaTypeInit, 17> kInits = {
    taru_init, saku_init,    hako_init,    ki_init,     take_init,  kinoko_init,
    Iwa_init,  hono_s_init,  hono_s2_init, hono_b_init, bag_init,   istone_init,
    nullptr,   shining_init, dummy1_init,  dummy2_init, dummy3_init};

// The 16 rows are the 17 table entries less the one hole. Filling the hole or adding a type means
// raising this size too, because n counts only the entries kept.
std::array<LCharaTypeRow, 16> makeRows() {
    std::array<LCharaTypeRow, 16> rows{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < kProps.size(); ++i) {
        if (kProps[i].id == 0) continue;
        rows[n++] = {kProps[i].id, kProps[i].name, &kStageObjectOps,           {},
                     {},           kInits[i],      stageObject_selectAnimation};
    }
    return rows;
}

}  // namespace

// The registry's init slot passes just the character, so each prop has a small function that
// supplies its type number. That number must match the function's place in kInits.
void taru_init(LCharacter& c) {
    propSetUp(c, 62);
}
void saku_init(LCharacter& c) {
    propSetUp(c, 63);
}
void hako_init(LCharacter& c) {
    propSetUp(c, 64);
}
void ki_init(LCharacter& c) {
    propSetUp(c, 65);
}
void take_init(LCharacter& c) {
    propSetUp(c, 66);
}
void kinoko_init(LCharacter& c) {
    propSetUp(c, 67);
}
void Iwa_init(LCharacter& c) {
    propSetUp(c, 68);
}
void hono_s_init(LCharacter& c) {
    propSetUp(c, 69);
}
void hono_s2_init(LCharacter& c) {
    propSetUp(c, 70);
}
void hono_b_init(LCharacter& c) {
    propSetUp(c, 71);
}
void bag_init(LCharacter& c) {
    propSetUp(c, 72);
}
void istone_init(LCharacter& c) {
    propSetUp(c, 73);
}
void shining_init(LCharacter& c) {
    propSetUp(c, 75);
}
void dummy1_init(LCharacter& c) {
    propSetUp(c, 76);
}
void dummy2_init(LCharacter& c) {
    propSetUp(c, 77);
}
void dummy3_init(LCharacter& c) {
    propSetUp(c, 78);
}

bool stageObject_dispatchAction(LCharacter& c) {
    dispatchAction(c, {});
    stageObject_selectAnimation(c);
    // Zeroed after the dispatch, so a speed set by the action, such as a knock, does not carry
    // over to the next step.
    c.velocity = {0, 0, 0};
    return false;
}

void stageObject_selectAnimation(LCharacter& c) {
    const std::uint16_t t = c.typeId;
    const bool idle = c.actionNumber == kActIdle;
    // A defeated prop keeps its current animation, and types from 75 up keep theirs in every
    // action. This comes first, so a defeated mist also keeps its colour.
    if (c.actionNumber == kActDefeated || t >= kFirstKeptAnimation) return;
    if (t == kMist) {
        // The mist shows only while idle. In other actions its alpha is 0 and it takes the common
        // animation.
        c.colour = {1, 1, 1, idle ? 1.0f : 0.0f};
        if (!idle) c.animId = kStageObjectAnim;
        return;
    }
    // An idle fire keeps its own animation, and in other actions it falls through to the common
    // one.
    if (t >= kFirstFire && t <= kLastFire && idle) return;
    c.animId = kStageObjectAnim;
}

std::span<const LCharaTypeRow> stageObjectTypeRows() {
    // Built once, on the first call, and static so that the returned span stays valid after the
    // function ends.
    static const std::array<LCharaTypeRow, 16> kRows = makeRows();
    return kRows;
}
