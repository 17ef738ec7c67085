// The generic updates every action set builds on: the standard ground update (probe, input
// windows, the action's own work, the fall when the ground is lost, the follow-up at the
// animation's end) and the air arc (input windows, gravity with its clamps, the move, landing or
// the follow-up), in parts a type's own update wraps around its work, and as named updates whose
// follow-up is a start descriptor. Main thread only.
//
//   void myUpdate(LCharacter& c) {
//       if (!groundUpdateBegin(c)) return;        // a handler started an action
//       moveForward(c, 0.03f);
//       groundUpdateEnd(c, &startAction163Anim2220);
//   }
#pragma once

#include "game/actions/action_table.h"
#include "game/actions/shared_starts.h"

class LCharacter;

inline constexpr float kAirFallLimit = -0.5f;     // vy held here
inline constexpr float kAirFallDrag = 0.984375f;  // vx factor while held
inline constexpr float kAirDropLimit = -0.24f;    // the most y drops in one step

bool animationFinished(const LCharacter& c);
// x moves by step toward the facing.
void moveForward(LCharacter& c, float step);
// Ground probe and the input windows: false when a handler started an action.
bool groundUpdateBegin(LCharacter& c);
// Off ground: the fall, true. On ground with the animation finished: the follow-up (null: idle).
// False while the action goes on.
bool groundUpdateEnd(LCharacter& c, const LStart* next);
void standardGroundUpdate(LCharacter& c, const LStart* next);
// Gravity with its clamps and the move of one air step.
void airArcMove(LCharacter& c);

// A swoop: the air arc with the height change reversed, so that it first dips and then climbs.
// Begun below `low` it ends above `low`, else (with `back` negative) above the height it began
// at; at the latest at its last action frame.
struct LSwoop {
    float low, back;  // the end heights
    float speedX, speedY;
    int frames;  // action frames at most
};
// Keeps the start and end heights in the work words and sets off forward and up.
void beginSwoop(LCharacter& c, const LSwoop& swoop);
// One step of the swoop's arc: true when the swoop is over.
bool swoopStep(LCharacter& c, const LSwoop& swoop);

template <const LStart& Next>
void updateActionThen(LCharacter& c) {
    standardGroundUpdate(c, &Next);
}
void updateArmouredActionThen(LCharacter& c, const LStart* next);
template <const LStart& Next>
void updateArmouredActionThenStart(LCharacter& c) {
    updateArmouredActionThen(c, &Next);
}

// The family's updates.
void updateActionThenIdle(LCharacter& c);
inline constexpr LActionUpdate updateActionThenAction138 = updateActionThen<startAction138Anim2420>;
inline constexpr LActionUpdate updateActionThenAction149 = updateActionThen<startAction149Anim2530>;
inline constexpr LActionUpdate updateActionThenAction187 = updateActionThen<startAction187Anim3420>;
inline constexpr LActionUpdate updateActionThenAction145 = updateActionThen<startAction145Anim2240>;
inline constexpr LActionUpdate updateActionThenAction192 = updateActionThen<startAction192Anim3520>;
void updateAirArcLandIdle(LCharacter& c);
void updateAirArcThenFall(LCharacter& c);

// The further shared updates.
void updateActionThenFall(LCharacter& c);
void updateAirActionLandIdle(LCharacter& c);
void updateAirActionLandIdleNoProbe(LCharacter& c);
void updateAirAttackVariantDrift(LCharacter& c);
void updateArmouredActionThenIdle(LCharacter& c);
inline constexpr LActionUpdate updateArmouredActionThenAction192 =
    updateArmouredActionThenStart<startAction192Anim3520>;
inline constexpr LActionUpdate updateActionThenAction66 = updateActionThen<startAction66Anim2020>;
inline constexpr LActionUpdate updateActionThenAction133 = updateActionThen<startAction133Anim2320>;
inline constexpr LActionUpdate updateActionThenAction143 = updateActionThen<startAction143Anim2220>;
inline constexpr LActionUpdate updateActionThenAction148 = updateActionThen<startAction148Anim2520>;
inline constexpr LActionUpdate updateActionThenAction157 = updateActionThen<startAction157Anim2620>;
inline constexpr LActionUpdate updateActionThenAction200 = updateActionThen<startAction200Anim3620>;
