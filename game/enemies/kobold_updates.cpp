#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/kobold.h"
#include "game/enemies/kobold_local.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/lob_shots.h"
#include "game/shots/thrown_shots.h"

namespace {

constexpr int kSeSlingshotTension = 101, kSeSetBomb = 113;
constexpr int kBombFrame = 39, kReloadFrame = 13, kSetBombFrame = 70, kBuriedEndFrame = 100;
constexpr int kVolleyLastFrame = 10;  // the volley ends past this action frame
constexpr std::array<int, 6> kPelletFrames = {1, 3, 5, 7, 9, 11};
constexpr std::uint16_t kTexMuzzleFlash = 33, kKoboldTexSpark = 20;
constexpr float kSparkSpin = 0.20943952f;  // radians per step
constexpr std::int32_t kBombBuried = 1, kNoBombBuried = 0;

// The probe and the input windows, then the fall when the ground is gone: false when the action
// ended.
bool koboldUpdateBegin(LCharacter& c) {
    if (!groundUpdateBegin(c)) return false;
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

void koboldIdleAtEnd(LCharacter& c) {
    if (animationFinished(c)) setIdleAction(c);
}

// A spark turning on the kobold's hand (offsets from it).
void spark(LCharacter& c, float x, float y, int lifetime) {
    ObjectHandle flash = 0;
    spawnSpinningZoomEffect(&flash, 4, aheadOf(c, x), y, c.handle, 0.1f, {}, {}, {1, 1, 1},
                            {3, 3, 1}, {}, {0, 0, kSparkSpin}, 2, kKoboldTexSpark,
                            std::uint16_t(lifetime), kEffectWhite);
}

// A bomb rolled along the ground from (ahead, up) with the given speed and range, for 25 MP.
void rollBomb(LCharacter& c, float ahead, float up, float speed, float range) {
    if (!reachedAnimFrame(c, kBombFrame) || c.mp < kKoboldBombMp) return;
    playSound(kSeThrowBomb);
    ObjectHandle bomb = 0;
    const LVec3& p = c.position;
    spawnKobombShot(&bomb, p.x + aheadOf(c, ahead), c.handle, 0, p.y + up, p.z, aheadOf(c, speed),
                    0, 0, speed, range, 1.5f);
    c.addMp(-kKoboldBombMp);
}

}  // namespace

std::int16_t& koboldLoaded(LCharacter& c) {
    return c.typeWork.airCounters[2];
}

void kobold_startAirAttack166(LCharacter& c) {
    beginAction(c, true);
    c.actionNumber = 166;
    c.animId = 4010;
    c.velocity.z = 0;
    c.velocity.y *= 0.8f;
}

void kobold_updateSlingAim96(LCharacter& c) {
    if (!koboldUpdateBegin(c)) return;
    if (reachedAnimFrame(c, 1)) playSound(kSeSlingshotTension);
    if (!animationFinished(c)) return;
    start(c, held(c, KEY_B) ? startAction99Anim2011 : startAction101Anim2012);
}

void kobold_updateSlingHold99(LCharacter& c) {
    if (!koboldUpdateBegin(c)) return;
    if (!held(c, KEY_B)) start(c, startAction101Anim2012);
}

// One pellet per loaded shot on the odd action frames 1 to 11; the volley leaves one loaded.
void kobold_updateSlingShot101(LCharacter& c) {
    if (!koboldUpdateBegin(c)) return;
    const LVec3& p = c.position;
    if (atActionFrame(c, 1)) {
        ObjectHandle flash = 0;
        spawnScalingZoomEffect(&flash, aheadOf(c, 0.5f), 1, c.handle, 0.1f, {}, {}, {1, 3, 1},
                               {2, 6, 1}, 0, 2, kTexMuzzleFlash, 6, kEffectWhite);
    }
    std::int16_t& loaded = koboldLoaded(c);
    for (int frame : kPelletFrames) {
        if (!atActionFrame(c, frame) || loaded < 1) continue;
        ObjectHandle pellet = 0;
        spawnMudandouShot(&pellet, 30, p.x + aheadOf(c, 0.7f), c.handle, c.lockOnTarget, p.y + 1,
                          p.z, aheadOf(c, 0.5f), 0, 0, 3, 1.5f);
        --loaded;
    }
    if (c.actionFrame <= kVolleyLastFrame) return;
    start(c, startAction104Anim2020);
    loaded = 1;
}

void kobold_updateReload156(LCharacter& c) {
    if (!koboldUpdateBegin(c)) return;
    std::int16_t& loaded = koboldLoaded(c);
    if (reachedAnimFrame(c, kReloadFrame) && loaded < kKoboldMostLoaded) {
        spark(c, 0.2f, 0.8f, 6);
        ++loaded;
    }
    koboldIdleAtEnd(c);
}

void kobold_updateRollingBomb142(LCharacter& c) {
    if (!koboldUpdateBegin(c)) return;
    rollBomb(c, 0.7f, 1, 0.06f, 10);
    koboldIdleAtEnd(c);
}

void kobold_updateLowBomb137(LCharacter& c) {
    if (!koboldUpdateBegin(c)) return;
    rollBomb(c, 1, 0.2f, 0.03f, 5);
    koboldIdleAtEnd(c);
}

void kobold_updateLobbedBomb132(LCharacter& c) {
    if (!koboldUpdateBegin(c)) return;
    if (reachedAnimFrame(c, kBombFrame) && c.mp >= kKoboldBombMp) {
        playSound(kSeThrowBomb);
        ObjectHandle bomb = 0;
        spawnRapKobombShot(&bomb, aheadOf(c, 0.7f), c.handle, c.lockOnTarget, 1.5f, 0,
                           aheadOf(c, 3), 0, 0, 1.5f);
        c.addMp(-kKoboldBombMp);
    }
    koboldIdleAtEnd(c);
}

// The big bomb goes under the target on the first action frame, for 200 MP; the per-action word
// tells the next action whether it did.
void kobold_updateBuryBomb186(LCharacter& c) {
    if (!koboldUpdateBegin(c)) return;
    if (atActionFrame(c, 1)) {
        c.work.word = kNoBombBuried;
        if (c.mp >= kKoboldBigBombMp) {
            ObjectHandle bomb = 0;
            spawnKoboldBigBombShot(&bomb, aheadOf(c, 3), c.handle, c.lockOnTarget, 0.02f, 2);
            c.addMp(-kKoboldBigBombMp);
            c.work.word = kBombBuried;
        }
    }
    if (animationFinished(c)) start(c, startAction187Anim3420);
}

// With a bomb buried the kobold sets it (a spark on action frame 70) and steps back from action
// frame 100; without one it only plays its animation.
void kobold_updateBuryBomb187(LCharacter& c) {
    if (!koboldUpdateBegin(c)) return;
    if (c.work.word != kBombBuried) {
        if (animationFinished(c)) start(c, startAction188Anim3430);
        return;
    }
    if (atActionFrame(c, kSetBombFrame)) {
        playSound(kSeSetBomb);
        spark(c, 0.26f, 1.55f, 10);
    }
    if (c.actionFrame >= kBuriedEndFrame) start(c, startAction188Anim3430);
}
