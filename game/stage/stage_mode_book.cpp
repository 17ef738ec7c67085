// The stage mode's book of who is on the stage: counting characters in and out, the end reasons
// a fall causes, and the respawn slots.
#include <algorithm>
#include <vector>

#include "engine/core/util/random.h"
#include "game/objects/character.h"
#include "game/objects/game_random.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_handle.h"
#include "game/stage/play_type_kinds.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"

namespace {

constexpr int kRetreatByArea = 2;

bool isPlayer(const LCharacter& c) {
    return (c.stageKinds & (kStageKindOwnPlayer | kStageKindOtherPlayer)) != 0;
}
bool validType(int typeId) {
    return typeId >= 0 && typeId < 79;
}

float uniform(float lo, float hi) {
    return lo + (hi - lo) * gameRandom().nextFloat();
}

}  // namespace

int& LGameMode_stage::teamCounter(const LCharacter& c) {
    return (c.stageCountFlags & kStageCountedOtherTeam) ? rules().otherTeamPlayers
                                                        : rules().playerTeamPlayers;
}

void LGameMode_stage::countPlayerFall(LCharacter& c, bool& playerFell) {
    if ((c.stageKinds & kStageKindOwnPlayer) && (isOnlineQuest(playType()) || isVersus(playType())))
        rules().localPlayerDefeated = true;
    --rules().players;
    --teamCounter(c);
    playerFell = true;
}

bool LGameMode_stage::uncountStageObject(LCharacter& c) {
    bool playerFell = false, vipFell = false;
    if (c.stageCountFlags & kStageInDefeatedList) {
        --rules().bodies;
    } else {
        const std::uint8_t k = c.stageKinds;
        if (isPlayer(c)) {
            countPlayerFall(c, playerFell);
        } else if (k & kStageKindBossA) {
            ++rules().defeatedCount;
            --rules().bossA;
        } else if (k & kStageKindBossB) {
            ++rules().defeatedCount;
            --rules().bossB;
        } else if (k & kStageKindEnemy) {
            ++rules().defeatedCount;
            --rules().enemies;
            scheduleRespawn(c);
        } else if (k & kStageKindAlly) {
            --rules().allies;
        } else if (k & kStageKindVip) {
            --rules().vips;
            vipFell = true;
        } else {
            return true;
        }
    }
    if (c.stageCountFlags & kStageLeavingCounted) {
        --rules().leaving;
        c.stageCountFlags &= std::uint8_t(~kStageLeavingCounted);
    }
    if (isVersus(playType()))
        afterFallVersus(playerFell && rules().present.players, c.team);
    else
        afterFallQuest(playerFell, vipFell, c);
    const bool rejoin = rules().present.rejoin && isOnlineQuest(playType()) && playerFell;
    if (!(c.stageCountFlags & kStageStaysAsBody) || (c.stageCountFlags & kStageInDefeatedList))
        return true;
    return keepBody(c, rejoin);
}

void LGameMode_stage::afterFallVersus(bool playerFell, int team) {
    if (!playerFell) return;
    versusRanking().append(team);
    if (rules().players == 1) {
        finishVersus(kVersusLastSurvivor);
    } else if (rules().players <= 0) {
        rules().versusEndMode = kVersusNobodyLeft;
        rules().winner = kNoTeam;
        rules().localPlayerDefeated = false;
        rules().present.players = rules().present.rejoin = false;
    } else if (rules().playerTeamPlayers <= 0) {
        finishVersus(kVersusLastSurvivor);
    }
}

