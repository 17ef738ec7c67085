// The townsfolk built from the others' functions: the young man (55) has the middle-aged man's
// handlers, starts and think with a push and a shove of his own, on earlier frames; his variant
// (56) is the middle-aged man whole under its own id; the older woman (59) throws nothing: her
// B starts the young woman's slap, and she thinks as the girls do.
#include <array>

#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/enemies/villager_local.h"
#include "game/enemies/villagers.h"

namespace {

constexpr float kPushStep = 0.06f;
constexpr int kPushFrom = 28, kShoveFrom = 16, kShoveTo = 31;

constexpr std::array<LActionRow, 3> kSeinenActions = {{
    {65, seinen_updatePush65},
    {75, updateActionThenIdle},
    {186, seinen_updateShove186},
}};
constexpr std::array<LActionRow, 2> kObasanActions = {{
    {65, updateActionThenAction66},
    {66, musume_updateSlap66},
}};

constexpr LCharaTypeOps kSeinenOps = {{commonCharacterProcess, seinen_dispatchAction,
                                       mapCharacterInput, checkLockOnDrop, chuunen_handleButtonB,
                                       baa_handleButtonY, chuunen_handleButtonA, emptyOperation,
                                       chuunen_think}};
constexpr LCharaTypeOps kObasanOps = {
    {commonCharacterProcess, obasan_dispatchAction, mapCharacterInput, checkLockOnDrop,
     baa_handleButtonB, baa_handleButtonY, emptyOperation, emptyOperation, girl_a_think}};

// A borrowed row under another id, set-up and asset name.
LCharaTypeRow renamed(LCharaTypeRow row, std::uint16_t id, const char* asset,
                      LCharaTypeInit setUp) {
    row.id = id;
    row.asset = asset;
    row.setUp = setUp;
    return row;
}

}  // namespace

void seinen_init(LCharacter& c) {
    typeSetUp(c, kSeinenOps, kSeinenTypeId, 36);
}
void seinen2_init(LCharacter& c) {
    typeSetUp(c, chuunenOps(), kSeinen2TypeId, 36);
}
void obasan_init(LCharacter& c) {
    typeSetUp(c, kObasanOps, kObasanTypeId, 48);
}

bool seinen_dispatchAction(LCharacter& c) {
    return dispatchAction(c, kSeinenActions);
}
bool obasan_dispatchAction(LCharacter& c) {
    return dispatchAction(c, kObasanActions);
}

void seinen_updatePush65(LCharacter& c) {
    villagerStepUpdate(c, kPushFrom, kToTheEnd, kPushStep, &startAction75Anim2020Always);
}
void seinen_updateShove186(LCharacter& c) {
    villagerStepUpdate(c, kShoveFrom, kShoveTo, kVillagerStep, nullptr);
}

// The young man runs the middle-aged man's starts; the older woman the old woman's two.
LCharaTypeRow seinenTypeRow() {
    LCharaTypeRow row = renamed(chuunenTypeRow(), kSeinenTypeId, "seinen", seinen_init);
    row.ops = &kSeinenOps;
    row.actions = kSeinenActions;
    return row;
}
LCharaTypeRow seinen2TypeRow() {
    return renamed(chuunenTypeRow(), kSeinen2TypeId, "seinen2", seinen2_init);
}
LCharaTypeRow obasanTypeRow() {
    LCharaTypeRow row = renamed(baaTypeRow(), kObasanTypeId, "obasan", obasan_init);
    row.ops = &kObasanOps;
    row.actions = kObasanActions;
    return row;
}
