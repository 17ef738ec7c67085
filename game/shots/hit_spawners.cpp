// The effects of hits: guard marks, blow and slash bursts, impacts and the hit counter.
#include <algorithm>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/effect_think.h"
#include "game/shots/spawner_local.h"

namespace {

// Turns one hit into short-lived pictures and, except for the hit counter, a sound. The burst and
// impact spawners draw a random angle, play their sound and lay out several zoom effects around
// the point from that angle, so repeated hits look different. They pass no handle out and keep
// nothing between calls; spawnHitEffect alone builds its effect by hand and reports its handle.
// Blow and slash share burstLook, while the two impacts share sparks.
constexpr int kSeBlowSmall = 31, kSeSlashSmall = 34, kSeGuard = 37, kSeSwordImpact = 38,
              kSeMetalImpact = 94;
constexpr float kSparkRed = 1, kSparkGreen = 0.5f, kSparkBlue = 0.1f;

struct BurstLook {
    int sound;  // 0 none
    LColour colour;
    std::uint32_t blendMode;
};

// Strength 0-2 by sound offset, colour and blend; any other strength is silent and invisible.
BurstLook burstLook(std::uint8_t strength, int firstSound) {
    switch (strength) {
        case 0:
            return {firstSound, {1, 0.9f, 0.25f, 1}, 2};
        case 1:
            return {firstSound + 1, {0.25f, 1, 0.25f, 1}, 2};
        case 2:
            return {firstSound + 2, {0.2f, 0.2f, 0.2f, 1}, 1};
        default:
            return {0, {0, 0, 0, 0}, 2};
    }
}

void playSound(int id) {
    if (id != 0) objectPresentation().playSoundEffect(id);
}

// count sparks flying out from the point, step radians apart, slowing to a stop in 30 steps.
void sparks(float x, float y, float z, float size, int count, float step, float a) {
    const LColour orange{kSparkRed, kSparkGreen, kSparkBlue, 1};
    for (int i = 0; i < count; ++i) {
        const float k = randomClosed() * 0.2f + 0.1f;
        // The angle advances before its first use, so the first spark leaves at the given angle
        // plus one step. Angle 0 points along +y, and the same angle turns the picture to match
        // its flight.
        a += step;
        const LVec3 v{-k * sinFloat(a) * size, k * cosFloat(a) * size, 0};
        const std::uint16_t texture = int(randomOpen() * 2) == 0 ? kTexParticle1 : kTexParticle2;
        // The acceleration is the velocity divided by -30 and the lifetime is 30, so the speed
        // reaches zero just as the spark expires.
        spawnScalingZoomEffect(nullptr, x, y, 0, z + 0.1f, v, {v.x / -30, v.y / -30, v.z / -30},
                               {5 * size, 5 * size, 5 * size}, {10 * size, 10 * size, 10 * size}, a,
                               2, texture, 30, orange);
    }
}

void countDigit(float x, float y, float z, ObjectHandle owner, float s, int digit) {
    // The digit pictures must follow kTexDigit0 in order from 0 to 9. The drift of -0.1 is used up
    // by 30 steps of 0.0033333334, and the label in spawnHitCountEffect has the same motion, so
    // number and label stay together.
    spawnZoomEffect(nullptr, 0, x, y, owner, z, {-0.1f, 0, 0}, {0.0033333334f, 0, 0}, s, s, 0, 8,
                    std::uint16_t(kTexDigit0 + digit), 30, {1, 1, 1, 1});
}

}  // namespace

void spawnHitEffect(ObjectHandle* out, float x, float y, float z, std::uint8_t mirrored,
                    std::uint16_t damage) {
    ObjectHandle handle = 0;
    LEffect* e = newEffect("hitEffect", handle);
    if (e) {
        e->update = updateEffectNothing;
        dressAnimation(*e, 1);
        e->position = {x, y, z + 0.1f};
        e->rotation.z = randomTilt();
        e->drawMode = 4;
        e->animSpeed = 0.75f;
        e->blendMode = 2;
    }
    // The sound stands outside the null checks, so the guard is heard even when no effect could be
    // made.
    playSound(kSeGuard);
    if (e) {
        // Multiplies the y scale the effect already has, so this must come after dressAnimation,
        // and makes x equal to it. Damage 49 gives a factor of 1.5, damage 50 gives 2.
        const float s = e->scale.y * (damage >= 50 ? 2.0f : 1.5f);
        e->scale.x = e->scale.y = s;
        e->colour = {0.25f, 0.75f, 1, 1};
        if (mirrored) e->animFlags |= kAnimMirrorX;
    }
    storeHandle(out, handle);
}

