// A type's action table and its dispatcher: rows map action numbers to updates, and the
// dispatcher runs the current action's row, or the common actions' handler for every number the
// table does not list. A table may list common numbers too and so take them over. The
// dispatcher also keeps the frames each action's last update saw, so that an event keyed to an
// action frame or an animation frame fires once per action (a held frame or a second run at time
// rate 2 does not fire it again); atActionFrame and reachedAnimFrame also fire for a frame that
// no update saw (skipped below time rate 1 or at 2) on the first update past it. Main thread
// only.
//
//   constexpr LActionRow kRows[] = {{65, iruda_updateAttack65}, {73, updateActionThenIdle}};
//   bool iruda_dispatchAction(LCharacter& c) { return dispatchAction(c, kRows); }
//   if (atActionFrame(c, 30)) playSound(kSeJump);   // once, on action frame 30
#pragma once

#include <cstdint>
#include <span>

class LCharacter;

using LActionUpdate = void (*)(LCharacter& c);

struct LActionRow {
    std::uint16_t action = 0;
    LActionUpdate update = nullptr;

    constexpr std::uint16_t key() const { return action; }
};
using LActionTable = std::span<const LActionRow>;

// The row of an action number, or null.
const LActionRow* findActionRow(LActionTable table, std::uint16_t action);
// Slot 1 of a type: the current action's update (or commonActionHandler); answers false.
bool dispatchAction(LCharacter& c, LActionTable table);

// True on the first update of this action whose action frame counter is n or more: below time
// rate 1 the counter may step over n, and the event still fires, once.
bool atActionFrame(const LCharacter& c, int n);
// The two animation-frame events never fire in an update at action frame 0: an action begun
// earlier in the step still sees the previous animation's frame there, which counts as unseen.
// True on the update in which the animation frame number first shows n in this action.
bool atAnimFrame(const LCharacter& c, int n);
// True on the first update of this action whose animation frame number is n or later: at time
// rate 2 the animation may step over n, and the event still fires, once.
bool reachedAnimFrame(const LCharacter& c, int n);
// Forgets the frames seen: beginAction calls it for every new action.
void forgetSeenFrames(LCharacter& c);
