// The fighting demon lord's spells. Each pays its MP once, when its frame is first reached, and
// plays its animation without effect when MP is short; the armoured ones keep the super armour on
// every step. The summon makes an option ring while fewer than four live.
#include <array>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/ai_control.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/actions/summon_state.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/maou.h"
#include "game/enemies/maou2_local.h"
#include "game/enemies/optionring.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/objects/shared_animation.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"
#include "game/shots/guide_beam_shots.h"
#include "game/shots/magic_circle_shots.h"
#include "game/shots/owner_bound_shots.h"
#include "game/shots/standing_shots.h"

namespace {

constexpr std::uint32_t kStreamCircleColour = 0xDC143CFFu;
constexpr LColour kLockOnGlow{1, 0.25f, 1, 1};
constexpr int kLockOnBurstFrame = 52;
constexpr int kStreamHoldFrames = 149;  // the stream circle's hold ends after this action frame
constexpr int kFanFlares = 7;

// True (and the price paid) when the caster has the MP.
bool maou2PayMp(LCharacter& c, int price) {
    if (c.mp < price) return false;
    c.addMp(-price);
    return true;
}

// The ground update around a spell: Work runs between the input windows and the end, which
// starts Next (null: idle).
template <void (*Work)(LCharacter&), const LStart* Next, bool Armoured>
void maou2SpellUpdate(LCharacter& c) {
    if (Armoured) addSuperArmour(c);
    if (!groundUpdateBegin(c)) return;
    Work(c);
    groundUpdateEnd(c, Next);
}

void tentacles(LCharacter& c) {
    if (!reachedAnimFrame(c, 1) || !maou2PayMp(c, kMaouTentacleMp)) return;
    const float x = c.position.x + maou2Ahead(c, 2.5f);
    for (std::uint8_t side : {0, 1})
        spawnFeelerShot(nullptr, side, x, c.handle, c.lockOnTarget, 0, c.position.z);
}

void maou2FlareVolley(LCharacter& c) {
    if (!reachedAnimFrame(c, 1) || !maou2PayMp(c, kMaouVolleyMp)) return;
    const LVec3& p = c.position;
    for (int i = 0; i < 10; ++i)
        spawnStreakFlareShot(nullptr, 8, p.x + maou2Ahead(c, 8), c.handle, c.lockOnTarget,
                             p.y + 0.8f, p.z, p.x + maou2Ahead(c, 1), p.y + 2.0f, p.z,
                             maou2Ahead(c, -1), randomSpread(2.0f), 0, 0.1f + 0.03f * float(i),
                             10.0f, 0.5f);
}

void summonRing(LCharacter& c) {
    if (!onGround(c) || !atActionFrame(c, 1)) return;
    if (c.hp <= 0 || summonCount(c) >= kMaouRingCap) return;
    const LVec3& p = c.position;
    const ObjectHandle h =
        createCharacterById(kOptionringTypeId, c.colourSet, kAiGuardPoint, c.currentTeam,
                            c.animFlags, p.x, p.y, p.z, c.facingLeft(), c.level / 10);
    LCharacter* ring = asCharacter(lookupObject(h));
    if (!ring) return;
    // Without the application's resources (tools, tests) the ring keeps what its set-up bound.
    if (animationResources())
        setCharacterAnimation(*ring, ring->playerSlot, ring->typeId, ring->colourSet);
    ring->owner = c.handle;
    raiseSummonCount(c);
    setAiGuardPoint(*ring, p.x, 0, p.z);
}

void maou2Orb(LCharacter& c) {
    if (atActionFrame(c, 1))
        spawnGenkidamaEffect(maou2Ahead(c, 1.5f), 2.0f, 0.1f, c.handle, 6.0f, 62, kEffectWhite);
}

void maou2Beam(LCharacter& c) {
    if (!reachedAnimFrame(c, 1) || !maou2PayMp(c, kMaouBeamMp)) return;
    spawnGuideBeamShot(nullptr, 8, maou2Ahead(c, 1.5f), c.handle, 0, 2.0f, 0, 0,
                       maou2Ahead(c, 15.0f), maou2Ahead(c, 1.0f), 2.0f);
}

// Up to three towers, eight action frames apart, each paid on its own.
void towers(LCharacter& c) {
    const int multiple = c.actionFrame / 8 * 8;
    if (multiple < 8 || !atActionFrame(c, multiple)) return;
    if (c.work.word >= kMaouTowerCount || !maou2PayMp(c, kMaouTowerMp)) return;
    const float ahead = 2.0f + 2.5f * float(c.work.word);
    spawnStoneTowerShot(nullptr, 50, c.position.x + maou2Ahead(c, ahead), c.handle, 0, c.position.y,
                        c.position.z + 0.1f, 5.0f);
    ++c.work.word;
}

void aura(LCharacter& c) {
    if (!reachedAnimFrame(c, 1) || !maou2PayMp(c, kMaouAuraMp)) return;
    spawnHealAuraShot(nullptr, 5, 0, c.handle, 0, 1.5f, 0.01f, 20.0f, 360);
}

void magentaCircle(LCharacter& c) {
    if (!atActionFrame(c, 1) || !maou2PayMp(c, kMaouMagentaMp)) return;
    spawnMagentaMagicCircleShot(nullptr, c.position.x, c.handle, c.lockOnTarget, c.position.y,
                                c.position.z, 15.0f);
}

// The stream circle belongs to nobody: it hurts everyone with (Mind + 3) x 10 / 8.
void streamCircle(LCharacter& c) {
    const float x = wordFloat(c.work.word);
    c.position.x = x;
    if (!atActionFrame(c, 1) || !maou2PayMp(c, kMaouStreamCircleMp)) return;
    const std::int16_t damage = std::int16_t((c.stats[kStatMind] + 3) * 10 / 8);
    spawnStreamMagicCircleShot(nullptr, c.facingLeft() ? 1 : 0, x + maou2Ahead(c, 2.0f), 0, 0,
                               c.position.y + 1.5f, c.position.z, damage, kStreamCircleColour);
}

// Seven pale flares on a half circle from 0 to 180 degrees, the same whichever way it faces.
void flareFan(LCharacter& c) {
    if (!atActionFrame(c, 1) || !maou2PayMp(c, kMaouFanMp)) return;
    const LVec3& p = c.position;
    for (int i = 0; i < kFanFlares; ++i) {
        const float a = float(i) * kPi / 6;
        const float cx = cosFloat(a), sy = sinFloat(a);
        spawnPaleFlareShot(nullptr, p.x + cx, c.handle, c.lockOnTarget, p.y + sy + 1.5f, p.z, cx,
                           sy, 0, 0.05f + 0.05f * gameRandom().nextFloatClosed(), 15.0f, 5.0f);
    }
}

struct LockOnRing {
    std::uint16_t texture;
    float endScale, spin;
};

void lockOnBurst(LCharacter& c) {
    constexpr std::array<LockOnRing, 5> kRings = {{{33, 60, 0},
                                                   {3, 60, kPi / 20},
                                                   {4, 60, -kPi / 20},
                                                   {5, 20, kPi / 20},
                                                   {6, 20, -kPi / 20}}};
    const LVec3& p = c.position;
    for (const LockOnRing& r : kRings)
        spawnSpinningZoomEffect(nullptr, 4, p.x, p.y + c.scale.y, 0, p.z + 0.01f, {}, {}, {5, 5, 5},
                                {r.endScale, r.endScale, r.endScale}, {}, {0, 0, r.spin}, 2,
                                r.texture, 15, kLockOnGlow);
}

}  // namespace

