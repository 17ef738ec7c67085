// The per-step updates of the common actions, by family; commonActionHandler picks them by
// action number. Main thread only.
#pragma once

// A forward declaration is enough, since the updates take the character by reference.
class LCharacter;

// Each update has the signature of the handler's table, which calls it through a pointer. If an
// update starts another action, the changed action serial keeps dispatchAction from recording the
// old frames as seen.
void updateIdle(LCharacter& c);
// Serves both the turn, 3, and the landing, 16.
void updateTurnOrLanding(LCharacter& c);
void updateWalk(LCharacter& c);
void updateDash(LCharacter& c);
void updateEvade(LCharacter& c);
void updateJumpStart(LCharacter& c);
void updateAirborne(LCharacter& c);
void updateAppeal(LCharacter& c);

void updateGuardBlock(LCharacter& c);
void updateGuardCrush(LCharacter& c);
void updateGuardStart(LCharacter& c);
void updateGuardHeld(LCharacter& c);
void updateGuardReleased(LCharacter& c);
// Runs for 30 and its release, 31.
void updateAirGuard(LCharacter& c);
void updateAirGuardEnd(LCharacter& c);
void updateLaneStart(LCharacter& c);
void updateLaneMove(LCharacter& c);
void updateLaneArrive(LCharacter& c);

void updateLockOnAttack(LCharacter& c);
void updateBasicAttack(LCharacter& c);
void updateComboFinish(LCharacter& c);
void updateAirAttack(LCharacter& c);
void updateTypeSpecial(LCharacter& c);

void updateFlinch(LCharacter& c);
void updateFlinchRecover(LCharacter& c);
void updateKnockBack(LCharacter& c);
void updateBlownAway(LCharacter& c);
void updateThrown(LCharacter& c);
void updateLaunch(LCharacter& c);
void updateBounce(LCharacter& c);
void updateCollapse(LCharacter& c);
// Shared by both down actions, 52 and 53.
void updateDown(LCharacter& c);
void updateGetUp(LCharacter& c);
// Runs for 55, kActRecover; the air recovery, 62, has its own update.
void updateRevive(LCharacter& c);
void updateDizzy(LCharacter& c);
void updatePetrified(LCharacter& c);
void updateAirRecover(LCharacter& c);
void updateDefeated(LCharacter& c);

void updatePlayAnimation(LCharacter& c);
void updatePlaySequence(LCharacter& c);
void updateFade(LCharacter& c);
void updateVanish(LCharacter& c);
void updateMoveToPoint(LCharacter& c);
// Walking, 252, and running, 253, both come here.
void updateWalkToPoint(LCharacter& c);
void updateJumpToPoint(LCharacter& c);
void updateLeaveStage(LCharacter& c);
