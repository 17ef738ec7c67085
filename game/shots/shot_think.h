// How shots run: shotThink, the think of every shot, and the two hit checks the kinds choose
// from. A shot's state goes 0 (new) to 1 (running) at its first think; 2 asks it to end, which
// becomes 3 one think later; a shot in state 3 is killed at its next think. Each think outside
// hit-stop runs the hit check (acting on the last hit resolution) and, unless that ended the
// shot, the update; in hit-stop neither runs and the animation stands still. Main thread only,
// inside the stage's object update.
#pragma once

class LObject;
class LShot;

inline constexpr unsigned char kShotNew = 0, kShotRunning = 1, kShotEndRequested = 2,
                               kShotFinished = 3;

// Frames alive count up to this value and then fall back to kShotFramesAliveWrap.
inline constexpr short kShotFramesAliveLimit = 32763;
inline constexpr short kShotFramesAliveWrap = 16383;

// The think callback of every shot (other objects are left alone).
void shotThink(LObject& object);

// Runs the shot's end callback unless it already ran in this think: a shot leaves what it leaves
// behind once per step, however many reasons to end arrive together.
void endShot(LShot& shot);

// The hit check of nearly every kind: a clash, a met guard box or a hit on a body (as the last
// resolution recorded them) ends the shot through endShot. The clash and guard bits are cleared;
// the hit target stays recorded.
void shotEndOnHit(LShot& shot);
// The hit check of persistent shots: clears the clash, guard and hit bits and never ends.
void shotIgnoreHits(LShot& shot);
