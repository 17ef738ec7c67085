// One stage run on a world of its own, for the tests that step several worlds side by side or
// compare a world with its replay: stage 1 started with four players (slot 3 the computer's),
// stepped one input record at a time, its hash and camera target kept after each step. Needs the
// stage tests' set-up (StageTest) and a host whose every resource is loaded. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/objects/object_handle.h"
#include "game/objects/stage_world.h"
#include "game/objects/step_input.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_step.h"

namespace stage_run {

inline constexpr int kComputerSlot = 3;
inline constexpr std::uint8_t kComputerBehaviour = 9;

struct ReplayRun {
    std::vector<std::uint64_t> hashes;  // after each step
    std::vector<ObjectHandle> cameraTargets;
    std::array<ObjectHandle, 4> players{};  // by slot, as spawned
    // Each slot's character as the world names it after each step.
    std::vector<std::array<ObjectHandle, 4>> slotCharacters;
};

// The players enter by slot, or the other way round (so that their handles differ from another
// run's). The run's set-up and its end run with its world current; its steps make it current
// themselves.
class StageRun {
public:
    explicit StageRun(std::uint32_t worldSeed, bool lastSlotFirst = false) : world_(worldSeed) {
        const LStageWorldScope current(world_);
        mode_ = std::make_unique<LGameMode_stage>(1);
        mode_->start();
        for (int i = 0; i < 4; ++i) {
            const int slot = lastSlotFirst ? 3 - i : i;
            LSpawnRequest r;
            r.kind = kSpawnPlayer;
            r.typeId = slot % 2 ? 22 : 1;
            r.team = slot;
            r.position = {float(slot) * 2 - 3, 0, 0};
            if (slot == kComputerSlot) r.controller = kComputerBehaviour;
            result.players[std::size_t(slot)] = spawnCharacter(r) ? playerSlotCharacter(slot) : 0;
        }
    }
    ~StageRun() {
        const LStageWorldScope current(world_);
        mode_->finish();
        mode_.reset();
    }
    StageRun(const StageRun&) = delete;
    StageRun& operator=(const StageRun&) = delete;

    void step(const LStepInput& in) {
        stepStage(world_, in);
        result.hashes.push_back(world_.stateHash());
        const LStageWorldScope current(world_);
        result.cameraTargets.push_back(stageCamera().target());
        std::array<ObjectHandle, 4> characters{};
        for (int slot = 0; slot < 4; ++slot)
            characters[std::size_t(slot)] = playerSlotCharacter(slot);
        result.slotCharacters.push_back(characters);
    }

    ReplayRun result;

private:
    LStageWorld world_;
    std::unique_ptr<LGameMode_stage> mode_;
};

}  // namespace stage_run
