// LLayer: the base of every drawable element of the user interface. A layer keeps the
// properties all kinds share (visibility, drawing pass, band, priority, position, offset, scale,
// rotation, colour, tint, blend mode) and owns the 2D sprites that show it; each setter stores
// a changed value and then calls the matching hook, in which the kind brings its sprites up to
// date. Every live layer sits in one list that the application walks once per fixed step
// (stepAllLayers, gated by the process's one step mask, currentStepMask in engine/scene/node.h,
// which scene nodes obey too) and once per drawn frame (animateAllLayers).
// Layers are counted (hold them by RRef); behaviours hold them by RWeakRef. Main thread only.
//
//   RRef<LImageLayer> panel = makeRef<LImageLayer>(SCREEN_UI_WORLD0, 10);
//   panel->setPosition(200, 120, 0);
//   panel->setColor(0, 0, 0, 0.5f);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "game/objects/vec3.h"

struct LVec2 {
    float x = 0.0f, y = 0.0f;
    friend bool operator==(const LVec2&, const LVec2&) = default;
};
using LColor4 = std::array<float, 4>;  // r, g, b, a

class LLayer : public RRefCounted {
public:
    LLayer(std::int16_t screenId, std::int32_t priority);

    // Composite layers hold children; no layer of the game has one yet.
    virtual bool isComposite() const { return false; }
    // One fixed step (only while the layer passes the layer step mask).
    virtual void step() {}
    // Once per drawn frame, with the frame time already multiplied by the game speed.
    virtual void animate(float frameTime) {}
    // Moves the sprites to the first 2D screen with the layer's screen id.
    virtual void attachScreen() {}

    void setVisible(bool visible);
    void setSortPass(std::int32_t pass);  // key bits 61-62, clamped to 0..3
    void setSortBand(std::int32_t band);  // key bits 57-60, clamped to 0..15
    // 511 - priority, clamped to 0..511, goes to key bits 37-45: a larger priority draws first.
    void setPriority(std::int32_t priority);
    void setPosition(float x, float y, float z);
    void setOffset(float x, float y, float z);
    void setScale(float x, float y);
    void setRotation(float radians);
    void setColor(float r, float g, float b, float a);
    void setTint(float r, float g, float b, float a);
    void setBlendMode(std::int32_t mode);  // the low six bits reach the sprites

    bool visible() const { return visible_; }
    bool depthSort() const { return depthSort_; }
    void setDepthSort(bool on) { depthSort_ = on; }
    std::int16_t screenId() const { return screenId_; }
    std::int32_t sortPass() const { return sortPass_; }
    std::int32_t sortBand() const { return sortBand_; }
    std::int32_t priority() const { return priority_; }
    const LVec3& position() const { return position_; }
    const LVec3& offset() const { return offset_; }
    const LVec2& scale() const { return scale_; }
    float rotation() const { return rotation_; }
    const LColor4& color() const { return color_; }
    const LColor4& tint() const { return tint_; }
    std::int32_t blendMode() const { return blendMode_; }
    std::uint32_t stepMask = 1;  // stepped only while it shares a bit with the step mask

    // The parent layer, null when there is none or it is gone. A child's world position adds
    // its parent's world position (unscaled by the parent), its scale and rotation multiply and
    // add; colour, tint and visibility are its own. The parent is held weakly.
    RRef<LLayer> parent() const { return parent_.lock(); }
    // Null detaches. A parent that is the layer itself or one of its descendants is refused
    // (false, nothing changed). The layer and its descendants then run their position, scale
    // and rotation hooks, as they do whenever an ancestor moves, scales, turns or dies, so that
    // their sprites follow the world values.
    bool setParent(const RRef<LLayer>& parent);
    float worldX() const;
    float worldY() const;
    float worldZ() const;
    float worldScaleX() const;
    float worldScaleY() const;
    float worldRotation() const;
    // The layer and every ancestor share a bit with the step mask.
    bool isActive() const;

    // The next live layer after this one; null at the end.
    LLayer* nextLayer() const;

protected:
    ~LLayer() override;

    // Called by every default change hook but rotation's: a kind that rebuilds its sprites from
    // the layer's values on any such change (none of them draws rotated) overrides only this.
    virtual void onLookChanged() {}

    virtual void onVisibleChanged(bool visible) { onLookChanged(); }
    virtual void onSortPassChanged(std::int32_t pass) { onLookChanged(); }
    virtual void onSortBandChanged(std::int32_t band) { onLookChanged(); }
    virtual void onPriorityChanged(std::int32_t priority) { onLookChanged(); }
    virtual void onPositionChanged(float x, float y, float z) { onLookChanged(); }
    virtual void onOffsetChanged(float x, float y, float z) { onLookChanged(); }
    virtual void onScaleChanged(float x, float y) { onLookChanged(); }
    virtual void onRotationChanged(float radians) {}
    virtual void onColorChanged(float r, float g, float b, float a) { onLookChanged(); }
    virtual void onTintChanged(float r, float g, float b, float a) { onLookChanged(); }
    virtual void onBlendModeChanged(std::int32_t mode) { onLookChanged(); }

    // Which passes reach the layer's step and animate; a kind whose step or animate does nothing
    // says so in its constructor, and the passes then skip it without a call. Both by default.
    void setPasses(bool steps, bool animates);

private:
    friend class LLayerList;

    // Runs the position, scale and rotation hooks with the stored values on the layer and every
    // descendant (the world values changed).
    void applyWorldValues();
    void applyWorldValuesToChildren();

    static constexpr std::size_t kNoSlot = ~std::size_t(0);
    std::uint64_t serial_ = 0;            // order of making
    std::array<std::size_t, 3> slots_{};  // positions in the live list's arrays
    RWeakRef<LLayer> parent_;
    // The parent whose child list holds this layer, and the children: kept together with
    // parent_ by setParent and the destructor, so a dying parent can let go of its children.
    LLayer* linkedParent_ = nullptr;
    std::vector<LLayer*> children_;
    bool visible_ = true;
    bool depthSort_ = false;  // glyph sprites of anime texts sort by depth
    std::int16_t screenId_;
    std::int32_t sortPass_ = 1;
    std::int32_t sortBand_ = 7;
    std::int32_t priority_;
    LVec3 position_, offset_;
    LVec2 scale_{1.0f, 1.0f};
    float rotation_ = 0.0f;
    LColor4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    LColor4 tint_{1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t blendMode_ = 1;
};

// The live-layer list, oldest first.
LLayer* firstLayer();
std::size_t layerCount();

// The step pass: LLayer::step on every layer sharing a bit with the step mask, which is
// read again after each layer. Layers made during the pass are reached by the same walk.
void stepAllLayers();
// The animate pass: LLayer::animate on every layer; the step mask is not consulted.
void animateAllLayers(float frameTime);
