/*
 * Works out where a lob starts and how fast it leaves. The start is settled first, because the way
 * to a live target is measured from it. That displacement gives a flight time, which sets the x
 * and z speeds; the upward speed comes from level distance alone.
 */
#include "game/shots/lob_launch.h"

#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character.h"

namespace {

constexpr float kLaunchAngle = 0.87266463f;  // 50 degrees
constexpr float kShortestFlight = 0.0001f;   // steps
constexpr float kMarginFrom = 0.5f;          // units along x before the margin is added

// The flight time (steps) of the arc that covers d from a start at x.
float flightSteps(float startX, const LVec3& d, float s, float c) {
    const float rise = startX + d.x > startX ? d.y : std::fabs(d.y);
    // The outer fabs keeps the root real, as rightward the sum can be negative: (2, -1) and (-2,
    // -1) both give about 41 steps.
    const float t = sqrtFloat(std::fabs(2 * rise / kLobGravity - 2 * d.x * c / (s * kLobGravity)));
    // Keeps lobLaunch from dividing by zero when there is no distance to cover.
    return t < kShortestFlight ? kShortestFlight : t;
}

}  // namespace

LLobLaunch lobLaunch(ObjectHandle owner, ObjectHandle target, const LVec3& offset,
                     const LVec3& displacement, float margin) {
    LLobLaunch launch{offset, {}};
    if (const LCharacter* o = asCharacter(lookupObject(owner)))
        launch.start = {o->position.x + offset.x, o->position.y + offset.y,
                        o->position.z + offset.z};
    LVec3 d = displacement;
    if (const LCharacter* t = asCharacter(lookupObject(target))) {
        d = {t->position.x - launch.start.x, t->position.y - launch.start.y,
             t->position.z - launch.start.z};
        // With margin 1.3, 0.5 becomes 1.8 and -0.5 becomes -1.8, but 0.4 stays.
        if (d.x >= kMarginFrom)
            d.x += margin;
        else if (d.x <= -kMarginFrom)
            d.x -= margin;
    }
    const float s = sinOf(kLaunchAngle), c = cosFloat(kLaunchAngle);
    const float t = flightSteps(launch.start.x, d, s, c);
    launch.velocity = {d.x / t, sqrtFloat(d.x * d.x + d.z * d.z) / s * c * 0.01f, d.z / t};
    return launch;
}
