// The book of who is on the stage, kept in the world's stage part (stage_state.h): the counters
// of players, enemies, bosses, allies, VIPs and departures that the stage's rule reads, and what
// the rest of the room asks about the running stage. The stage's parts (spawning, the camera,
// the commands, the action services) reach the book here, never the stage mode itself. Main
// thread only.
#pragma once

#include <cstdint>

class LCharacter;
struct LStageRow;

// stageCountFlags: in the defeated list, departure counted, stays as a body.
inline constexpr std::uint8_t kStageInDefeatedList = 0x01;
inline constexpr std::uint8_t kStageLeavingCounted = 0x02;
// stageCountFlags: the player was counted among the players on other teams.
inline constexpr std::uint8_t kStageCountedOtherTeam = 0x08;

// Whether a stage mode runs in the current world (between its start and its finish).
bool stageModeRunning();
// The row of the stage the running mode plays; null without one.
const LStageRow* runningStageRow();
// Counts a character that joined the stage by its stage kind; nonPlayerTeam counts a player among
// the other team's. The wide-camera boss turns the camera to its wide preset.
void countStageSpawn(LCharacter& character, bool nonPlayerTeam);
// A character's defeat or departure was counted (its stageCountFlags carry the mark): it leaves
// the stage until the mode takes it out of the book.
void countLeaving();
