#include "game/shots/shot_think.h"

#include <cmath>

#include "game/objects/display_node.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "game/objects/shadow.h"

namespace {

// The first think: the animation speed hit-stop returns to, the team hit tests use, the shadow.
void startShot(LShot& s) {
    s.savedAnimSpeed = s.animSpeed;
    s.team = s.currentTeam;
    if (s.shadow.rate != 0) {
        if (!s.shadowNode) s.shadowNode = objectPresentation().createShadowNode();
        if (s.shadowNode) setupShadowNode(*s.shadowNode, s.shadow, s.hitRadius);
    }
    s.state = kShotRunning;
}

// False when the shot stops here (ended, or killed).
bool advanceState(LShot& s) {
    switch (s.state) {
        case kShotNew:
            startShot(s);
            return true;
        case kShotRunning:
            return true;
        case kShotEndRequested:
            s.state = kShotFinished;
            return false;
        default:
            killObject(&s);
            return false;
    }
}

bool finite(const LVec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether every place, motion and size the kinds keep is a finite number. One that is not can
// come only from a spawner's argument or an owner's, and nothing a kind does with it ever ends
// the shot (a range that is no number never runs out, a box at no place is never met).
bool finiteShot(const LShot& s) {
    bool ok = finite(s.position) && finite(s.velocity) && finite(s.knockBackDir) &&
              finite(s.homingPoint) && finite(s.scale);
    for (float v : {s.topSpeed, s.range, s.speed, s.sideSpeed, s.orbitAngle, s.orbitRadius,
                    s.hitRadius, s.spare[0], s.spare[1], s.spare[2]})
        ok = ok && std::isfinite(v);
    return ok;
}

void countFrame(LShot& s) {
    if (s.hitStop > 0) return;
    if (++s.framesAlive >= kShotFramesAliveLimit) s.framesAlive = kShotFramesAliveWrap;
}

}  // namespace

void shotThink(LObject& object) {
    if (!object.isKindOf(ObjectKind::Shot)) return;
    auto& s = static_cast<LShot&>(object);
    if (!advanceState(s)) return;
    if (!finiteShot(s)) {
        s.state = kShotFinished;  // silently: it leaves nothing, at no place
        return;
    }
    s.endedThisStep = false;
    s.animSpeed = s.savedAnimSpeed;
    if (s.hitStop > 0) {
        s.hitStop -= 1;
        s.animSpeed = 0;
        stepHitShake(s);
    } else {
        s.hitCheck(s);
        if (s.state == kShotFinished) return;
        s.update(s);
        s.hitShake = s.hitShakeStep = 0;
    }
    s.drawOffsetX1 = s.hitShake;
    s.records[0].redSum = s.records[0].realSum = 0;
    countFrame(s);
}

void endShot(LShot& s) {
    if (s.endedThisStep) return;
    s.endedThisStep = true;
    s.end(s);
}

void shotEndOnHit(LShot& s) {
    LReceivedHit& r = s.records[0];
    const bool met = (r.contactBits & (kContactClash | kContactMetGuard)) != 0;
    r.contactBits &= std::uint8_t(~(kContactClash | kContactMetGuard));
    if (met || r.hitTarget != 0) endShot(s);
}

void shotIgnoreHits(LShot& s) {
    s.records[0].contactBits &= std::uint8_t(~(kContactClash | kContactMetGuard | kContactHit));
}