void LGameMode_stage::afterFallQuest(bool playerFell, bool vipFell, const LCharacter& c) {
    const LAreaRow* row = rules().areaRowNumber ? areaRow(rules().areaRowNumber) : nullptr;
    const int retreat = row && row->retreatMode == kRetreatByArea;
    if (rules().present.bossA && rules().bossA <= 0) {
        clearAreaEnemies(true, retreat);
        rules().enemiesRetreat = retreat;
        clearRespawns();
        rules().present.bossA = false;
    }
    if (rules().present.bossB && rules().bossB <= 0) {
        clearAreaEnemies(false, retreat);
        rules().enemiesRetreat = retreat;
        clearRespawns();
        rules().present.bossB = false;
    }
    if (rules().present.enemies && rules().enemies <= 0 && rules().bossB <= 0) {
        const int next = rules().areaIndex + 1;
        if (next >= 0 && next < kStageAreaCount && stage_->areaRows[std::size_t(next)] != 0) {
            rules().areaState = kAreaAdvance;
            clearRespawns();
        } else if (!rules().present.bossA) {
            allAreasDone();
        }
        if (!rules().present.bossA) rules().present.enemies = false;
    }
    if (rules().present.defeatTarget && rules().defeatedCount >= rules().defeatTarget) {
        clearAreaEnemies(false, retreat);
        rules().enemiesRetreat = retreat;
        clearRespawns();
        rules().present.defeatTarget = false;
        if (rules().bossA > 0) rules().areaKind = 2;
    }
    const int play = playType();
    if (rules().present.players && playerFell &&
        (isOfflineQuest(play) ||
         (isOnlineQuest(play) && (rules().playerTeamPlayers <= 0 || rules().players <= 0)))) {
        playersDefeated();
        rules().present.players = rules().present.rejoin = false;
    }
    if ((rules().present.vip && vipFell) ||
        (rules().allyLossArea && rules().present.allies && rules().allies <= 0))
        vipLost(c);
}

bool LGameMode_stage::keepBody(LCharacter& c, bool rejoin) {
    if (!rejoin) {
        c.stageKinds = 0;
        c.stageCountFlags &= std::uint8_t(~(kStageLeavingCounted | kStageStaysAsBody));
        c.stagePlacement = nullptr;
        c.team = kNoTeam;
        // A new handle: the old one stops resolving, which frees the slots the body held in the
        // enemy, ally and named lists.
        releaseObjectSlot(c.handle, &c);
        c.handle = allocObjectSlot(&c);
    }
    stageGroups().add(LStageGroup::Defeated, c.handle);
    c.stageCountFlags |= kStageInDefeatedList;
    ++rules().bodies;
    return false;
}

bool LGameMode_stage::reviveStagePlayer(LCharacter& c) {
    if (!rules().present.rejoin || !isOnlineQuest(playType()) || !isPlayer(c)) return false;
    if (c.stageKinds & kStageKindOwnPlayer) rules().localPlayerDefeated = false;
    ++rules().players;
    ++teamCounter(c);
    removeFromDefeated(stageGroups(), c);
    --rules().bodies;
    return true;
}

bool LGameMode_stage::isOnlinePartyCharacter(const LCharacter& c) const {
    return isOnlineQuest(playType()) && isPlayer(c);
}

void LGameMode_stage::clearRespawns() {
    rules().respawnTimers = {};
    rules().respawnPlacements = {};
}

int LGameMode_stage::respawnBudget(int typeId) const {
    return validType(typeId) ? rules().respawnBudget[std::size_t(typeId)] : 0;
}

void LGameMode_stage::addRespawnBudget(int typeId, int delta) {
    if (!validType(typeId)) return;
    std::uint8_t& b = rules().respawnBudget[std::size_t(typeId)];
    b = std::uint8_t(std::clamp(int(b) + delta, 0, 255));
}

int LGameMode_stage::pendingRespawns() const {
    return int(std::count_if(rules().respawnPlacements.begin(), rules().respawnPlacements.end(),
                             [](const LSpawnPlacement* p) { return p != nullptr; }));
}

void LGameMode_stage::scheduleRespawn(const LCharacter& c) {
    if ((c.stageCountFlags & kStageStaysAsBody) || !c.stagePlacement || !validType(c.typeId))
        return;
    std::uint8_t& budget = rules().respawnBudget[c.typeId];
    if (budget == 0) return;
    --budget;
    for (std::size_t i = 0; i < rules().respawnPlacements.size(); ++i) {
        if (rules().respawnPlacements[i]) continue;
        rules().respawnPlacements[i] = c.stagePlacement;
        rules().respawnTimers[i] = kRespawnDelay;
        return;
    }
}

void LGameMode_stage::tickRespawns() {
    for (std::size_t i = 0; i < rules().respawnPlacements.size(); ++i) {
        if (!rules().respawnPlacements[i] || --rules().respawnTimers[i] > 0) continue;
        const LSpawnPlacement* p = rules().respawnPlacements[i];
        rules().respawnPlacements[i] = nullptr;
        respawnFromPlacement(*p);
    }
}

