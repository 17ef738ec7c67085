// The stage camera: drives the game camera once per fixed step in the mode of its preset. Follow
// presets frame the target character and the characters around it, zooming out as they spread,
// kept inside the stage's scroll limits, with a decaying random shake drawn from the effects
// generator (never the game's shared one, so a shake does not change what peers draw); the target
// preset slides sideways with the target; the others leave the camera alone. The game camera is
// borrowed while attached. Main thread only, during the fixed step.
//
//   LStageCamera& camera = stageCamera();
//   camera.setMode(2);
//   camera.setTarget(player);
//   camera.update();  // each step, after the objects and hits
#pragma once

#include <array>
#include <cstdint>

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"

class RCameraNode;
class RRandom32;
class LStateHasher;

inline constexpr int kStageCameraPresetCount = 5;
inline constexpr int kMaxTrackedPoints = 100;

enum class LCameraMode : std::uint8_t { Off = 0, Follow = 1, Target = 2 };

struct LCameraFraming {
    LVec3 centre;  // smoothed
    std::array<LVec3, kMaxTrackedPoints> points{};
    std::uint16_t pointCount = 0;
    float zoom = 0;                            // the smoothed spread: the eye's distance
    float shakeAmplitude = 0, shakeDecay = 0;  // world units, and their loss per step
    bool wide = false;
    bool useOverride = false;  // look at overridePoint instead of the target character
    LVec3 overridePoint;
};

// A world point on the 400 x 240 screen, with the inverse of its clip w.
struct LScreenPoint {
    float x = 0, y = 0, inverseW = 0;
};

class LStageCamera {
public:
    // Shakes draw from shakeRandom (the effects generator by default); it must outlive this.
    LStageCamera();
    explicit LStageCamera(RRandom32& shakeRandom);

    // The camera to drive, set up at once for the current preset; null detaches.
    void attach(RCameraNode* camera);
    RCameraNode* camera() const { return camera_; }

    // Switches to preset 0..4 (the attached camera is set up for it); other indexes are ignored.
    void setMode(int preset);
    int preset() const { return preset_; }
    LCameraMode mode() const;
    void setTarget(ObjectHandle target);
    void setTargetToLocalPlayer();
    ObjectHandle target() const { return target_; }

    void update();
    void frame(const LVec3& fallback);
    void addTrackedPoint(const LVec3& point);
    void setPosition(const LVec3& eye);
    void setLookAtHeight(float y);
    void setFieldOfView(float degrees);
    // Raises the shake when it is weaker than amplitude.
    void raiseShake(float amplitude, float decay);

    // Returns to preset 0 without a target, framing nothing; the camera driven stays attached.
    void reset();
    void hash(LStateHasher& h) const;

    LCameraFraming& framing() { return framing_; }
    const LCameraFraming& framing() const { return framing_; }

private:
    void updateFollow();
    LVec3 shakeOffset();
    void apply(LVec3 eye, LVec3 lookAt);

    RRandom32& random_;
    RCameraNode* camera_ = nullptr;
    int preset_ = 0;
    ObjectHandle target_ = 0;
    LCameraFraming framing_;
};

// Projects a world point with the camera to the 400 x 240 screen (x right, y down).
LScreenPoint worldToScreen(RCameraNode& camera, const LVec3& point);

// The current stage world's camera.
LStageCamera& stageCamera();
