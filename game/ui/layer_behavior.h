// Layer behaviours: small timed animations attached to a layer (a fade of the tint alpha, a
// blink, a scale change, a move of the position or offset, an endless back-and-forth of the
// offset, the frames of a playing movie). They live in one list, newest first, and change their
// layer only through its setters. stepLayerBehaviors runs each once per fixed step while its
// layer is active, first counting down its delay; a behaviour that finishes, or whose layer has
// gone, is deleted there. A behaviour of N frames writes its value N times (1/N ... 1 of the
// way) and is deleted at its (N + 1)-th run. Main thread only.
//
//   addLayerBehavior(std::make_unique<LLayerBehavior_changeAlpha>(panel, 30, 0.0f, 1.0f));
#pragma once

#include <cstddef>
#include <memory>

#include "game/ui/layer.h"

class LImageLayer;

class LLayerBehavior {
public:
    explicit LLayerBehavior(const RRef<LLayer>& layer);
    virtual ~LLayerBehavior();  // unlinks
    LLayerBehavior(const LLayerBehavior&) = delete;
    LLayerBehavior& operator=(const LLayerBehavior&) = delete;

    // One step on the live, active layer: true when finished.
    virtual bool run(LLayer& layer) = 0;
    virtual void animate(LLayer& layer) {}

    RRef<LLayer> layer() const { return layer_.lock(); }
    bool refersTo(const LLayer* layer) const;

    std::int32_t delay = 0;  // steps in which the layer is active before the first run

private:
    friend class LLayerBehaviorList;
    LLayerBehavior* next_ = nullptr;
    LLayerBehavior* prev_ = nullptr;
    bool linked_ = false;
    RWeakRef<LLayer> layer_;
};

// Links the behaviour at the head of the list, which owns it from now on; returns it borrowed.
LLayerBehavior* addLayerBehavior(std::unique_ptr<LLayerBehavior> behavior);
// Deletes every behaviour of that layer; with null, those whose layer has gone.
void removeLayerBehaviors(const LLayer* layer);
void deleteAllLayerBehaviors();
std::size_t layerBehaviorCount();
void stepLayerBehaviors();
void animateLayerBehaviors();

// Fraction counter / frames clamped to 0..1; 1 for 0 frames.
float behaviorFraction(std::int32_t counter, std::int32_t frames);

// Tint alpha going back and forth between a and b, period steps each way. Never finishes.
class LLayerBehavior_blinkAlpha final : public LLayerBehavior {
public:
    LLayerBehavior_blinkAlpha(const RRef<LLayer>& layer, std::int32_t period, float alphaA,
                              float alphaB);
    bool run(LLayer& layer) override;

private:
    float a_, b_;
    std::int32_t counter_ = 0, period_;
};

class LLayerBehavior_changeAlpha final : public LLayerBehavior {
public:
    LLayerBehavior_changeAlpha(const RRef<LLayer>& layer, std::int32_t frames, float start,
                               float end);
    bool run(LLayer& layer) override;

private:
    float start_, end_;
    std::int32_t counter_ = 0, frames_;
};

class LLayerBehavior_changeScale final : public LLayerBehavior {
public:
    LLayerBehavior_changeScale(const RRef<LLayer>& layer, std::int32_t frames, float start,
                               float end);
    bool run(LLayer& layer) override;

private:
    LVec2 start_, end_;
    std::int32_t counter_ = 0, frames_;
};

// Moves the layer from wherever it is by (end - start) / frames per step, frames times.
class LLayerBehavior_movePos final : public LLayerBehavior {
public:
    LLayerBehavior_movePos(const RRef<LLayer>& layer, std::int32_t frames, float startX,
                           float startY, float endX, float endY);
    bool run(LLayer& layer) override;

private:
    LVec2 start_, end_;
    std::int32_t counter_ = 0, frames_;
    LVec2 step_;
};

class LLayerBehavior_moveOffset final : public LLayerBehavior {
public:
    LLayerBehavior_moveOffset(const RRef<LLayer>& layer, const LVec3& start, const LVec3& end,
                              std::int32_t frames);
    bool run(LLayer& layer) override;

private:
    LVec3 start_, end_;
    std::int32_t counter_ = 0, frames_;
};

// The offset goes from a to b in period steps, back in nextPeriod steps, and so on; it starts
// at a at once. Never finishes.
class LLayerBehavior_loopMoveOffset final : public LLayerBehavior {
public:
    LLayerBehavior_loopMoveOffset(const RRef<LLayer>& layer, const LVec3& a, const LVec3& b,
                                  std::int32_t period, std::int32_t nextPeriod);
    bool run(LLayer& layer) override;

private:
    LVec3 a_, b_;
    std::int32_t counter_ = 0, period_, nextPeriod_;
};

// Shows the playing movie's frames on an image layer; finishes when no movie plays.
class LLayerBehavior_movieTexture final : public LLayerBehavior {
public:
    // With OpenGL 2.0 and shaders on, the frame is drawn through the YUV material.
    explicit LLayerBehavior_movieTexture(const RRef<LImageLayer>& layer);
    ~LLayerBehavior_movieTexture() override;
    bool run(LLayer& layer) override;

private:
    RRef<LImageLayer> imageLayer_;
};
