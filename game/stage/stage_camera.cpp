/*
 * Turns the characters on the stage into the position and look-at point of the attached game
 * camera. update() picks the path by the preset's mode: the follow path gathers points in
 * framing_, averages and smooths them in frame(), adds the shake and writes the result with
 * apply(), while the target path moves the eye sideways with setPosition(). frame() empties the
 * point list at its end, so points added after it wait for the next update. A real change through
 * setMode() or setTarget() runs an extra update, which in a follow preset can also advance the
 * smoothing and the shake.
 */
#include "game/stage/stage_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/util/float_math.h"
#include "engine/core/util/random.h"
#include "engine/scene/camera_node.h"
#include "game/app/app_tables.h"
#include "game/objects/character.h"
#include "game/objects/state_hasher.h"
#include "game/stage/stage_book.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_state.h"

// setMode() checks the index against one count and mode() uses it on kCameraPresetTable, so the
// two counts must agree.
static_assert(kCameraPresetCount == kStageCameraPresetCount);

namespace {

constexpr float kFollowFieldOfView = 0.30717796f;  // 17.6 degrees
// Sideways distance from the target beyond which frame() ignores a point.
constexpr float kTrackRadius = 10.0f;
constexpr float kMinEyeDepth = 7.0f;

bool onlinePlay(int playType) {
    return (playType >= 6 && playType <= 10) || (playType >= 12 && playType <= 14);
}

bool localCharacterExists() {
    return asCharacter(lookupObject(playerSlotCharacter(stageHost().localPlayerSlot()))) != nullptr;
}

// The limits start inside out, so the first widen() sets all four; coordinates are expected to
// stay within 10000 of the origin.
struct Spread {
    float minX = 10000, maxX = -10000, minY = 10000, maxY = -10000;
    void widen(float x, float y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

RVec3 toR(const LVec3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

LStageCamera::LStageCamera() : random_(generalRandom()) {}

LStageCamera::LStageCamera(RRandom32& shakeRandom) : random_(shakeRandom) {}

LCameraMode LStageCamera::mode() const {
    return LCameraMode(kCameraPresetTable[preset_].kind);
}

// During an online stage a follow preset is kept while the local player's slot has no character,
// so a request such as the wide preset from countStageSpawn() is dropped then. Asking for the
// current preset does nothing, not even a new setup.
void LStageCamera::setMode(int preset) {
    if (preset < 0 || preset >= kStageCameraPresetCount) return;
    if (stageModeRunning() && onlinePlay(stageHost().playType()) && mode() == LCameraMode::Follow &&
        !localCharacterExists())
        return;
    if (preset == preset_) return;
    preset_ = preset;
    if (camera_) stageHost().setupCamera(preset);
    update();
}

void LStageCamera::attach(RCameraNode* camera) {
    camera_ = camera;
    if (camera_) stageHost().setupCamera(preset_);
}

void LStageCamera::setTarget(ObjectHandle target) {
    if (target == target_) return;
    target_ = target;
    update();
}

void LStageCamera::setTargetToLocalPlayer() {
    const LStageHost& host = stageHost();
    setTarget(playerSlotCharacter(host.localPlayerSlot()));
}

void LStageCamera::update() {
    switch (mode()) {
        case LCameraMode::Follow:
            updateFollow();
            break;
        // Just x follows the target; height and depth are handed back as the camera has them.
        case LCameraMode::Target:
            if (const LCharacter* c = asCharacter(lookupObject(target_)); c && camera_)
                setPosition({c->position.x, camera_->position.y, camera_->position.z});
            break;
        case LCameraMode::Off:
            break;
    }
}

// Points are framed when the loop reaches the target, so characters listed after it, and the
// target's own points, count in the next step. If the target is not among the characters, frame()
// is not called and the camera stays where it is.
void LStageCamera::updateFollow() {
    const LStageState* state = stageModeRunning() ? findStageState() : nullptr;
    // Offline, a lost VIP takes the camera from the target to the rules' focus point. The focus is
    // added after frame() so that the next step has a point to average.
    if (state && !onlinePlay(stageHost().playType()) && state->rules.stageState == kStageVipLost) {
        target_ = 0;
        const LVec3 focus = state->rules.focus;
        frame(focus);
        addTrackedPoint(focus);
        return;
    }
    framing_.wide = preset_ == 3;
    const bool retreat = state && state->rules.enemiesRetreat;
    for (ObjectHandle h : stageGroups().collectStageCharacters()) {
        const LCharacter* c = asCharacter(lookupObject(h));
        if (!c) continue;
        if (h != target_) {
            // While enemies retreat the others are left out, so the view closes in on the target.
            if (!retreat) addTrackedPoint(c->position);
            continue;
        }
        LVec3 p = c->position;
        p.y += c->typeParam->bodyHeight;
        if (framing_.useOverride) p = framing_.overridePoint;
        frame(p);
        // Three copies weight the average towards the target, and a fourth point two units ahead
        // shifts it the way the target faces. With the target at x 0 facing right and one other at
        // x 6, the mean is (0 + 0 + 0 + 2 + 6) / 5 = 1.6.
        for (int i = 0; i < 3; ++i) addTrackedPoint(p);
        addTrackedPoint({p.x + (c->facingLeft() ? -2.0f : 2.0f), p.y, p.z});
    }
}

void LStageCamera::frame(const LVec3& fallback) {
    LCameraFraming& f = framing_;
    Spread box;
    LVec3 sum;
    int n = 0;
    for (int i = 0; i < f.pointCount; ++i) {
        const LVec3& p = f.points[i];
        if (std::fabs(p.x - fallback.x) > kTrackRadius) continue;
        sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
        box.widen(p.x, p.y);
        ++n;
    }
    LVec3 centre = fallback;
    if (n > 0) {
        centre = {sum.x / float(n), sum.y / float(n), sum.z / float(n)};
    } else {
        // Replaces the inside-out limits with a box of 2 by 2, which gives a spread of 2 * 2 + 11
        // = 15, or 25 when wide.
        box = {fallback.x - 1, fallback.x + 1, fallback.y - 1, fallback.y + 1};
    }
    const float base = f.wide ? 21.0f : 11.0f;
    // Each call covers a tenth of the remaining distance: from 0 towards 10 the centre goes to 1,
    // then 1.9.
    f.centre.x += (centre.x - f.centre.x) / 10;
    f.centre.y += (centre.y - f.centre.y) / 10;
    f.centre.z += (centre.z - f.centre.z) / 10;
    // The direction that needs more room decides. A box 10 wide and 2 high with base 11 gives
    // max(15, 24) = 24.
    const float spread =
        std::max((box.maxY - box.minY) * 2 + base, (box.maxX - box.minX) * 1.3f + base);
    f.zoom += (spread - f.zoom) / 10;
    const LStageField& field = stageField();
    // Clamped after the smoothing, with a margin that grows with the zoom: at zoom 20 the centre
    // stays 5.4 inside each limit. On a field too narrow for both margins the right limit wins, as
    // it is applied last.
    if (f.centre.x <= field.scrollLeft + f.zoom * 0.27f)
        f.centre.x = field.scrollLeft + f.zoom * 0.27f;
    if (f.centre.x >= field.scrollRight - f.zoom * 0.27f)
        f.centre.x = field.scrollRight - f.zoom * 0.27f;
    // The eye rises twice as fast with the zoom as the look-at point, so the view tilts down when
    // zoomed out. With the centre's y and z at 0 and zoom 25, the eye is at height 4.1 and looks
    // at height 3.1.
    LVec3 eye{f.centre.x, f.centre.y / 3 + 2.1f - f.centre.z / 3 + (f.zoom - 15) / 5, f.zoom};
    LVec3 lookAt{f.centre.x, (f.zoom - 15) / 10 + 2.1f, 0};
    const LVec3 shake = shakeOffset();
    // Eye and look-at move by the same offset, so the picture shifts without turning; f.centre is
    // left alone, which keeps the shake out of the smoothing.
    eye = {eye.x + shake.x, eye.y + shake.y, eye.z + shake.z};
    lookAt = {lookAt.x + shake.x, lookAt.y + shake.y, lookAt.z + shake.z};
    apply(eye, lookAt);
    f.pointCount = 0;
}

LVec3 LStageCamera::shakeOffset() {
    float& a = framing_.shakeAmplitude;
    if (a <= 0) return {};
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    const float t1 = random_.nextFloat() * kTurn;
    const float t2 = random_.nextFloat() * kTurn;
    const LVec3 offset{a * sinFloat(t1) * sinFloat(t2), a * cosFloat(t1),
                       a * sinFloat(t1) * cosFloat(t2)};
    a = std::max(0.0f, a - framing_.shakeDecay);
    return offset;
}

void LStageCamera::apply(LVec3 eye, LVec3 lookAt) {
    if (!camera_) return;
    RCameraNode& c = *camera_;
    if (c.fieldOfView() != kFollowFieldOfView) c.setFieldOfView(kFollowFieldOfView);
    eye.z = std::max(eye.z, kMinEyeDepth);
    const RVec3 e = toR(eye);
    if (c.position.x != e.x || c.position.y != e.y || c.position.z != e.z) {
        c.position = e;
        c.markDirty();
        c.markCameraDirty();
    }
    const RVec3 t = toR(lookAt);
    const RVec3& current = c.target();
    // A camera that follows a target node keeps its own look-at point.
    if (!c.targetNode() && (current.x != t.x || current.y != t.y || current.z != t.z))
        c.setTarget(t);
    c.focusDistance = (eye.z - c.target().z) - c.nearDistance() - 2;
}

// The count stops one short of the array size, so once it is full, further points overwrite the
// last slot, which frame() does not read.
void LStageCamera::addTrackedPoint(const LVec3& point) {
    framing_.points[framing_.pointCount] = point;
    if (framing_.pointCount < kMaxTrackedPoints - 1) ++framing_.pointCount;
}

// The look-at point takes the eye's x, so the camera slides sideways without turning.
void LStageCamera::setPosition(const LVec3& eye) {
    if (!camera_) return;
    RCameraNode& c = *camera_;
    if (c.position.x != eye.x || c.position.y != eye.y || c.position.z != eye.z) {
        c.position = toR(eye);
        c.markDirty();
        c.markCameraDirty();
    }
    if (c.targetNode()) return;
    const RVec3 t{eye.x, c.target().y, c.target().z};
    if (t.x != c.target().x) c.setTarget(t);
}

void LStageCamera::setLookAtHeight(float y) {
    if (!camera_ || camera_->targetNode()) return;
    const RVec3& t = camera_->target();
    if (t.y != y) camera_->setTarget({t.x, y, t.z});
}

void LStageCamera::setFieldOfView(float degrees) {
    if (camera_) camera_->setFieldOfView(degrees * std::numbers::pi_v<float> / 180.0f);
}

// A weaker or equal shake is ignored together with its decay, so it cannot shorten or prolong the
// one running.
void LStageCamera::raiseShake(float amplitude, float decay) {
    if (framing_.shakeAmplitude >= amplitude) return;
    framing_.shakeAmplitude = amplitude;
    framing_.shakeDecay = decay;
}

LScreenPoint worldToScreen(RCameraNode& camera, const LVec3& point) {
    const std::array<float, 4> clip =
        camera.viewProjectionMatrix().transform(point.x, point.y, point.z, 1.0f);
    // A w near zero is replaced by a tiny one of the same sign, which avoids dividing by zero.
    // Clip x / w of 0 lands on 200 and 1 on 400; y is negated because the screen counts downwards.
    float w = clip[3];
    if (std::fabs(w) < 0.000001f) w = w < 0 ? -0.000001f : 0.000001f;
    const float inverseW = 1.0f / w;
    return {clip[0] * inverseW * 200 + 200, -clip[1] * inverseW * 120 + 120, inverseW};
}

LStageCamera& stageCamera() {
    return stageState().camera;
}

// Sets the fields directly, so unlike setMode() it calls neither setupCamera() nor update().
void LStageCamera::reset() {
    preset_ = 0;
    target_ = 0;
    framing_ = LCameraFraming{};
}

// The whole point array goes in, including old entries past pointCount, so equal hashes need an
// equal history of points. Small fields are packed side by side: preset 2 with target 5 gives 2 +
// 5 * 256 = 1282.
void LStageCamera::hash(LStateHasher& h) const {
    h.add(std::uint64_t(preset_) | std::uint64_t(target_) << 8);
    h.add(framing_.centre);
    for (const LVec3& point : framing_.points) h.add(point);
    h.add(std::uint64_t(framing_.pointCount) | std::uint64_t(framing_.wide) << 16 |
          std::uint64_t(framing_.useOverride) << 24);
    h.add(framing_.zoom);
    h.add(framing_.shakeAmplitude);
    h.add(framing_.shakeDecay);
    h.add(framing_.overridePoint);
}
