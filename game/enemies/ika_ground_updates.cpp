// The squid boss's ground specials: the single kunai (142), the triple throw (147), the fan
// renewal (156), the ink spray (186 to 188) and the stamp (191); and the shots they fire.
#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/ika_fan.h"
#include "game/enemies/ika_local.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/shot_spawners.h"

namespace {

// Controllers 0 to 4 are the player's. Both damage functions below split on this one bound, so
// moving it shifts kunai and ink damage together.
constexpr int kControllerFirstComputer = 5;
constexpr int kSeThrowDaggerTri = 110;
constexpr int kSeSpitOut = 82;
constexpr std::uint16_t kTexStampRing = 33;
constexpr float kIkaShakeAmplitude = 0.2f;
constexpr float kIkaShakeDecay = 0.0033333f;

// Where the fan's kunai leave from: (ahead, height) by slot.
struct LFanThrow {
    float ahead, height;
};
// Indexed by marker slot, so the order matters. Slots 0 to 3 step outward and down from (0.2, 2.0)
// to (0.8, 0.5); slots 4 to 7 repeat the same heights 0.1 nearer the boss, which keeps two kunai
// of equal height from starting at one point.
constexpr std::array<LFanThrow, kIkaMarkerSlots> kFanThrows = {{
    {0.2f, 2.0f},
    {0.4f, 1.5f},
    {0.6f, 1.0f},
    {0.8f, 0.5f},
    {0.1f, 2.0f},
    {0.3f, 1.5f},
    {0.5f, 1.0f},
    {0.7f, 0.5f},
}};
static_assert(kFanThrows.size() == kIkaMarkerSlots);

// The direction's y is fixed at 0, so only dx and dz aim a kunai. The shot's handle is a local
// that is dropped on return, so callers can't steer or cancel the shot afterwards.
void kunai(const LCharacter& c, std::int16_t damage, LVec3 from, float dx, float dz, float speed,
           float size) {
    ObjectHandle shot = 0;
    spawnKunaiShot(&shot, damage, from.x, c.handle, 0, from.y, from.z, dx, 0, dz, speed, 10.0f,
                   size);
}

// The ink charge flag of 186 and 212: the per-action word's low half.
bool charged(const LCharacter& c) {
    // Only the low 16 bits count; a value that sits wholly in the upper half reads as uncharged.
    return (c.work.word & 0xffff) != 0;
}

// At the charge key: with the price at hand, the flag, the price and the sound.
void chargeInk(LCharacter& c) {
    // Exactly the price is enough. With less, the flag is left as it was, so an action that began
    // with the word at zero plays through without ink.
    if (c.mp < kIkaInkCost) return;
    c.work.word = 1;
    c.addMp(-kIkaInkCost);
    playSound(kSeSpitOut);
}

// On every odd key above the charge key while charged.
bool inkKey(const LCharacter& c, int chargeKey) {
    // With charge key 40 the shots can fall on 41, 43, 45 and so on; 40 itself is shut out by the
    // strict comparison, so the price is taken before the first shot.
    const int f = c.frameInfo.frameIndex;
    return charged(c) && f > chargeKey && f % 2 == 1 && atAnimFrame(c, f);
}

}  // namespace

std::int16_t ikaKunaiDamage(const LCharacter& c) {
    return c.controller < kControllerFirstComputer ? 10 : 20;
}

// This is the damage of one ink shot. A charged spray fires a shot per odd key, so its total also
// grows with the number of keys after the charge.
std::int16_t ikaInkDamage(const LCharacter& c) {
    return c.controller < kControllerFirstComputer ? 5 : 10;
}

