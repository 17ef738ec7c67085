// The stage room's part of the stage world: the field, the object groups, the command queue,
// the stage lock, the player-slot table, the camera with its shake generator, the versus ranking,
// the stage mode's rule state, the event runner with its message window and the running stage mode.
// The world owns it, empties it with its reset() and hashes it with its stateHash(), so nothing of
// one stage reaches the next and peers compare all of it. stageState() makes the part in the
// current world on first use; the accessors of the pieces (stageField(), stageGroups(),
// stageCommands(), stageLock(), stageCamera(), versusRanking(), stageMode()) reach into it. Main
// thread only.
#pragma once

#include <array>
#include <memory>

#include "engine/core/util/random.h"
#include "game/objects/stage_world.h"
#include "game/stage/event_host_stage_mode.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_rule_state.h"
#include "game/stage/stage_slot_table.h"
#include "game/stage/stage_step.h"
#include "game/stage/versus_ranking.h"

class LGameMode_stage;

class LStageState final : public LStageStatePart {
public:
    LStageState() : camera(shakeRandom) {}

    // Empties the groups without killing (the world has deleted its objects already), deletes
    // the queued commands, unlocks the stage, resets the camera (which stays attached to the
    // camera node it drives), reseeds its shake generator and clears the field, the ranking, the
    // rule state and the player-slot table. The running mode and its event runner stay.
    void reset() override;
    // Everything but the camera and its shake generator: what each peer shows of the world,
    // which follows that peer's own player, while the step never reads it.
    void hash(LStateHasher& h) const override;

    LStageField field;
    LStageGroups groups;
    LStageCommandQueue commands;
    int lock = 0;  // 0 runs, other values lock the pads, 2 also stops every think
    LStageSlotTable slots;
    // The character each player slot 0-3 plays, as entered on the stage (0: none).
    std::array<ObjectHandle, kStageSlotCount> playerCharacters{};
    RRandomXor32 shakeRandom;
    LStageCamera camera;
    LVersusRanking ranking;
    LStageRuleState rules;
    // The input record of the step running, or run last (stage_step.h).
    LStepInput input;
    // The event sequence and its message window, from the mode's start to its finish.
    std::unique_ptr<LStageModeEventHost> events;
    // The stage mode between its start and its finish, and the table row it plays (null when the
    // tables cannot play it); not hashed: links, not values.
    LGameMode_stage* mode = nullptr;
    const LStageRow* row = nullptr;
};

// The current world's stage part, made on first use.
LStageState& stageState();
// The current world's stage part, or null when there is no world or it has none yet.
LStageState* findStageState();
// The character of a player slot 0-3 in the current world; 0 for none, for another slot and
// without a stage part.
ObjectHandle playerSlotCharacter(int slot);
// Records the character of a player slot 0-3 in the current world; other slots are ignored.
void setPlayerSlotCharacter(int slot, ObjectHandle character);
