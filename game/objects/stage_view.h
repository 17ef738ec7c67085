// What the game objects need of the running stage: its lock state, the lane spacing, the player
// slots and group lists, the removal bookkeeping of characters and the ground under a point. The
// stage mode installs its view into the stage world while it runs; without one the world answers
// with LEmptyStageView. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"

class LCharacter;
struct CharaPad;

// What a player slot keeps of its character between quests, and the stat bonuses it adds.
struct LPlayerSlotRecord {
    std::array<std::int16_t, 6> statBonus{};  // Attack .. Piety
    std::int16_t lowerHp = 0, hp = 0, mp = 0;
    std::uint8_t colourSet = 0, selector = 0;
    std::array<std::uint16_t, 5> equipment{};
};

enum class LStageList { Players, Enemies, Allies };

// Objects neither think nor count frames nor play frame sounds under this lock state.
inline constexpr int kStageLockFrozen = 2;

class LStageView {
public:
    virtual ~LStageView() = default;

    virtual int lockState() const = 0;
    // Depth between two lanes (world units); 0 leaves depth differences as they are.
    virtual float laneSpacing() const = 0;
    // The character of player slot 0-3, or 0.
    virtual ObjectHandle playerSlotCharacter(int slot) const = 0;
    // The handles of a group list (Enemies: the first 32-handle group); may hold zeros.
    virtual std::span<const ObjectHandle> groupList(LStageList list) const = 0;
    // Asked before a character is killed; false keeps it alive.
    virtual bool approveRemoval(LCharacter& character) = 0;
    // The record of player slot 0-3 (null when the stage has none).
    virtual LPlayerSlotRecord* playerSlotRecord(int slot) = 0;
    // The save record's level-up shares of the character of a player slot (null when none).
    virtual std::array<std::int16_t, 6>* partyLevelShares(int slot) = 0;
    // How a player slot is driven: 0 its input device, 2 nobody, other values the computer.
    virtual std::uint8_t slotControl(int slot) const = 0;
    // The input of a player slot's device this step (the local port, or online the remote
    // player's).
    virtual void slotInput(int slot, CharaPad& out) const = 0;
    // Lanes of the current area: their count and the depth of each.
    virtual int laneCount() const = 0;
    virtual float laneDepth(int lane) const = 0;
    // The lane nearest to depth z: depths fall from the front lane 0 backward; between two lanes
    // the nearer wins, a tie the one further back; in front of lane 0 lane 0, behind the last
    // lane the last.
    int nearestLane(float z) const;
    // Quest play (player characters save their state when they leave).
    virtual bool isQuestPlay() const = 0;
    // Whether a downed character may revive now.
    virtual bool mayRevive(const LCharacter& character) const = 0;
    // The stage camera's override flag, which actions set again each step they want it.
    virtual void clearCameraOverride() = 0;
    // Switches the stage camera's framing mode (a boss's phases widen it).
    virtual void setCameraMode(int mode) = 0;
    // The area's blend mode and tint for characters drawn with blend mode 0.
    virtual std::uint32_t areaCharacterBlend() const = 0;
    virtual LColour areaCharacterTint() const = 0;
    // Versus play (play types 12-14): teams t and t + 10 are one side, and the versus weights
    // count.
    virtual bool isVersusPlay() const = 0;
    // The side a character of this team fights on. A player slot's team (0-3) is the side its
    // party entry names (a quest's whole party one side, each versus player its own); other teams
    // are their own side.
    virtual int sideOfTeam(int team) const { return team; }
    // Raises the camera shake to amplitude (decaying by decay per step) when it is weaker.
    virtual void raiseCameraShake(float amplitude, float decay) = 0;
    // Whether a probe at height y above (x, z) touches ground (the stage's ground level or the top
    // of a block); when it does, groundY is that ground's height and z may move onto a block.
    virtual bool probeGround(float x, float y, float& z, float& groundY) const = 0;
    // Whether a point lies outside the field (walls, front and back limits, ground, ceiling) or
    // inside a stage block.
    virtual bool isPointBlocked(const LVec3& p) const = 0;
    // Where travelling shots end: on or beyond a wall or the front or back limit, at or below the
    // ground, or inside a stage block. The ceiling does not stop them.
    virtual bool stopsShot(const LVec3& p) const = 0;
    virtual float ceilingHeight() const = 0;
    // The height above which a falling item is removed.
    virtual float itemRiseLimit() const = 0;
    // Lists an item in the first free entry of the stage's item list; false when none is free.
    virtual bool listPlacedItem(ObjectHandle item) = 0;
    // The local player's slot (0-3): what this machine shows, never what the step decides.
    virtual int localPlayerSlot() const = 0;
    // Equipment the character of player slot 0-3 picked up. The stage keeps it by slot; which
    // pick-ups fill this machine's inventory is read after the step.
    virtual void recordPickup(int slot, std::uint16_t itemId) = 0;
    // Online quest play with the rejoin switch on: defeated players may come back.
    virtual bool rejoinSwitchOn() const = 0;
    // Online play: a player slot without a connected member (its revival waits).
    virtual bool isPlayerSlotDisconnected(int slot) const = 0;
    // Asks the stage to take a revived player back; false refuses (asked again next step).
    virtual bool reviveStagePlayer(LCharacter& character) = 0;
};

// No stage running: an unlocked, empty stage with flat ground at height 0 and no bounds above
// it, no lanes, no slots and no lists; it approves every removal and keeps nothing.
class LEmptyStageView : public LStageView {
public:
    int lockState() const override { return 0; }
    float laneSpacing() const override { return 0; }
    ObjectHandle playerSlotCharacter(int slot) const override { return 0; }
    std::span<const ObjectHandle> groupList(LStageList list) const override { return {}; }
    bool approveRemoval(LCharacter& character) override { return true; }
    LPlayerSlotRecord* playerSlotRecord(int slot) override { return nullptr; }
    std::array<std::int16_t, 6>* partyLevelShares(int slot) override { return nullptr; }
    std::uint8_t slotControl(int slot) const override { return 0; }
    void slotInput(int slot, CharaPad& out) const override;
    int laneCount() const override { return 0; }
    float laneDepth(int lane) const override { return 0; }
    bool isQuestPlay() const override { return false; }
    bool mayRevive(const LCharacter& character) const override { return false; }
    void clearCameraOverride() override {}
    void setCameraMode(int) override {}
    std::uint32_t areaCharacterBlend() const override { return 0; }
    LColour areaCharacterTint() const override { return {}; }
    bool isVersusPlay() const override { return false; }
    void raiseCameraShake(float amplitude, float decay) override {}
    bool probeGround(float x, float y, float& z, float& groundY) const override;
    bool isPointBlocked(const LVec3& p) const override { return p.y <= 0; }
    bool stopsShot(const LVec3& p) const override { return p.y <= 0; }
    float ceilingHeight() const override { return std::numeric_limits<float>::max(); }
    float itemRiseLimit() const override { return std::numeric_limits<float>::max(); }
    bool listPlacedItem(ObjectHandle item) override { return false; }
    int localPlayerSlot() const override { return 0; }
    void recordPickup(int slot, std::uint16_t itemId) override {}
    bool rejoinSwitchOn() const override { return false; }
    bool isPlayerSlotDisconnected(int slot) const override { return false; }
    bool reviveStagePlayer(LCharacter& character) override { return false; }
};
