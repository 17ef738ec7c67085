/*
 * Thin helpers that turn a shot's boxes into hit pool entries, with push and body entries carrying
 * the shot's handle as owner.
 */
#include "game/shots/shot_pool_boxes.h"

#include "game/objects/object_classes.h"
#include "game/objects/stage_world.h"

void addShotAttackEntry(const AttackEntry& entry) {
    // The entry must be staged first, since addAttackBox takes no argument.
    stageWorld().hits.attackStaging = entry;
    addAttackBox();
}

void addShotGuardEntry(const AttackEntry& entry) {
    stageWorld().hits.guard.add(entry);
}

void addShotPushBox(const LShot& s, const LVec3& centre, const LVec3& half, std::uint8_t flags) {
    PushEntry e;
    e.owner = s.handle;
    e.centre = centre;
    e.half = half;
    e.pushFlags = flags;
    stageWorld().hits.push.add(e);
}

void addShotBodyBox(const LShot& s, const LVec3& centre, const LVec3& half) {
    BodyEntry e;
    e.owner = s.handle;
    e.centre = centre;
    e.half = half;
    stageWorld().hits.body.add(e);
}
