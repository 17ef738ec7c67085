// The zozoko's flare streams, all cast under super armour: S1 (191 into 192, 100 MP) and S2
// (199 into 200, 200 MP) on the ground, S3 (217 into 218, 100 MP) and S4 (228 into 229, 200 MP)
// in the air. Each stream action lasts as many action frames as its stream sends flares (30 or
// 60) and casts on the update that first reaches action frame 1, so it pays once whatever the
// time rate. Landing out of an air stream or its recovery (219, 230) sets the stream-stop flag,
// which ends the stream with the air action.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/zozoko_local.h"
#include "game/fighters/zozoko_starts.h"
#include "game/shots/flare_shots.h"

namespace {

constexpr std::int16_t kZozokoStreamDamage = 5;
constexpr std::uint32_t kStreamColour = 0xFF4040FF;
constexpr float kZozokoStreamSize = 0.75f, kAirSink = 0.01f;
constexpr int kStreamCastFrame = 1;  // action frame

struct Stream {
    std::int16_t cost;
    float forward, rise;  // offset from the zozoko (depth 0.01)
    float dirForward;     // direction (dirForward along the facing, dirY, 0)
    float dirY, range;
    std::int16_t count;  // flares, one a step; the action lasts as many action frames
};
constexpr Stream kS1{100, 2.0f, 0.8f, 1, 0, 5.0f, 30};
constexpr Stream kS2{200, 2.0f, 0.8f, 1, 0, 10.0f, 60};
constexpr Stream kS3{100, 1.1f, 0.1f, 2, -1, 5.0f, 30};
constexpr Stream kS4{200, 1.1f, 0.1f, 4, -1, 10.0f, 60};

void castStream(LCharacter& c, const Stream& s) {
    if (!atActionFrame(c, kStreamCastFrame) || c.mp < s.cost) return;
    spawnFlareStreamEmitter(nullptr, kZozokoStreamDamage, zozokoForward(c, s.forward), c.handle,
                            c.lockOnTarget, s.rise, 0.01f, zozokoForward(c, s.dirForward), s.dirY,
                            0, s.range, kZozokoStreamSize, s.count, kStreamColour);
    c.addMp(-s.cost);
}

void armour(LCharacter& c) {
    c.statusGuards |= kGuardSuperArmour;
}

// A ground stream: armoured; probe, windows, the fall; the cast; the end by action frame.
void groundStream(LCharacter& c, const Stream& s, const LStart& next) {
    armour(c);
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    castStream(c, s);
    if (c.actionFrame >= s.count) start(c, next);
}

// Landing out of an air stream stops every stream the zozoko owns; true when it landed.
bool landStoppingStreams(LCharacter& c) {
    if (!onGround(c)) return false;
    c.moveFlags |= kMoveStreamStop;
    setIdleAction(c);
    return true;
}

// An air stream: armoured; windows; the landing, else a slow sink; the cast; the end.
void airStream(LCharacter& c, const Stream& s, const LStart& next) {
    armour(c);
    if (checkSpecialMoveInput(c) || landStoppingStreams(c)) return;
    c.position.y -= kAirSink;
    castStream(c, s);
    if (c.actionFrame >= s.count) start(c, next);
}

// An air lead-in: armoured; windows; landing idles; the end starts the stream.
void airLeadIn(LCharacter& c, const LStart& next) {
    armour(c);
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, next);
}

}  // namespace

void zozoko_updateAction192(LCharacter& c) {
    groundStream(c, kS1, startAction193Anim3530);
}

void zozoko_updateAction199(LCharacter& c) {
    armour(c);
    if (groundUpdateBegin(c)) groundUpdateEnd(c, &startAction200Anim3620);
}

void zozoko_updateAction200(LCharacter& c) {
    groundStream(c, kS2, startAction201Anim3630);
}

void zozoko_updateAction217(LCharacter& c) {
    airLeadIn(c, startAction218Anim4520);
}

void zozoko_updateAction218(LCharacter& c) {
    airStream(c, kS3, startAction219Anim4530);
}

void zozoko_updateAirStreamEnd(LCharacter& c) {
    if (checkSpecialMoveInput(c) || landStoppingStreams(c)) return;
    if (animationFinished(c)) setFallAction(c);
}

void zozoko_updateAction228(LCharacter& c) {
    airLeadIn(c, startAction229Anim4720);
}

void zozoko_updateAction229(LCharacter& c) {
    airStream(c, kS4, startAction230Anim4730);
}
