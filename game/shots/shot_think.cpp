#include "game/shots/shot_think.h"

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

void countFrame(LShot& s) {
    if (s.hitStop > 0) return;
    if (++s.framesAlive >= kShotFramesAliveLimit) s.framesAlive = kShotFramesAliveWrap;
}

}  // namespace

void shotThink(LObject& object) {
    if (!object.isKindOf(ObjectKind::Shot)) return;
    auto& s = static_cast<LShot&>(object);
    if (!advanceState(s)) return;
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
