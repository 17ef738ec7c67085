// Helpers shared by the common action starts and updates: the action work fields read as floats,
// the speed factor, the ground probe, falling, offering the pad to the type's handlers, facing
// and the command records. Main thread only.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/core/input/key_bits.h"
#include "game/objects/character.h"

// Sound effect ids (rows of the game's sound-effect table).
enum : int {
    kSeJump = 42,
    kSeJump2 = 48,
    kSeSlide = 49,
    kSeBreakWoodBox = 57,
    kSeBreakWoodFence = 58,
    kSeLiftRock = 66,
    kSeBonfire = 70,
    kSeHealAura = 72,
    kSeBuryGround = 88,
    kSeScreamLarge = 125,
    kSeScreamMiddle = 126,
    kSeScreamSmall = 127,
    kSeScreamBee = 128,
    kSeScreamSlime = 129,
};

// Command records matched by mapCharacterInput (record i follows sequence i).
enum : int {
    kCmdDownLeft = 5,
    kCmdDownUp = 6,
    kCmdDownRight = 7,
    kCmdRightRight = 8,
    kCmdDownDown = 9,
    kCmdLeftLeft = 10,
};

inline constexpr float kProbeStep = 0.015f;  // world units a standing character dips each step
inline constexpr float kSpeedCap = 0.24f;    // per step
inline constexpr float kFallFloor = -0.5f;   // lowest vertical speed per step
inline constexpr float kAirDrag = 0.984375f;
// contactFlags masks beside kContactOnGround (0x02); the stage's field writes the same bits.
inline constexpr std::uint8_t kContactCollision = 0x01, kContactCeiling = 0x04, kContactWall = 0x08,
                              kContactFrontWall = 0x10, kContactBackWall = 0x20,
                              kContactRightWall = 0x40, kContactLeftWall = 0x80;
inline constexpr std::uint8_t kContactSideWalls = kContactRightWall | kContactLeftWall;
// The four arrows of the pad.
inline constexpr KeyBits kArrowKeys = KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT;
inline constexpr KeyBits kRecoverButtons = KEY_A | KEY_B | KEY_X | KEY_Y | KEY_L | KEY_R;
inline constexpr std::uint8_t kCharaReentry = 0x02, kCharaBoxesRegistered = 0x04,
                              kCharaKeepBody = 0x10, kCharaFlyingBody = 0x20;
inline constexpr std::uint8_t kScriptedBoxKinds = 0x0c;

// (Speed + 120) / 125 with the current Speed stat.
float speedFactor(const LCharacter& c);
inline float capSpeed(float s) {
    return s > kSpeedCap ? kSpeedCap : s;
}
inline bool onGround(const LCharacter& c) {
    return (c.contactFlags & kContactOnGround) != 0;
}
inline void groundProbe(LCharacter& c) {
    c.position.y -= kProbeStep;
}
inline void probeOnGround(LCharacter& c) {
    if (onGround(c)) groundProbe(c);
}
inline void leaveGround(LCharacter& c) {
    c.contactFlags &= ~kContactOnGround;
}
void setFacingLeft(LCharacter& c, bool left);
inline bool pressed(const LCharacter& c, KeyBits keys) {
    return (c.pad.pressed & keys) != 0;
}
inline bool held(const LCharacter& c, KeyBits keys) {
    return (c.pad.held & keys) != 0;
}
inline bool commandDone(const LCharacter& c, int record) {
    return c.commands[record].done != 0;
}
void clearDoubleTaps(LCharacter& c);
void playSound(int id);

// vy -= g, held at -0.5 with vx (and vz when both) multiplied by the drag.
void fallVelocity(LCharacter& c, float g, bool dragDepth);
// Slots 3, 7, 6, 5, 4 of the type's table until one starts an action.
bool offerInput(LCharacter& c);
// The side restored once no burn, shock or petrification runs.
void restoreSide(LCharacter& c);
// The push of guard blocks and reactions: d from the distance D in the first scratch
// float over the frames n left in the per-action word.
float pushStep(LCharacter& c);
// A defeat counted once while a stage mode exists.
void countDefeat(LCharacter& c);
// The frames of a push: the given count, or one frame per 0.1 of the distance when it is 0. The
// distance comes from outside data, so NaN gives 0 frames and the count stays within +-32767.
int pushFrameCount(int frames, float distance);
// Stores a push: n frames in both per-action words and the distance D in the first scratch float.
void storePush(LCharacter& c, int frames, float distance);
// The vector scaled to length 1 (a zero vector stays as it is).
LVec3 normalised(LVec3 v);
// Whether the stage has a lane behind, or one in front of, the character's.
bool laneBehind(const LCharacter& c);
bool laneInFront(const LCharacter& c);
// Box kinds 0x0c and stage collision off, as scripted motions and defeats run.
void scriptedMotionOff(LCharacter& c);
