// Creating stage characters. spawnCharacter is the one way a character joins the stage: its spawn
// kind (1 player, 2-4 enemies, 5-7 allies, 8 stage prop) gives its team, controller and computer
// behaviour, the lists it enters and the stage's kind flag; a character that finds its list full
// is killed again at once. spawnFromPlacement creates one from an area's placement. The
// characters belong to the live list; the returned pointer is valid until the next purge. Main
// thread only.
#pragma once

#include <cstdint>
#include <span>

#include "game/objects/vec3.h"
#include "game/stage/stage_tables.h"

class LCharacter;

enum : std::uint8_t {
    kSpawnPlayer = 1,
    kSpawnEnemy = 2,
    kSpawnBossB = 3,
    kSpawnBossA = 4,
    kSpawnAlly = 5,
    kSpawnVip = 6,
    kSpawnComputerAlly = 7,
    kSpawnProp = 8,
};

// stageKinds flags.
inline constexpr std::uint8_t kStageKindOwnPlayer = 0x01;
inline constexpr std::uint8_t kStageKindOtherPlayer = 0x02;
inline constexpr std::uint8_t kStageKindEnemy = 0x04;
inline constexpr std::uint8_t kStageKindBossA = 0x08;
inline constexpr std::uint8_t kStageKindBossB = 0x10;
inline constexpr std::uint8_t kStageKindAlly = 0x20;
inline constexpr std::uint8_t kStageKindVip = 0x40;
inline constexpr std::uint8_t kStageKindProp = 0x80;
// stageCountFlags: the character stays on the stage as a body when defeated.
inline constexpr std::uint8_t kStageStaysAsBody = 0x04;

struct LSpawnRequest {
    int kind = 0;
    int typeId = 0;
    int colour = 0;
    bool nonPlayerTeam = false;
    LVec3 position;
    bool facingLeft = false;
    int level = 1;
    int controller = -1;  // -1: the kind's
    int team = 0;         // kind 1 only: the player slot
    std::span<const LDropPair> drops;
};

// The new character, or null for a kind outside 1..8 or when the factory made none.
LCharacter* spawnCharacter(const LSpawnRequest& request);
// Null when (type, colour) has no loaded resource or the spawn failed.
LCharacter* spawnFromPlacement(const LSpawnPlacement& placement);
// The code of the first pair whose chance comes up, trying the pairs in order; 0 when none.
std::uint8_t pickDrop(std::span<const LDropPair> pairs);
