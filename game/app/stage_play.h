// Stage play as the application sees it: the stage mode, its camera, groups, event sequences
// and the heads-up-display tasks. The game objects' own world (stage_world.h) is reset and
// released by the mode machine itself; this service handles the stage's part around it. One
// implementation is installed at set-up (the stage's LStagePlayService). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One of the five stage heads-up-display tasks.
class LBgTask {
public:
    virtual ~LBgTask() = default;
    virtual void update() = 0;
    virtual void reset() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    // The online room line (host type and level, whether chosen at random); only the character
    // panel shows one, the other tasks ignore it.
    virtual void setRoomInfo(bool show, int hostType, int hostLevel, bool randomChoice) = 0;
};

enum class LHudTask { CharaParam, GaugeSelf, GaugeTarget, QuestInfo, MessageBox };
constexpr int kHudTaskCount = 5;

class LStagePlay {
public:
    virtual ~LStagePlay() = default;
    virtual void createStageGroups() = 0;
    virtual void clearStageGroups() = 0;
    virtual void destroyStageGroups() = 0;
    virtual void resetCamera() = 0;  // shake cleared, camera mode 1
    virtual void setCameraMode(int mode) = 0;
    // The stage's part of a fresh world for a new game mode: player slots, event message
    // windows and the event sequence.
    virtual void resetWorld() = 0;
    virtual void clearStageCommands() = 0;
    // The stage's part of a game mode's release: event sequence, area and player slots.
    virtual void releaseWorld() = 0;
    // Clears the burning, shocked and petrified bits of the stage flag byte.
    virtual void clearStatusFlags() = 0;
    virtual void clearCameraTarget() = 0;
    virtual bool hasStageMode() const = 0;
    virtual std::uint32_t stageRowFlags() const = 0;
    virtual bool isStageInPlay() const = 0;
    virtual bool localPlayerDefeated() const = 0;
    virtual int stageLock() const = 0;
    virtual bool eventRunning() const = 0;
    virtual int eventWaitCode() const = 0;
    virtual std::vector<std::uint32_t> collectPlayerHandles() const = 0;
    virtual std::uint32_t cameraTarget() const = 0;
    virtual bool isCharacter(std::uint32_t handle) const = 0;
    virtual void setCameraTarget(std::uint32_t handle) = 0;
    virtual void updateStageCamera() = 0;
    virtual void syncAllObjects() = 0;
    virtual std::unique_ptr<LBgTask> createHudTask(LHudTask task) = 0;
};