void maou2_updateAction125(LCharacter& c) {
    maou2SpellUpdate<tentacles, &startAction126Anim2230, true>(c);
}

void maou2_updateAction128(LCharacter& c) {
    maou2SpellUpdate<towers, &startAction129Anim2230, false>(c);
}

void maou2_updateAction133(LCharacter& c) {
    maou2SpellUpdate<maou2FlareVolley, &startAction134Anim2330, true>(c);
}

void maou2_updateAction138(LCharacter& c) {
    maou2SpellUpdate<summonRing, &startAction139Anim2430, true>(c);
}

void maou2_updateAction147(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    maou2Orb(c);
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) startAction148Anim2520ClearWords(c);
}

void maou2_updateAction148(LCharacter& c) {
    maou2SpellUpdate<maou2Beam, &startAction149Anim2530, false>(c);
}

void maou2_updateAction151(LCharacter& c) {
    maou2SpellUpdate<aura, &startAction152Anim2530, true>(c);
}

void maou2_updateAction154(LCharacter& c) {
    maou2SpellUpdate<magentaCircle, &startAction155Anim2530, true>(c);
}

void maou2_updateAction199(LCharacter& c) {
    addSuperArmour(c);
    if (!groundUpdateBegin(c)) return;
    streamCircle(c);
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) startAction200Anim2520ClearWords(c);
}

// The hold after the stream circle: 150 action frames, whatever the animation.
void maou2_updateAction200(LCharacter& c) {
    addSuperArmour(c);
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (c.actionFrame > kStreamHoldFrames) start(c, startAction201Anim2530);
}

void maou2_updateAction205(LCharacter& c) {
    maou2SpellUpdate<flareFan, &startAction206Anim2530, true>(c);
}

// The lock-on (common action 41) is armoured and bursts in five rings on its frame 52; the
// common update then runs as for everyone.
void maou2_updateLockOn(LCharacter& c) {
    addSuperArmour(c);
    if (atActionFrame(c, kLockOnBurstFrame)) lockOnBurst(c);
    commonActionHandler(c);
}
