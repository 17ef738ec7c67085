#include "game/ui/layer.h"

#include <vector>

// The live list: layers in the order they were made, in one array so that the passes read
// their layers without chasing links. A layer that dies leaves a hole, which the passes skip;
// holes are closed once no pass is walking the list.
class LLayerList {
public:
    struct Slot {
        LLayer* layer;
        bool steps, animates;
    };

    static void link(LLayer* layer) {
        layer->slot_ = slots.size();
        slots.push_back({layer, true, true});
        ++count;
    }
    static void unlink(LLayer* layer) {
        slots[layer->slot_] = {nullptr, false, false};
        ++holes;
        --count;
    }
    static LLayer* firstFrom(std::size_t slot) {
        for (; slot < slots.size(); ++slot) {
            if (slots[slot].layer) return slots[slot].layer;
        }
        return nullptr;
    }
    static void closeHoles() {
        if (walking != 0 || holes == 0) return;
        std::size_t kept = 0;
        for (const Slot& slot : slots) {
            if (!slot.layer) continue;
            slot.layer->slot_ = kept;
            slots[kept++] = slot;
        }
        slots.resize(kept);
        holes = 0;
    }
    // Calls f on every live layer taking part in the pass (Slot::steps or Slot::animates),
    // including those made during the walk.
    template <bool Slot::*Takes, class F>
    static void walk(F f) {
        ++walking;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].*Takes) f(*slots[i].layer);
        }
        --walking;
        closeHoles();
    }

    // Never destroyed: layers held by other globals may die after this file's statics.
    static inline std::vector<Slot>& slots = *new std::vector<Slot>;
    static inline std::size_t count = 0;
    static inline std::size_t holes = 0;
    static inline int walking = 0;
};

namespace {

std::uint32_t g_stepMask = 0xFFFFFFFFu;
std::vector<std::uint32_t> g_savedMasks;

template <class T>
bool store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

LLayer::LLayer(std::int16_t screenId, std::int32_t priority)
    : screenId_(screenId), priority_(priority) {
    LLayerList::link(this);
}

LLayer::~LLayer() {
    LLayerList::unlink(this);
}

void LLayer::setPasses(bool steps, bool animates) {
    LLayerList::Slot& slot = LLayerList::slots[slot_];
    slot.steps = steps, slot.animates = animates;
}

void LLayer::setVisible(bool visible) {
    if (store(visible_, visible)) onVisibleChanged(visible);
}
void LLayer::setSortPass(std::int32_t pass) {
    if (store(sortPass_, pass)) onSortPassChanged(pass);
}
void LLayer::setSortBand(std::int32_t band) {
    if (store(sortBand_, band)) onSortBandChanged(band);
}
void LLayer::setPriority(std::int32_t priority) {
    if (store(priority_, priority)) onPriorityChanged(priority);
}
void LLayer::setPosition(float x, float y, float z) {
    if (store(position_, LVec3{x, y, z})) onPositionChanged(x, y, z);
}
void LLayer::setOffset(float x, float y, float z) {
    if (store(offset_, LVec3{x, y, z})) onOffsetChanged(x, y, z);
}
void LLayer::setScale(float x, float y) {
    if (store(scale_, LVec2{x, y})) onScaleChanged(x, y);
}
void LLayer::setRotation(float radians) {
    if (store(rotation_, radians)) onRotationChanged(radians);
}
void LLayer::setColor(float r, float g, float b, float a) {
    if (store(color_, LColor4{r, g, b, a})) onColorChanged(r, g, b, a);
}
void LLayer::setTint(float r, float g, float b, float a) {
    if (store(tint_, LColor4{r, g, b, a})) onTintChanged(r, g, b, a);
}
void LLayer::setBlendMode(std::int32_t mode) {
    if (store(blendMode_, mode)) onBlendModeChanged(mode);
}

float LLayer::worldX() const {
    const RRef<LLayer> p = parent();
    return position_.x + offset_.x * scale_.x + (p ? p->worldX() : 0.0f);
}
float LLayer::worldY() const {
    const RRef<LLayer> p = parent();
    return position_.y + offset_.y * scale_.y + (p ? p->worldY() : 0.0f);
}
float LLayer::worldZ() const {
    const RRef<LLayer> p = parent();
    return position_.z + offset_.z + (p ? p->worldZ() : 0.0f);
}
float LLayer::worldScaleX() const {
    const RRef<LLayer> p = parent();
    return scale_.x * (p ? p->worldScaleX() : 1.0f);
}
float LLayer::worldScaleY() const {
    const RRef<LLayer> p = parent();
    return scale_.y * (p ? p->worldScaleY() : 1.0f);
}
float LLayer::worldRotation() const {
    const RRef<LLayer> p = parent();
    return rotation_ + (p ? p->worldRotation() : 0.0f);
}

bool LLayer::isActive() const {
    if ((stepMask & g_stepMask) == 0) return false;
    const RRef<LLayer> p = parent();
    return !p || p->isActive();
}

LLayer* LLayer::nextLayer() const {
    return LLayerList::firstFrom(slot_ + 1);
}

LLayer* firstLayer() {
    return LLayerList::firstFrom(0);
}
std::size_t layerCount() {
    return LLayerList::count;
}

void stepAllLayers() {
    // The mask is read again for every layer: a step that changes it affects the layers after.
    LLayerList::walk<&LLayerList::Slot::steps>([](LLayer& layer) {
        if (layer.stepMask & g_stepMask) layer.step();
    });
}

void animateAllLayers(float frameTime) {
    LLayerList::walk<&LLayerList::Slot::animates>(
        [frameTime](LLayer& layer) { layer.animate(frameTime); });
}

std::uint32_t layerStepMask() {
    return g_stepMask;
}
void setLayerStepMask(std::uint32_t mask) {
    g_stepMask = mask;
}
void pushLayerStepMask() {
    g_savedMasks.push_back(g_stepMask);
}
void popLayerStepMask() {
    if (g_savedMasks.empty()) return;
    g_stepMask = g_savedMasks.back();
    g_savedMasks.pop_back();
}