void spawnBlowHitEffect(float x, float y, float z, float size, std::uint8_t strength) {
    float a = randomClosed() * kTwoPi;
    const BurstLook look = burstLook(strength, kSeBlowSmall);
    playSound(look.sound);
    // Three consecutive flash pictures, one each, turned a third of a circle apart. Each starts a
    // quarter of size out from the point and flies on in the same direction.
    for (std::uint16_t texture = kTexHitFlash1; texture < kTexHitFlash1 + 3; ++texture) {
        a += 2.0943952f;
        const float dx = -sinFloat(a) * size, dy = cosFloat(a) * size;
        spawnScalingZoomEffect(nullptr, x + 0.25f * dx, y + 0.25f * dy, 0, z + 0.1f,
                               {0.2f * dx, 0.2f * dy, 0}, {}, {3 * size, 3 * size, 3 * size},
                               {8 * size, 8 * size, 8 * size}, a, look.blendMode, texture, 15,
                               look.colour);
    }
    // The ring sits 0.01 further along z than the flashes, so the two never share a depth.
    spawnSpinningZoomEffect(nullptr, 4, x, y, 0, z + 0.11f, {}, {}, {5 * size, 5 * size, 5 * size},
                            {15 * size, 15 * size, 15 * size}, {}, {}, look.blendMode,
                            kTexShockRing, 15, look.colour);
}

void spawnSlashHitEffect(float x, float y, float z, float size, std::uint8_t strength) {
    const float a = randomClosed() * kTwoPi;
    const BurstLook look = burstLook(strength, kSeSlashSmall);
    playSound(look.sound);
    struct Slash {
        float angle, reach, width;
    };
    // A long main slash with two half as wide at 45 degrees to either side.
    const Slash slashes[3] = {{a, 2, 2}, {a - 0.7853982f, 1, 1}, {a + 0.7853982f, 1, 1}};
    for (const Slash& s : slashes) {
        // Each slash starts on the far side of the point from where its angle points: with angle
        // 0, size 1 and reach 2 it stands at y - 2. Its x scale then shrinks to 0 while its y
        // scale triples.
        const float px = x + s.reach * size * sinFloat(s.angle);
        const float py = y - s.reach * size * cosFloat(s.angle);
        spawnScalingZoomEffect(nullptr, px, py, 0, z + 0.1f, {}, {},
                               {10 * s.width * size, 5 * s.width * size, 1},
                               {0, 15 * s.width * size, 1}, s.angle, look.blendMode,
                               kTexStraightSlash, 15, look.colour);
    }
}

void spawnSwordImpactEffect(float x, float y, float z, float size) {
    const float a = randomClosed() * kTwoPi;
    playSound(kSeSwordImpact);
    spawnScalingZoomEffect(nullptr, x, y, 0, z + 0.1f, {}, {}, {5 * size, 5 * size, 5 * size},
                           {20 * size, 20 * size, 20 * size}, 0, 2, kTexShockRing, 30,
                           {kSparkRed, kSparkGreen, kSparkBlue, 1});
    // Nine steps of 40 degrees make a full circle; the metal impact does the same with five steps
    // of 72.
    sparks(x, y, z, size, 9, 0.6981317f, a);
}

void spawnMetalImpactEffect(float x, float y, float z, float size) {
    const float a = randomClosed() * kTwoPi;
    playSound(kSeMetalImpact);
    sparks(x, y, z, size, 5, 1.2566371f, a);
}

void spawnHitCountEffect(std::uint16_t count, float x, float y, float z, ObjectHandle owner) {
    float s = 3;
    if (auto* c = asCharacter(lookupObject(owner))) s = c->controller == 5 ? 4.5f : 3.75f;
    // The cap keeps the number within the three digits drawn below: 1234 shows as 999.
    const int n = std::min<int>(count, 999);
    spawnZoomEffect(nullptr, 0, x + 0.1f * s + 1.5f, y - 0.02f * s, owner, z, {-0.1f, 0, 0},
                    {0.0033333334f, 0, 0}, s, s, 0, 8, kTexHitCountLabel, 30, {1, 1, 1, 1});
    // Digits are laid out leftwards from the units, 0.05 * s apart. The tests use the whole
    // number, so 105 keeps its middle zero, 57 draws two digits and 0 draws a single 0.
    countDigit(x + 1.5f, y, z, owner, s, n % 10);
    if (n >= 10) countDigit(x - 0.05f * s + 1.5f, y, z, owner, s, n / 10 % 10);
    if (n >= 100) countDigit(x - 0.1f * s + 1.5f, y, z, owner, s, n / 100 % 10);
}
