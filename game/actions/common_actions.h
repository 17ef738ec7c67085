// The common entries of every character type's operation table and the steps the character's
// think and move take from here: the hit intake (slot 0), the input mapping (slot 2), the common
// move-input check most types put in slot 3, the action handler that a type's dispatcher (slot
// 1) falls back to, the lock-on bookkeeping, the defeat check and the registration of the frame's
// boxes. installCommonActions fills the character services with them once at start-up. Main
// thread only.
//
//   installCommonActions();
//   constexpr LCharaTypeOps ops = {{commonCharacterProcess, myDispatcher, mapCharacterInput,
//                                   checkCommonMoveInput, ...}};
#pragma once

class LCharacter;

// Slot 0: guard contact, then a waiting hit turned into damage, statuses and a reaction.
bool commonCharacterProcess(LCharacter& c);
void takeGuardContact(LCharacter& c);
// Slot 2: the double-tap commands and the selector.
bool mapCharacterInput(LCharacter& c);
// Slot 3 of most types: true when it started an action.
bool checkCommonMoveInput(LCharacter& c);
// The type's three button handlers as the frame's permission allows; true when one started.
bool checkSpecialMoveInput(LCharacter& c);
// Runs the common update of the current action (nothing for numbers without one); answers
// false so that it can sit in a table slot.
bool commonActionHandler(LCharacter& c);

void validateLockOn(LCharacter& c);
void validateLockers(LCharacter& c);
void releaseLockers(LCharacter& c);
void checkDefeat(LCharacter& c);
// A summoned ring (type 18) that leaves the world, defeated, taken away by an event or removed by
// the stage, frees its place in its summoner's count; only an owner of the summoner's type keeps
// one. Installed as the leave-world service.
void countOutSummon(LCharacter& c);
// Enters the boxes of the frame evaluated last into the hit pools.
void registerCharacterBoxes(LCharacter& c);

// Puts the functions above into the character services (character_services.h).
void installCommonActions();
