// What one machine reads of the stage world after each step, beside the world: the world keeps
// every player slot's pick-ups of equipment, and this view hands those of the local player's slot
// to the quest's found items, each item once. It is this machine's own state and never hashed;
// peers that share the world each hand their own slot's. Main thread only.
//
//   stepStage(world, input);
//   peerView.afterStep(stageState().slots, stageHost().localPlayerSlot());
#pragma once

#include <array>
#include <cstdint>

#include "game/stage/stage_slot_table.h"

class LStagePeerView {
public:
    // Forgets what it handed: a new quest starts.
    void reset() { handed_ = {}; }
    // Hands the local slot's pick-ups this view has not handed yet to the quest's found items
    // (stageRecordHost().addFoundItem), in item id order.
    void afterStep(const LStageSlotTable& slots, int localSlot);

private:
    std::array<std::uint64_t, kPickupIdLimit / 64> handed_{};
};
