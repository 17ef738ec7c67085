/*
 * Holds the one pointer through which the display reads the rest of the game, and the small reads
 * built on it. The pointer is borrowed, never deleted here, and hudHost() falls back to a shared
 * stageless host, so its callers need no null check.
 */
#include "game/hud/hud_host.h"

#include "game/objects/character.h"

namespace {
const LHudHostOutsideStage gOutsideStage;
LHudHost* gHost = nullptr;
}  // namespace

void setHudHost(LHudHost* host) {
    gHost = host;
}

LHudHost* installedHudHost() {
    return gHost;
}

// The outside host keeps no state: none of its operations changes it.
LHudHost& hudHost() {
    return gHost ? *gHost : const_cast<LHudHostOutsideStage&>(gOutsideStage);
}

LCharacter* hudCharacter(ObjectHandle handle) {
    return handle == 0 ? nullptr : asCharacter(lookupObject(handle));
}

bool readHudChara(ObjectHandle handle, LHudChara& out) {
    const LCharacter* c = hudCharacter(handle);
    if (!c) return false;
    out.handle = c->handle, out.lockOnTarget = c->lockOnTarget;
    out.level = c->level, out.lowerHp = c->lowerHp, out.hp = c->hp, out.maxHp = c->maxHp;
    out.mp = c->mp, out.maxMp = c->maxMp;
    out.reviveTimer = c->reviveTimer, out.stageKinds = c->stageKinds;
    out.typeId = c->typeId, out.stats = c->stats.stats, out.equipment = c->equipment;
    return true;
}

ObjectHandle localPlayerHandle() {
    const int slot = hudHost().localPlayerSlot();
    // A host may report a slot outside 0..3; that gives handle 0, which hudCharacter() turns into
    // null.
    return slot >= 0 && slot < 4 ? hudHost().playerSlotCharacter(slot) : 0;
}

int hudStageFlags() {
    // As a bit pattern -1 has all flags set, so compare with -1 before testing single bits.
    return hudHost().stageModeExists() ? hudHost().stageRowFlags() : -1;
}
