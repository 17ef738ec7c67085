/*
 * Fills the objects that the tests' characters live in and answers the test host's group questions
 * from the same global stage groups. A character is looked up by its handle on every call, so
 * tests can change it between steps without holding a pointer.
 */
#include "hud_test_support.h"

#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/objects/stage_world.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_mode_hud_host.h"

ObjectHandle makeHudChara(const LHudChara& values, float x, float y) {
    const ObjectHandle h = createObject(ObjectKind::Character, nullptr, "hud chara");
    setHudCharaValues(h, values);
    setHudCharaPosition(h, x, y);
    return h;
}

// Does nothing when the handle gives no character. The casts keep 16 bits: 40000 for hp would be
// stored as -25536.
void setHudCharaValues(ObjectHandle handle, const LHudChara& v) {
    LCharacter* c = asCharacter(lookupObject(handle));
    if (!c) return;
    c->level = static_cast<std::int16_t>(v.level);
    c->lowerHp = static_cast<std::int16_t>(v.lowerHp), c->hp = static_cast<std::int16_t>(v.hp);
    c->maxHp = static_cast<std::int16_t>(v.maxHp);
    c->mp = static_cast<std::int16_t>(v.mp), c->maxMp = static_cast<std::int16_t>(v.maxMp);
    c->reviveTimer = static_cast<std::uint16_t>(v.reviveTimer);
    c->stageKinds = v.stageKinds;
    c->lockOnTarget = v.lockOnTarget;
    c->typeId = static_cast<std::uint16_t>(v.typeId);
    c->stats.stats = v.stats;
    c->equipment = v.equipment;
}

void setHudCharaPosition(ObjectHandle handle, float x, float y) {
    if (LCharacter* c = asCharacter(lookupObject(handle))) c->position = {x, y, 0};
}

void clearHudWorld() {
    // The groups are emptied first, so they list no character while the world releases its
    // objects.
    stageGroups().clear();
    stageWorld().release();
}

std::vector<ObjectHandle> TestHudHost::groupMembers(LHudGroup group) const {
    return stageGroups().collect(stageGroupOf(group));
}

ObjectHandle TestHudHost::firstBoss() const {
    return stageGroups().firstBoss();
}

int TestHudHost::liveEnemyCount() const {
    return stageGroups().countLive(LStageGroup::Enemies);
}
