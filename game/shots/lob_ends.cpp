/*
 * Ends a lobbed shot by spawning what it leaves behind. A bomb picks its splash or blast by the
 * attribute in its spare value, while the kobold's bomb, the poison lob and the rock each have one
 * fixed ending. Each callback spawns from the shot's last position and then marks the shot
 * finished.
 */
#include "game/shots/lob_ends.h"

#include "game/objects/display_node.h"
#include "game/objects/game_random.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/shot_ground.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr int kSeBlowLarge = 33;
constexpr std::uint16_t kAttributeBlue = 4, kAttributePoison = 7;
constexpr std::int16_t kBlastDamage = 50;
constexpr float kBlastRadius = 1.0f;
constexpr float kStandingTopSpeed = 1.0f / 600, kStandingRange = 0.1f;
constexpr float kLobBlastLift = 1.5f;  // the blast stands at this times the shot's height
constexpr std::uint16_t kTexFirstStoneFragment = 36, kStoneFragmentKinds = 3;
constexpr std::uint16_t kFragmentLife = 20;
constexpr std::uint32_t kFragmentBlend = 8;

void lobSplash(const LShot& s, float vx) {
    const LVec3& p = s.position;
    spawnSplashEffect(p.x, p.y, p.z, vx, 0.05f, 0, 2, kPoisonGreen);
    spawnSplash2Effect(p.x, p.y, p.z, vx, 0.02f, 0, 3, kPoisonGreen);
}

// The damage is the fixed 50, so the shot's own damage, which its thrower may have scaled, does
// not reach this blast. The lift multiplies y before the ground lookup: a bomb resting at 0.3 asks
// for 0.45.
void redBlast(const LShot& s) {
    const LVec3& p = s.position;
    spawnExplosionShot(nullptr, kBlastDamage, p.x, s.owner, s.owner,
                       shotGroundHeight(p.y * kLobBlastLift, p.x, p.z), p.z, 0, 0, 0,
                       kStandingTopSpeed, kStandingRange, kBlastRadius, true);
}

}  // namespace

void bombShotExplode(LShot& s) {
    const LVec3& p = s.position;
    switch (bombAttribute(s)) {
        case kAttributePoison:
            lobSplash(s, 0);
            break;
        case kAttributeBlue:
            // Unlike the red blast this carries the shot's own damage, and its last argument grows
            // with the bomb, since scale.x is half the thrown size.
            spawnBlueExplosionShot(nullptr, s.damage, p.x, s.owner, 0, p.y, p.z, 0, 0, 0,
                                   kStandingTopSpeed, kStandingRange, s.scale.x);
            break;
        default:
            redBlast(s);
            break;
    }
    s.state = kShotFinished;
}

void kobombShotExplode(LShot& s) {
    redBlast(s);
    s.state = kShotFinished;
}

void poisonShotSplash(LShot& s) {
    lobSplash(s, s.velocity.x);
    s.state = kShotFinished;
}

// Fragments 0 and 1 leap high, 2 and 3 low; the even ones fly left, the odd ones right.
void rockShotShatter(LShot& s) {
    objectPresentation().playSoundEffect(kSeBlowLarge);
    const LVec3& p = s.position;
    for (int i = 0; i < 4; ++i) {
        const auto texture = std::uint16_t(kTexFirstStoneFragment + randomInt(kStoneFragmentKinds));
        // The random part is added before the sign, so a fragment keeps its side: 0.01 to 0.03 a
        // step, negative for even i.
        const float h = (0.01f + 0.02f * randomClosed()) * (i % 2 == 0 ? -1.0f : 1.0f);
        const float v = (i < 2 ? 0.1f : 0.01f) + 0.02f * randomClosed();
        const float sx = 1 + 0.5f * randomClosed();
        const float sy = 1 + 0.5f * randomClosed();
        spawnZoomEffect(nullptr, 0, p.x, p.y, 0, p.z, {h, v, 0}, {0, -0.01f, 0}, sx, sy, 0,
                        kFragmentBlend, texture, kFragmentLife, {1, 1, 1, 1});
    }
    s.state = kShotFinished;
}
