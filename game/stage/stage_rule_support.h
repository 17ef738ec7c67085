// Steps the stage rules share. Main thread only.
#pragma once

#include "game/stage/stage_rules.h"

// Locks the stage: online the lock is set to 2 at once; offline a change-lock to 1 is queued,
// after what is queued before it.
void lockStage(LStageRuleHost& host);
// Whether a synchronisation point is passed; an error answer ends the online game.
bool syncDone(LStageRuleHost& host, int point);
// Whether an online operation's answer is "done"; an error answer (2 or 3) ends the online game.
bool netAnswerDone(LStageRuleHost& host, int answer);
// Polls the online game: leaving asks for the online exit, an error or a peer's quit ends it.
// False when a peer quit, and the rule stops for this step.
bool watchOnlineGame(LStageRuleHost& host);
