// The walkable space of the current stage: ground and ceiling, the walls, the scroll limits the
// camera keeps to, the depth lanes with their blocked ranges and the stage blocks. One record,
// rebuilt by setupArea (stage_setup.h) and widened at each area start; characters collide with it
// after every move through characterGroundCollision. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"
#include "game/stage/stage_tables.h"

class LCharacter;

inline constexpr int kMaxLanes = 8;
inline constexpr int kStageBlockCount = 32;
inline constexpr std::uint8_t kNoStageBlock = 255;

struct LLaneTable {
    std::uint8_t count = 1;  // 1..5
    float spacing = 0;
    std::array<float, kMaxLanes> depths{};  // lane 0 (the front) first
    std::array<LObstacleRange, kMaxLanes> blocked{};
};

struct LStageBlock {
    LVec3 centre, halfSize, motion;
    std::uint8_t next = kNoStageBlock;
};

inline constexpr std::uint8_t kStageLightMode = 4;

struct LStageField {
    float ground = 0, ceiling = 0, backWall = 0, frontWall = 0;
    float leftWall = 0, rightWall = 0;      // the walkable x-range now
    float scrollLeft = 0, scrollRight = 0;  // the range the camera may show
    float spareA = 0, spareB = 0;           // from the scene row; read by nothing
    // The scene's light on characters and its mode (kStageLightMode on a stage), which tints the
    // characters drawn with their ordinary blend mode.
    LColour characterLight{0, 0, 0, 0};
    std::uint8_t lightMode = 0;
    LLaneTable lanes;
    // Values written at set-up; only the item rise limit (index 3) is read.
    std::array<float, 9> fixedValues{};
    std::uint8_t blockHead = kNoStageBlock;
    std::array<LStageBlock, kStageBlockCount> blocks{};
    // Set by setupArea; the map-change and player-creation commands wait for it.
    bool areaReady = false;

    float itemRiseLimit() const { return fixedValues[3]; }
};

// The current stage world's field record.
LStageField& stageField();

// Lanes of a layout code 0..7 (other codes: one lane at depth 0), blocked ranges all clear.
LLaneTable laneLayout(int code);
// The lanes of a layout code with the scene row's blocked ranges (pair count-1-i to lane i).
LLaneTable sceneLanes(int code, const LSceneRow& scene);
// The index of the lane nearest to a depth.
int nearestLane(const LLaneTable& lanes, float z);

// Moves a point standing inside a stage block onto its top, carried by the block's motion; false
// when the point is inside none.
bool collideStageBlocks(const LStageField& field, float& x, float& y, float& z);

// contactFlags bits the collision writes.
inline constexpr std::uint8_t kContactCollides = 0x01;
inline constexpr std::uint8_t kContactCeiling = 0x04;
inline constexpr std::uint8_t kContactWall = 0x08;
inline constexpr std::uint8_t kContactFrontWall = 0x10;
inline constexpr std::uint8_t kContactBackWall = 0x20;
inline constexpr std::uint8_t kContactRightWall = 0x40;
inline constexpr std::uint8_t kContactLeftWall = 0x80;

// Keeps a character on the ground, under the ceiling, inside the walls and out of its lane's
// blocked range, setting its contact bits. Does nothing while the character's collision is off.
void characterGroundCollision(const LStageField& field, LCharacter& character, float height,
                              float halfWidth, float footOffset);
// The same on the one field, in the form a character's ground callback takes.
void stageGroundCallback(LCharacter& character, float height, float halfWidth, int footOffset);

// Kills every displayed object of the list whose x lies outside [left, right].
void removeObjectsOutsideRange(std::span<const ObjectHandle> list, float left, float right);