// Mirrors d for a boss facing left: 0.7 becomes -0.7. It serves for start points and for the x
// part of shot directions, and both must go through it or a shot would leave on one side and fly
// to the other.
float ikaAhead(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

// Each live marker is finished and replaced by a kunai from its own slot's place; empty slots are
// skipped without shifting the rest. With only slots 0 and 5 live, two kunai leave, from (0.2,
// 2.0) and (0.3, 1.5). An empty fan fires nothing.
void ikaFireFanKunai(LCharacter& c, std::int16_t damage) {
    for (int i = 0; i < kIkaMarkerSlots; ++i) {
        LEffect* m = ikaMarker(c, i);
        if (!m) continue;
        ikaFinishMarker(*m);
        const LFanThrow& t = kFanThrows[std::size_t(i)];
        kunai(c, damage,
              {c.position.x + ikaAhead(c, t.ahead), c.position.y + t.height, c.position.z},
              ikaAhead(c, 3.0f), 0, 3.0f, 1.0f);
    }
}

// Spends no marker itself; a caller that wants the throw to cost one has to take it, as
// ikaUpdate142 does a frame earlier.
void ikaFireKunai(LCharacter& c, std::int16_t damage) {
    kunai(c, damage, {c.position.x + ikaAhead(c, 0.7f), c.position.y + 1.5f, c.position.z},
          ikaAhead(c, 1.0f), 0, 1.0f, 1.5f);
}

// Doesn't look at the charge, so callers must gate it with inkKey. The height is added to the
// boss's y: 1.5 from action 186, 2.0 from 212.
void ikaFireInk(LCharacter& c, float height, std::int16_t damage) {
    ObjectHandle shot = 0;
    spawnIkaSumiShot(&shot, damage, c.position.x + ikaAhead(c, 0.8f), c.handle, 0,
                     c.position.y + height, c.position.z, ikaAhead(c, 0.2f), 0, 0, 0.2f, 3.0f,
                     4.0f);
}

void ikaUpdate142(LCharacter& c, std::int16_t damage) {
    if (!groundUpdateBegin(c)) return;
    // The result is ignored on purpose of the flow: the kunai of frame 17 is thrown even when no
    // marker was live, unlike the throws of 147.
    if (reachedAnimFrame(c, 16)) ikaTakeTopMarker(c);
    if (reachedAnimFrame(c, 17)) ikaFireKunai(c, damage);
    groundUpdateEnd(c, nullptr);
}

void ika_updateAction142(LCharacter& c) {
    ikaUpdate142(c, ikaKunaiDamage(c));
}

// Three throws, each only when a marker was there to spend.
void ika_updateAction147(LCharacter& c) {
    // Read before groundUpdateBegin, so all throws of this run leave from the position held on
    // entry.
    const LVec3 from{c.position.x + ikaAhead(c, 0.7f), c.position.y + 1.5f, c.position.z};
    if (!groundUpdateBegin(c)) return;
    const float dx = ikaAhead(c, 3.0f);
    // The frame test has to stay on the left of &&: ikaTakeTopMarker spends a marker whenever it
    // is called, so the other order would drain the fan on every run. With two live markers,
    // frames 21 and 22 throw and 23 does nothing. The sound belongs to this first throw alone.
    if (reachedAnimFrame(c, 21) && ikaTakeTopMarker(c)) {
        kunai(c, kIkaThrowDamage, from, dx, -5.0f, 3.0f, 3.0f);
        playSound(kSeThrowDaggerTri);
    }
    if (reachedAnimFrame(c, 22) && ikaTakeTopMarker(c))
        kunai(c, kIkaThrowDamage, from, dx, 5.0f, 3.0f, 3.0f);
    if (reachedAnimFrame(c, 23) && ikaTakeTopMarker(c))
        kunai(c, kIkaThrowDamage, from, dx, 0, 3.0f, 1.5f);
    groundUpdateEnd(c, nullptr);
}

void ika_updateAction156(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // With the skill active the action only plays its animation. Otherwise the old fan ends at
    // frame 10 and the new one appears at 15, leaving a gap with no markers to spend.
    if (c.skillActive == kSkillOff) {
        if (reachedAnimFrame(c, 10)) ikaFinishAllMarkers(c);
        if (reachedAnimFrame(c, 15)) ikaSpawnMarkers(c, kIkaMarkerSlots);
    }
    groundUpdateEnd(c, nullptr);
}

void ikaUpdate186(LCharacter& c, std::int16_t damage) {
    // Tested before the ground update begins, so a boss that lost its footing neither charges nor
    // fires in that run.
    if (!onGround(c)) return setFallAction(c);
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, 40)) chargeInk(c);
    if (inkKey(c, 40)) ikaFireInk(c, 1.5f, damage);
    groundUpdateEnd(c, &startAction187Anim3420);
}

void ika_updateAction186(LCharacter& c) {
    ikaUpdate186(c, ikaInkDamage(c));
}

void ika_updateAction187(LCharacter& c) {
    standardGroundUpdate(c, &startAction188Anim3430);
}

void ika_updateAction191(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, 15)) playSound(kSeStrikeBlow);
    if (reachedAnimFrame(c, 17)) {
        ObjectHandle ring = 0;
        spawnSpinningZoomEffect(&ring, 4, c.position.x + ikaAhead(c, 1.0f), c.position.y, 0,
                                c.position.z, {}, {}, {5, 5, 5}, {25, 25, 25}, {4.712389f, 0, 0},
                                {}, 2, kTexStampRing, 20, {1, 1, 1, 1});
        stageWorld().view().raiseCameraShake(kIkaShakeAmplitude, kIkaShakeDecay);
    }
    groundUpdateEnd(c, nullptr);
}

// A special move input ends the run before any charge or shot. Landing is tested after the ink, so
// a shot due on the landing run still leaves; it is also tested before the animation's end, so
// landing goes to idle and not to 213. Ink already paid for is not given back.
void ikaUpdate212(LCharacter& c, std::int16_t damage) {
    if (checkSpecialMoveInput(c)) return;
    if (reachedAnimFrame(c, 20)) chargeInk(c);
    if (inkKey(c, 20)) ikaFireInk(c, 2.0f, damage);
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, startAction213Anim4420);
}

void ika_updateAction212(LCharacter& c) {
    ikaUpdate212(c, ikaInkDamage(c));
}
