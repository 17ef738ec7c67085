// Starting the common actions of every character: beginAction resets the per-action state, and
// each start function writes the action number, the animation and the velocities and counters
// that the action's update then advances. Type action sets call these for everything shared.
// Angles are radians in the (x, depth) plane, 0 toward +x; kNoDirection means none. Starts never
// fail: a refused start leaves the character as it was. Main thread only.
//
//   beginAction(c, true);            // what every start does first
//   setDashAction(c, kPi);           // a dash to the left
//   setFlinchHighAction(c, 0, 1, 0, 1.5f);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

class LCharacter;

void beginAction(LCharacter& c, bool resetAnimation);
// beginAction with the animation reset, then the action and animation numbers, velocity 0.
void beginActionAs(LCharacter& c, std::uint16_t action, std::uint16_t anim);

void setInitialAction(LCharacter& c);
void setIdleAction(LCharacter& c);
void setTurnAction(LCharacter& c);
void setWalkAction(LCharacter& c);
void setDashAction(LCharacter& c, float angle);
void setEvadeAction(LCharacter& c, float angle);
void setGuardBlockAction(LCharacter& c, int frames, float pushX, float pushY, float force);
void setGuardCrushAction(LCharacter& c, int frames, float pushX, float pushY, float force);
void setJumpAction(LCharacter& c);
void setJumpUpAction(LCharacter& c);
void setJumpForwardAction(LCharacter& c);
void setFallAction(LCharacter& c);
void setLandingAction(LCharacter& c);
void setGuardStartAction(LCharacter& c);
void setGuardAction(LCharacter& c);
void setGuardEndAction(LCharacter& c);
void setAirGuardAction(LCharacter& c);
void setAirGuardReleaseAction(LCharacter& c);
void setLaneBackAction(LCharacter& c);
void setLaneBackArriveAction(LCharacter& c);
void setLaneFrontAction(LCharacter& c);
void setLaneFrontMoveAction(LCharacter& c);
void setLaneFrontArriveAction(LCharacter& c);
void setLockOnAction(LCharacter& c);
void setAppealAction(LCharacter& c);

void setFlinchHighAction(LCharacter& c, int frames, float pushX, float pushZ, float force);
void setFlinchLowAction(LCharacter& c, int frames, float pushX, float pushZ, float force);
void setFlinchRecoverAction(LCharacter& c);
void setKnockBackAction(LCharacter& c, int frames, float x, float y, float z, float force);
void setBlownAwayAAction(LCharacter& c, int frames, float x, float y, float z, float force,
                         std::uint16_t side);
void setBlownAwayBAction(LCharacter& c, int frames, float x, float y, float z, float force,
                         std::uint16_t side);
void setThrownAction(LCharacter& c, int frames, float x, float y, float z, ObjectHandle target,
                     float force, std::uint16_t side);
void setLaunchAction(LCharacter& c);
void setBounceAction(LCharacter& c);
void setCollapseAction(LCharacter& c);
void setDownAAction(LCharacter& c);
void setDownBAction(LCharacter& c);
void killCharacter(LCharacter& c);
void setDefeatedAction(LCharacter& c);
void setRecoverAction(LCharacter& c);
void setGetUpAAction(LCharacter& c);
void setGetUpBAction(LCharacter& c);
void setDizzyAction(LCharacter& c, int frames);
void setPetrifyAction(LCharacter& c, int frames);
void setAirRecoverAction(LCharacter& c);
void setComboFinishAction(LCharacter& c);
void setAirAttackAction(LCharacter& c, float reach);
// The aimed jab (65, animation 2010) of soldiers, villagers and other enemies: no re-entry test,
// the held direction faced, the animation it cuts remembered for the combo check of the basic
// attack's update, and the nearest character of another team within reach in front kept as the
// aim target. Velocity 0.
void startAction65Anim2010AlwaysTurnStopAimed(LCharacter& c, float reach);
void setTypeSpecialAction(LCharacter& c);

// Scripted actions of event sequences, stage spawning, the stage rules and the selection screen.
void setPlayAnimationAction(LCharacter& c, std::uint16_t animId, float speed, int count);
void setPlayAnimationSequenceAction(LCharacter& c, std::uint16_t a1, std::uint16_t a2,
                                    std::uint16_t a3, std::uint16_t a4, bool hold);
void setFadeAction(LCharacter& c, std::uint16_t animId, float from, float to, int frames);
void setVanishAction(LCharacter& c, std::uint16_t animId);
void setMoveToPointAction(LCharacter& c, std::uint16_t animId, float x, float y, float z,
                          float speed, int frames);
void setWalkToPointAction(LCharacter& c, bool faceLeft, float x, float z, float speed);
void setRunToPointAction(LCharacter& c, bool faceLeft, float x, float z, float speed);
// A jump whose gravity is 0 or below ends after kJumpToPointMaxSteps steps.
void setJumpToPointAction(LCharacter& c, bool faceLeft, float x, float z, float rise,
                          float gravity);
inline constexpr int kJumpToPointMaxSteps = 600;
void setLeaveStageAction(LCharacter& c, float x, float speed, std::uint8_t faceFlag);

// Script operations that change no action: the script marker over the character and the skill
// aura come and go with each call.
void toggleScriptMarker(LCharacter& c);
void toggleSkillAura(LCharacter& c);
