// The stage mode's rule state as plain values: the rule and finish steps, the elapsed time and
// the area timer, the stage and area states, the book of who is on the stage (counters and
// presence marks), the versus end and winner, and the respawn budget and slots. LStageState owns
// it, so the world's reset clears it and its hash covers it; the stage mode starts each stage on
// a fresh one. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/objects/vec3.h"
#include "game/stage/stage_rules.h"
#include "game/stage/stage_tables.h"
#include "game/stage/versus_ranking.h"

class LStateHasher;

// Versus end modes.
enum : int {
    kVersusNone = 0,
    kVersusRunning = 1,
    kVersusTimerRunning = 2,
    kVersusLastSurvivor = 3,
    kVersusNobodyLeft = 4,
    kVersusTimeOut = 5,
};
inline constexpr int kRespawnSlotCount = 32;
inline constexpr int kRespawnTypeCount = 79;
inline constexpr int kStageSetUp = 1;
inline constexpr int kStageVersus = 0;
inline constexpr int kAreaRunning = 1;

// Which kinds of character the book has seen on the stage (and still waits for).
struct LStagePresence {
    bool players = false, rejoin = false, vip = false, allies = false, enemies = false,
         defeatTarget = false, bossB = false, bossA = false;
};

struct LStageRuleState {
    int finishStep = 0;
    int ruleStep = 0;
    int elapsed = 0, deadline = 0, clearTime = 0;  // fixed steps
    int waitCounter = 0;
    bool localPlayerDefeated = false;
    int stageState = kStageVersus;
    int areaState = kAreaAdvance;
    int areaKind = 0;
    bool timerShown = false, surviveArea = false, allyLossArea = false;
    int defeatTarget = 0, defeatedCount = 0;
    bool timerRunning = false;
    LStagePresence present;
    bool enemiesRetreat = false;
    LVec3 focus;
    int versusEndMode = kVersusNone;
    int winner = kNoTeam;
    int players = 0, playerTeamPlayers = 0, otherTeamPlayers = 0;
    int bossA = 0, bossB = 0, enemies = 0, allies = 0, vips = 0, bodies = 0, leaving = 0;
    int areaRowNumber = 0;  // the row of the area begun last; 0 after the last one
    int areaIndex = -1;
    std::array<std::uint8_t, kRespawnTypeCount> respawnBudget{};
    std::array<std::int16_t, kRespawnSlotCount> respawnTimers{};
    // Placements of the stage tables (never written), null for a free slot.
    std::array<const LSpawnPlacement*, kRespawnSlotCount> respawnPlacements{};

    // Every field; a placement by its contents, so peers agree whatever the tables' addresses.
    void hash(LStateHasher& h) const;
};
