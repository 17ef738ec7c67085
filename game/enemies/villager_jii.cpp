// The old man's voice beam and staff swing. The beam (66) reaches out on its first frame and
// lasts while B is held and the beam has not ended; a computer old man holds B while its
// special-move timer runs. The swing (68) shows a flash and a ring in front of him at frame 19,
// larger for the rare heavy swing (2220).
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/villager_local.h"
#include "game/enemies/villagers.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/owner_bound_shots.h"

#include "engine/core/util/random.h"

namespace {

constexpr std::uint16_t kTexNozzleFlash = 27, kTexStreakedShockRing = 33;
constexpr float kBeamAhead = 0.7f, kBeamRise = 1.3f, kBeamGrowth = 0.02f, kJiiBeamReach = 5.0f,
                kBeamSize = 2.0f;
constexpr int kSwingFlashFrame = 19;
constexpr float kRingTurn = 7.5398226f;

// What differs between the light and the heavy swing; swingShow mirrors aheadX by the facing.
struct SwingShow {
    std::uint16_t lifetime;
    float aheadX, riseY;
    LVec3 flashScale;
    float ringEnd;
};
constexpr SwingShow kLightSwing{15, 0.7f, 1.35f, {7.5f, 1, 1}, 10};
constexpr SwingShow kHeavySwing{20, 1.0f, 1.3f, {20, 4, 1}, 16};

std::uint8_t jiiBeamState(const LCharacter& c) {
    return std::uint8_t(c.work.word & 0xff);
}

void jiiSetBeamState(LCharacter& c, std::uint8_t s) {
    // Replaces the low byte alone and keeps the upper 24 bits of the word.
    c.work.word = std::int32_t((std::uint32_t(c.work.word) & ~0xffu) | s);
}

void swingShow(LCharacter& c, const SwingShow& s) {
    const float side = c.facingLeft() ? -1.0f : 1.0f;
    // For a light swing at x = 10 this gives 10.7 facing right and 9.3 facing left.
    const float x = c.position.x + side * s.aheadX, y = c.position.y + s.riseY;
    const float z = c.position.z + 0.01f;
    spawnScalingZoomEffect(nullptr, x, y, 0, z, {side * 0.1f, 0, 0}, {}, s.flashScale, {0, 10, 1},
                           -side * kPi / 2, kBlendModeAdd, kTexNozzleFlash, s.lifetime,
                           {0.1f, 0.25f, 1, 1});
    spawnSpinningZoomEffect(nullptr, kDrawModeRing, x, y, 0, z, {}, {}, {2, 2, 2},
                            {s.ringEnd, s.ringEnd, 10}, {0, side * kRingTurn, 0}, {}, kBlendModeAdd,
                            kTexStreakedShockRing, s.lifetime, {1, 1, 1, 1});
}

}  // namespace

void jii_startVoiceBeam(LCharacter& c) {
    // The state must return to 0 here: a kBeamEnded left in the word would keep
    // jii_updateVoiceBeam from spawning a beam and send it straight to 67.
    if (start(c, startAction66Anim2020)) jiiSetBeamState(c, 0);
}

std::uint16_t jiiSwingAnimation(float u) {
    // Heavy when u is below 0.125, one swing in eight for an even spread over 0..1: 0.12 x 8 =
    // 0.96 cuts to 0, while 0.125 x 8 gives 1.
    return int(u * 8) == 0 ? 2220 : 2210;
}

void jii_startSwing(LCharacter& c) {
    // Built at run time because the animation is drawn by chance; both kinds share action 68.
    const LStart swing{68, jiiSwingAnimation(gameRandom().nextFloat()), kStartTurn | kStartStop};
    start(c, swing);
}

void jii_updateAction65(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // Passes the start function, not bare numbers, so that the beam state is reset as well.
    villagerGroundEnd(c, jii_startVoiceBeam);
}

void jii_updateVoiceBeam(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // The state test keeps it to one beam per action, since the state leaves 0 right after the
    // spawn.
    if (jiiBeamState(c) == 0 && reachedAnimFrame(c, 1)) {
        const float side = c.facingLeft() ? -1.0f : 1.0f;
        spawnVoiceBeamShot(nullptr, side * kBeamAhead, c.handle, c.lockOnTarget, kBeamRise,
                           c.position.z, side * kBeamGrowth, kJiiBeamReach, kBeamSize);
        jiiSetBeamState(c, kBeamReaching);
    }
    // Tested before the key, so an old man who has left the ground falls even if B was let go in
    // the same step.
    if (!onGround(c)) return setFallAction(c);
    if (!held(c, KEY_B) || jiiBeamState(c) == kBeamEnded) start(c, startAction67Anim2030);
}

void jii_updateSwing(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // The animation number is the one record of which swing was drawn, so 2220 here has to match
    // jiiSwingAnimation.
    if (reachedAnimFrame(c, kSwingFlashFrame))
        swingShow(c, c.animId == 2220 ? kHeavySwing : kLightSwing);
    groundUpdateEnd(c, nullptr);
}
