// The stage mode's book of who is on the stage: counting characters in and out, the end reasons
// a fall causes, and the respawn slots.
#include <algorithm>
#include <vector>

#include "engine/core/util/random.h"
#include "game/objects/character.h"
#include "game/objects/game_random.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_handle.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_spawn.h"

namespace {

constexpr int kCameraPresetWide = 3;
constexpr int kWideCameraType = 49;
constexpr int kRetreatByArea = 2;

bool isVersus(int playType) {
    return playType >= 12 && playType <= 14;
}
bool isOnlineQuest(int playType) {
    return playType >= 6 && playType <= 10;
}
bool isOfflineQuest(int playType) {
    return playType >= 1 && playType <= 4;
}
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

void LGameMode_stage::countStageSpawn(LCharacter& c, bool nonPlayerTeam) {
    const std::uint8_t k = c.stageKinds;
    if (k & (kStageKindOwnPlayer | kStageKindOtherPlayer)) {
        ++players_;
        ++(nonPlayerTeam ? otherTeamPlayers_ : playerTeamPlayers_);
        // The fall and the revival move the same counter, whatever the team byte says.
        if (nonPlayerTeam) c.stageCountFlags |= kStageCountedOtherTeam;
        present_.players = true;
        if ((k & kStageKindOtherPlayer) && isOnlineQuest(playType())) present_.rejoin = true;
    } else if (k & kStageKindBossA) {
        ++bossA_;
        present_.bossA = present_.enemies = true;
    } else if (k & kStageKindBossB) {
        ++bossB_;
        present_.bossB = present_.enemies = true;
    } else if (k & kStageKindEnemy) {
        ++enemies_;
        present_.enemies = true;
    } else if (k & kStageKindAlly) {
        ++allies_;
        present_.allies = true;
    } else if (k & kStageKindVip) {
        ++vips_;
        present_.vip = true;
    } else {
        return;
    }
    if (c.typeId == kWideCameraType) stageCamera().setMode(kCameraPresetWide);
}

int& LGameMode_stage::teamCounter(const LCharacter& c) {
    return (c.stageCountFlags & kStageCountedOtherTeam) ? otherTeamPlayers_ : playerTeamPlayers_;
}

void LGameMode_stage::countPlayerFall(LCharacter& c, bool& playerFell) {
    if ((c.stageKinds & kStageKindOwnPlayer) && (isOnlineQuest(playType()) || isVersus(playType())))
        localPlayerDefeated_ = true;
    --players_;
    --teamCounter(c);
    playerFell = true;
}

bool LGameMode_stage::uncountStageObject(LCharacter& c) {
    bool playerFell = false, vipFell = false;
    if (c.stageCountFlags & kStageInDefeatedList) {
        --bodies_;
    } else {
        const std::uint8_t k = c.stageKinds;
        if (isPlayer(c)) {
            countPlayerFall(c, playerFell);
        } else if (k & kStageKindBossA) {
            ++defeatedCount_;
            --bossA_;
        } else if (k & kStageKindBossB) {
            ++defeatedCount_;
            --bossB_;
        } else if (k & kStageKindEnemy) {
            ++defeatedCount_;
            --enemies_;
            scheduleRespawn(c);
        } else if (k & kStageKindAlly) {
            --allies_;
        } else if (k & kStageKindVip) {
            --vips_;
            vipFell = true;
        } else {
            return true;
        }
    }
    if (c.stageCountFlags & kStageLeavingCounted) {
        --leaving_;
        c.stageCountFlags &= std::uint8_t(~kStageLeavingCounted);
    }
    if (isVersus(playType()))
        afterFallVersus(playerFell && present_.players, c.team);
    else
        afterFallQuest(playerFell, vipFell, c);
    const bool rejoin = present_.rejoin && isOnlineQuest(playType()) && playerFell;
    if (!(c.stageCountFlags & kStageStaysAsBody) || (c.stageCountFlags & kStageInDefeatedList))
        return true;
    return keepBody(c, rejoin);
}

void LGameMode_stage::afterFallVersus(bool playerFell, int team) {
    if (!playerFell) return;
    versusRanking().append(team);
    if (players_ == 1) {
        finishVersus(kVersusLastSurvivor);
    } else if (players_ <= 0) {
        versusEndMode_ = kVersusNobodyLeft;
        winner_ = kNoTeam;
        localPlayerDefeated_ = false;
        present_.players = present_.rejoin = false;
    } else if (playerTeamPlayers_ <= 0) {
        finishVersus(kVersusLastSurvivor);
    }
}

void LGameMode_stage::afterFallQuest(bool playerFell, bool vipFell, const LCharacter& c) {
    const int retreat = areaRow_ && areaRow_->retreatMode == kRetreatByArea;
    if (present_.bossA && bossA_ <= 0) {
        clearAreaEnemies(true, retreat);
        enemiesRetreat_ = retreat;
        clearRespawns();
        present_.bossA = false;
    }
    if (present_.bossB && bossB_ <= 0) {
        clearAreaEnemies(false, retreat);
        enemiesRetreat_ = retreat;
        clearRespawns();
        present_.bossB = false;
    }
    if (present_.enemies && enemies_ <= 0 && bossB_ <= 0) {
        const int next = areaIndex_ + 1;
        if (next >= 0 && next < kStageAreaCount && stage_->areaRows[std::size_t(next)] != 0) {
            areaState_ = kAreaAdvance;
            clearRespawns();
        } else if (!present_.bossA) {
            allAreasDone();
        }
        if (!present_.bossA) present_.enemies = false;
    }
    if (present_.defeatTarget && defeatedCount_ >= defeatTarget_) {
        clearAreaEnemies(false, retreat);
        enemiesRetreat_ = retreat;
        clearRespawns();
        present_.defeatTarget = false;
        if (bossA_ > 0) areaKind_ = 2;
    }
    const int play = playType();
    if (present_.players && playerFell &&
        (isOfflineQuest(play) ||
         (isOnlineQuest(play) && (playerTeamPlayers_ <= 0 || players_ <= 0)))) {
        playersDefeated();
        present_.players = present_.rejoin = false;
    }
    if ((present_.vip && vipFell) || (allyLossArea_ && present_.allies && allies_ <= 0)) vipLost(c);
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
    ++bodies_;
    return false;
}

bool LGameMode_stage::reviveStagePlayer(LCharacter& c) {
    if (!present_.rejoin || !isOnlineQuest(playType()) || !isPlayer(c)) return false;
    if (c.stageKinds & kStageKindOwnPlayer) localPlayerDefeated_ = false;
    ++players_;
    ++teamCounter(c);
    removeFromDefeated(stageGroups(), c);
    --bodies_;
    return true;
}

bool LGameMode_stage::isOnlinePartyCharacter(const LCharacter& c) const {
    return isOnlineQuest(playType()) && isPlayer(c);
}

void LGameMode_stage::clearRespawns() {
    respawnTimers_ = {};
    respawnPlacements_ = {};
}

int LGameMode_stage::respawnBudget(int typeId) const {
    return validType(typeId) ? respawnBudget_[std::size_t(typeId)] : 0;
}

void LGameMode_stage::addRespawnBudget(int typeId, int delta) {
    if (!validType(typeId)) return;
    std::uint8_t& b = respawnBudget_[std::size_t(typeId)];
    b = std::uint8_t(std::clamp(int(b) + delta, 0, 255));
}

int LGameMode_stage::pendingRespawns() const {
    return int(std::count_if(respawnPlacements_.begin(), respawnPlacements_.end(),
                             [](const LSpawnPlacement* p) { return p != nullptr; }));
}

void LGameMode_stage::scheduleRespawn(const LCharacter& c) {
    if ((c.stageCountFlags & kStageStaysAsBody) || !c.stagePlacement || !validType(c.typeId))
        return;
    std::uint8_t& budget = respawnBudget_[c.typeId];
    if (budget == 0) return;
    --budget;
    for (std::size_t i = 0; i < respawnPlacements_.size(); ++i) {
        if (respawnPlacements_[i]) continue;
        respawnPlacements_[i] = c.stagePlacement;
        respawnTimers_[i] = kRespawnDelay;
        return;
    }
}

void LGameMode_stage::tickRespawns() {
    for (std::size_t i = 0; i < respawnPlacements_.size(); ++i) {
        if (!respawnPlacements_[i] || --respawnTimers_[i] > 0) continue;
        const LSpawnPlacement* p = respawnPlacements_[i];
        respawnPlacements_[i] = nullptr;
        respawnFromPlacement(*p);
    }
}

void LGameMode_stage::respawnFromPlacement(const LSpawnPlacement& p) {
    LStageHost& host = stageHost();
    // A lone offline player draws the respawned enemy near them.
    const LCharacter* focus = nullptr;
    if (players_ == 1 && !isOnlineQuest(playType()) && !isVersus(playType()))
        focus = asCharacter(lookupObject(host.playerSlotCharacter(host.localPlayerSlot())));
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
    stageActionStarts().startEntryMotion(*c, kEntryJump, target, target.x < c->position.x, launch,
                                         gravity);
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
        if (validType(c->typeId)) respawnBudget_[c->typeId] = 0;
        c->dropCode = 0;
        if (c->hp <= 0 || (c->stageCountFlags & kStageLeavingCounted)) continue;
        if (retreat && count > 0) {
            // The leave action marks the departure and counts it.
            c->stageCountFlags &= std::uint8_t(~kStageStaysAsBody);
            stageActionStarts().startLeaveStage(*c, meanX);
        } else {
            stageActionStarts().killAtOnce(*c);
        }
    }
}

void LGameMode_stage::finishVersus(int mode) {
    versusEndMode_ = mode;
    winner_ = kNoTeam;
    localPlayerDefeated_ = false;
    std::vector<LCharacter*> alive;
    for (ObjectHandle h : stageGroups().collect(LStageGroup::Players))
        if (LCharacter* c = asCharacter(lookupObject(h)); c && c->hp > 0) alive.push_back(c);
    if (mode == kVersusLastSurvivor && !alive.empty()) winner_ = alive.back()->team;
    if (mode != kVersusTimeOut || alive.empty()) return;
    auto share = [](const LCharacter* c) {
        return c->maxHp > 0 ? float(c->hp) / float(c->maxHp) : 0.0f;
    };
    std::stable_sort(alive.begin(), alive.end(),
                     [&](const LCharacter* a, const LCharacter* b) { return share(a) < share(b); });
    for (const LCharacter* c : alive) versusRanking().append(c->team);
    winner_ = alive.back()->team;
}
