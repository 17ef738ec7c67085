// The timed states a character's think step keeps besides its actions: regeneration, the five
// statuses with their tints, spreading and drains, the skill mode, the stat-modifier display, the
// colour fade and the revival of a defeated player in online quest play. installCharacterUpkeep
// puts them into the character services (character_services.h) once at start-up. Main thread
// only.
#pragma once

#include <cstdint>

class LCharacter;

// Bits of the stage flag byte that the think step sets while a status runs on some character.
inline constexpr std::uint8_t kStageFlagBurning = 0x04, kStageFlagShocked = 0x08,
                              kStageFlagPetrified = 0x10, kStageFlagDark = 0x20,
                              kStageFlagPoisoned = 0x40;
// (The stage flag byte is the stage world's flags.)

// skillFlags bits.
inline constexpr std::uint8_t kSkillDealsDouble = 0x01, kSkillTakesHalf = 0x02,
                              kSkillNoReaction = 0x04, kSkillIntangible = 0x08,
                              kSkillShortHitStop = 0x10, kSkillRegenerates = 0x20,
                              kSkillStrongStart = 0x40, kSkillHalfDrain = 0x80;
// skillActive values: 0 off, on after a plain or a strong start.
inline constexpr std::uint8_t kSkillOff = 0, kSkillPlain = 1, kSkillStrong = 2;

// Slow regeneration of red hit points and the skill gauge (and hit points for class 8).
void regenerateCharacter(LCharacter& c);
// Statuses, then the skill mode (every type but 13), then the stat-modifier display.
void updateCharacterStatuses(LCharacter& c);
void updateSkillMode(LCharacter& c);
void updateModifierDisplay(LCharacter& c);
// The colour's alpha moves by fadeRate until it reaches 0 or 1.
void updateCharacterFade(LCharacter& c);
// State 5: the wait of a defeated player and its return to the stage.
void updateCharacterRevival(LCharacter& c);

void installCharacterUpkeep();