void LGameMode_stage::respawnFromPlacement(const LSpawnPlacement& p) {
    // A lone offline player draws the respawned enemy near them.
    const LCharacter* focus = nullptr;
    if (rules().players == 1 && !isOnlineQuest(playType()) && !isVersus(playType()))
        focus = asCharacter(lookupObject(playerSlotCharacter(stageHost().localPlayerSlot())));
    LCharacter* c = spawnFromPlacement(p);
    if (!c) return;
    const LStageField& f = stageField();
    const float x = c->position.x, z = c->position.z;
    float lo = std::max(f.leftWall, x - 10), hi = std::min(f.rightWall, x + 10);
    if (focus) {
        const float fx = focus->position.x;
        if (x >= fx) {
            const float l = std::max(fx + 7, x - 10);
            lo = std::max(f.leftWall, l), hi = std::min(f.rightWall, l + 10);
        } else {
            const float h = std::min(fx - 7, x + 10);
            lo = std::max(f.leftWall, h - 10), hi = std::min(f.rightWall, h);
        }
    }
    c->position.x = uniform(lo, hi);
    c->position.z = uniform(std::max(f.backWall, z - 5), std::min(f.frontWall, z + 5));
    if (p.entry != 1) return;
    LVec3 target;
    if (focus) {
        const float fx = focus->position.x;
        target.x = c->position.x >= fx ? uniform(fx + 2, fx + 18) : uniform(fx - 18, fx - 2);
    } else {
        target.x = uniform(c->position.x - 10, c->position.x + 10);
    }
    target.x = std::clamp(target.x, f.leftWall, std::max(f.leftWall, f.rightWall));
    target.z = std::clamp(uniform(c->position.z - 6, c->position.z + 6), f.backWall,
                          std::max(f.backWall, f.frontWall));
    c->position.y = gameRandom().nextFloat() * 3.2f;
    // Drawn in this order, so lock-step peers draw the same numbers.
    const float launch = 0.8f + 0.4f * gameRandom().nextFloat();
    const float gravity = 0.8f + 0.4f * gameRandom().nextFloat();
    startStageEntryMotion(*c, kEntryJump, target, target.x < c->position.x, launch, gravity);
}

void LGameMode_stage::clearAreaEnemies(bool includeBosses, bool retreat) {
    LStageGroups& groups = stageGroups();
    float sum = 0;
    int count = 0;
    for (ObjectHandle h : groups.collect(LStageGroup::Players))
        if (const LCharacter* p = asCharacter(lookupObject(h))) sum += p->position.x, ++count;
    const float meanX = count ? sum / float(count) : 0;
    for (ObjectHandle h : groups.collect(LStageGroup::Enemies)) {
        LCharacter* c = asCharacter(lookupObject(h));
        if (!c || c->dead || (!includeBosses && (c->stageKinds & kStageKindBossA))) continue;
        if (validType(c->typeId)) rules().respawnBudget[c->typeId] = 0;
        c->dropCode = 0;
        if (c->hp <= 0 || (c->stageCountFlags & kStageLeavingCounted)) continue;
        if (retreat && count > 0) {
            // The leave action marks the departure and counts it.
            c->stageCountFlags &= std::uint8_t(~kStageStaysAsBody);
            startLeaveStage(*c, meanX);
        } else {
            killAtOnce(*c);
        }
    }
}

void LGameMode_stage::finishVersus(int mode) {
    rules().versusEndMode = mode;
    rules().winner = kNoTeam;
    rules().localPlayerDefeated = false;
    std::vector<LCharacter*> alive;
    for (ObjectHandle h : stageGroups().collect(LStageGroup::Players))
        if (LCharacter* c = asCharacter(lookupObject(h)); c && c->hp > 0) alive.push_back(c);
    if (mode == kVersusLastSurvivor && !alive.empty()) rules().winner = alive.back()->team;
    if (mode != kVersusTimeOut || alive.empty()) return;
    auto share = [](const LCharacter* c) {
        return c->maxHp > 0 ? float(c->hp) / float(c->maxHp) : 0.0f;
    };
    std::stable_sort(alive.begin(), alive.end(),
                     [&](const LCharacter* a, const LCharacter* b) { return share(a) < share(b); });
    for (const LCharacter* c : alive) versusRanking().append(c->team);
    rules().winner = alive.back()->team;
}
